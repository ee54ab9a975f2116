// Runs the Qt tests inside one QApplication, offscreen unless a platform is chosen, with the
// app's fonts registered as the app registers them at launch, and a temporary home.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/TestEnvironment.hpp"
#include "theme/AppFontRegistry.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const stackyard::test::TempHome home;
    QApplication app(argc, argv);
    stackyard::registerAppFonts();
    return RUN_ALL_TESTS();
}
