// main() for the GoogleTest programs that use Qt: an application named as a
// test program, with the standard folders in test mode and scratch settings,
// so that nothing a test runs reaches the player's own settings or history.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/scratch_settings.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    const testsupport::ScratchSettings settings;
    return RUN_ALL_TESTS();
}
