// The yardstick of the start-up benchmark: a bare Qt window with a menu, a tree and two tabs,
// shown maximised as the program's main window is, reporting its first showing the same way.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/FirstShow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Norwel - Wendolia");
  for (const char* title : {"Plik", "Uczniowie", "Świadectwa", "Ustawienia", "Pomoc"}) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
    menu->addAction("1");
    menu->addAction("2");
  }
  auto* splitter = new QSplitter(&window);
  auto* tree = new QTreeWidget(splitter);
  tree->setHeaderHidden(true);
  auto* tabs = new QTabWidget(splitter);
  tabs->addTab(new QWidget, "Strona 1");
  tabs->addTab(new QWidget, "Strona 2");
  window.setCentralWidget(splitter);
  window.showMaximized();
  platform::ExitAfterFirstShowIfAsked(&window);
  return app.exec();
}
