// Test programs run with a real QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "platform/Internet.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // No test reaches the network: the program's own requests go to 127.0.0.1 or nowhere.
  platform::SetInternetLoopbackOnlyForTesting(true);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
