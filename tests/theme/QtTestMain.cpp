// Runs the Qt tests inside one QApplication, offscreen unless a platform is chosen, with the
// app's fonts registered as the app registers them at launch.
#include <gtest/gtest.h>

#include <QApplication>

#include "theme/AppFontRegistry.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    stackyard::registerAppFonts();
    return RUN_ALL_TESTS();
}
