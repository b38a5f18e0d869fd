#include "core/app/ProgramFolder.h"

#include "../../support/TempHome.h"

#include <gtest/gtest.h>

namespace {

TEST(Installation, PortableOnlyWithItsMarkerBesideTheProgram)
{
    TempHome program;
    FolderChoice choice;
    choice.programFolder = program.path();
    choice.userHome = QStringLiteral("/home/u");
    choice.videosFolder = QStringLiteral("/home/u/Videos");

    // A writable program folder is not enough (an install in ~/.local/bin, or run as root).
    Installation found = resolveInstallation(choice);
    EXPECT_EQ(found.settingsFolder, QStringLiteral("/home/u/.config/orvane"));
    EXPECT_EQ(found.outputFolder, QStringLiteral("/home/u/Videos"));
    choice.xdgConfigHome = QStringLiteral("/cfg");
    EXPECT_EQ(resolveInstallation(choice).settingsFolder, QStringLiteral("/cfg/orvane"));

    program.write(QStringLiteral("orvane.portable"), "");
    found = resolveInstallation(choice);
    EXPECT_EQ(found.settingsFolder, program.path());
    EXPECT_EQ(found.outputFolder, program.path());

    choice.homeEnvironment = QStringLiteral("/env/home");
    EXPECT_EQ(resolveInstallation(choice).settingsFolder, QStringLiteral("/env/home"));
    choice.homeOption = QStringLiteral("/option/home");
    found = resolveInstallation(choice);
    EXPECT_EQ(found.settingsFolder, QStringLiteral("/option/home"));
    EXPECT_EQ(found.outputFolder, QStringLiteral("/option/home"));
}

} // namespace
