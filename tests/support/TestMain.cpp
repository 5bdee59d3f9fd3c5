// Test programs run with a real QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ScriptedUi.h"
#include "platform/FileRewrite.h"
#include "platform/Internet.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // No test reaches the network: the program's own requests go to 127.0.0.1 or nowhere.
  platform::SetInternetLoopbackOnlyForTesting(true);
  testing::InitGoogleTest(&argc, argv);
  // What a rewrite leaves is the same with or without the flush to the disk, which only costs
  // time here; the rewrite's own tests switch it back on.
  platform::SetDiskFlushForTesting(false);
  return RUN_ALL_TESTS();
}
