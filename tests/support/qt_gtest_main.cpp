// The main of the tests that use the serial adapter or start processes:
// QSerialPort and QProcess want an application object, though no event loop
// runs.

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
