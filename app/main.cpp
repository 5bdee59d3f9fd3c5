// The program entry.
#include <QApplication>

#include "app/Wendolia.h"

// qtApp lives until WinMain returns, so every form runs inside it.
int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  return WinMain(JoinArguments(argc, argv));
}
