// gtest main for tests of real widgets: one QApplication for the whole run,
// on the offscreen platform unless another one is asked for, with the windows
// in Japanese whatever the machine's locale (a test that wants English asks
// for it), and each test in a fresh home and settings folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include "support/fresh_home.h"
#include "toolkit/toolkit.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  toolkit::UseLanguage(toolkit::Language::Japanese);
  truss::testing::FreshHome::Install();
  return RUN_ALL_TESTS();
}
