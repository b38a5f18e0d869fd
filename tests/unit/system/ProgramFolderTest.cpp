/*
 * Checks resolveInstallation, which turns a FolderChoice of folders, environment values and
 * desktop languages into an Installation with settings, output and language-file paths. The first
 * test shows the portable marker switching both folders to the program folder, and the home
 * overrides taking precedence over it. The second walks the desktop's language list to pick an
 * installed language file, falling back to the user's own file.
 */
#include "core/system/ProgramFolder.h"

#include "../../support/TempHome.h"

#include <gtest/gtest.h>

namespace {

TEST(Installation, PortableOnlyWithItsMarkerBesideTheProgram)
{
    // A real temporary folder is needed because the marker is looked up on disk.
    TempHome program;
    FolderChoice choice;
    choice.programFolder = program.path();
    choice.userHome = QStringLiteral("/home/u");
    choice.videosFolder = QStringLiteral("/home/u/Videos");

    // A writable program folder is not enough (an install in ~/.local/bin, or run as root).
    Installation found = resolveInstallation(choice);
    // Without the marker, settings go to orvane under userHome/.config, or under xdgConfigHome
    // once it is set, and output goes to videosFolder.
    EXPECT_EQ(found.settingsFolder, QStringLiteral("/home/u/.config/orvane"));
    EXPECT_EQ(found.outputFolder, QStringLiteral("/home/u/Videos"));
    choice.xdgConfigHome = QStringLiteral("/cfg");
    EXPECT_EQ(resolveInstallation(choice).settingsFolder, QStringLiteral("/cfg/orvane"));

    // Only the marker's presence counts; it is empty here.
    program.write(QStringLiteral("orvane.portable"), "");
    found = resolveInstallation(choice);
    EXPECT_EQ(found.settingsFolder, program.path());
    EXPECT_EQ(found.outputFolder, program.path());

    // With the marker present, homeEnvironment replaces the program folder for settings, and
    // homeOption replaces both for settings and output.
    choice.homeEnvironment = QStringLiteral("/env/home");
    EXPECT_EQ(resolveInstallation(choice).settingsFolder, QStringLiteral("/env/home"));
    choice.homeOption = QStringLiteral("/option/home");
    found = resolveInstallation(choice);
    EXPECT_EQ(found.settingsFolder, QStringLiteral("/option/home"));
    EXPECT_EQ(found.outputFolder, QStringLiteral("/option/home"));
}

TEST(Installation, TheLanguageFileIsTheUsersOwnElseTheInstalledOneOfTheDesktopsLanguage)
{
    TempHome data;
    TempHome home;
    data.write(QStringLiteral("languages/de/language.ini"), "[main]\r\n");
    FolderChoice choice;
    choice.homeOption = home.path();
    choice.dataFolder = data.path();
    const QString installed = data.file(QStringLiteral("languages/de/language.ini"));
    const QString own = home.file(QStringLiteral("language.ini"));

    // Each case pairs the desktop languages, in preference order, with the expected file. A
    // language with no installed folder is skipped; English ends the search at the user's own
    // path, and that path is returned even though no file exists there yet.
    const std::pair<QStringList, QString> cases[] = {
        {{QStringLiteral("de-DE")}, installed},
        {{QStringLiteral("fr-FR"), QStringLiteral("de")}, installed},
        {{QStringLiteral("en-GB"), QStringLiteral("de")}, own}, // English is the design's own
        {{QStringLiteral("fr")}, own},
        {{}, own},
    };
    for (const auto& [languages, expected] : cases) {
        choice.uiLanguages = languages;
        EXPECT_EQ(resolveInstallation(choice).languageFile, expected) << languages.join(u',').toStdString();
    }
    // Once the user's own file exists, it wins over the installed German one.
    home.write(QStringLiteral("language.ini"), "[main]\r\n");
    choice.uiLanguages = {QStringLiteral("de-DE")};
    EXPECT_EQ(resolveInstallation(choice).languageFile, own);
}

} // namespace
