/*
 * Tests the Preferences helpers that sit between stored Settings and the dialog. shown() turns
 * settings into what the dialog displays. accepted(settings, entry, preset) turns edited values
 * back, where the second argument is the chosen start-play entry and the third the marked preset,
 * and -1 means none. startPlayEntry() maps the stored start-play text to an entry.
 */
#include "core/settings/Preferences.h"
#include "core/settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// The defaults come from a store with an empty path, given a home folder, a video folder and an
// empty screen size.
Settings defaults()
{
    return SettingsStore(QString(), {QStringLiteral("/home"), QStringLiteral("/videos"), {}}).defaults();
}

TEST(Preferences, AHiddenUserEntryShowsEmptyAndStaysHiddenAfterOk)
{
    Settings s = defaults();
    // A label of "-" marks a user entry as hidden.
    s.userLabels[3] = QStringLiteral("-");
    s.userCommands[3] = QStringLiteral("cgi-bin/admin?command=standby");
    // shown() blanks both fields of a hidden entry, while visible entries such as entry 0 keep
    // their text.
    const Settings shown = Preferences::shown(s);
    EXPECT_TRUE(shown.userLabels[3].isEmpty());
    EXPECT_TRUE(shown.userCommands[3].isEmpty());
    EXPECT_EQ(shown.userLabels[0], QStringLiteral("Shutdown Box"));

    // On accept the blank label becomes "-" again, but the command stays empty.
    const Settings after = Preferences::accepted(shown, 0, 0);
    EXPECT_EQ(after.userLabels[3], QStringLiteral("-"));
    EXPECT_TRUE(after.userCommands[3].isEmpty());
}

// Only entry 0 gets a full fallback: with its label cleared, both the label and the command are
// reset, discarding the typed "cgi-bin/other". Entry 1 only has its label set to "-".
TEST(Preferences, OnlyTheFirstUserEntryFallsBackToShuttingDown)
{
    Settings s = Preferences::shown(defaults());
    s.userLabels[0].clear();
    s.userCommands[0] = QStringLiteral("cgi-bin/other");
    s.userLabels[1].clear();
    const Settings after = Preferences::accepted(s, 0, 0);
    EXPECT_EQ(after.userLabels[0], QStringLiteral("Shutdown Box"));
    EXPECT_EQ(after.userCommands[0], QStringLiteral("cgi-bin/admin?command=shutdown"));
    EXPECT_EQ(after.userLabels[1], QStringLiteral("-"));
    EXPECT_EQ(after.userCommands[1], QStringLiteral("cgi-bin/admin?command=restart")); // kept as typed
}

TEST(Preferences, TheActiveOutputStringFollowsOnlyTheMarkedPreset)
{
    Settings s = defaults();
    s.presetStrings[1] = QStringLiteral("changed 1");
    s.presetStrings[2] = QStringLiteral("changed 2");
    // A preset index copies presetStrings[index] into outputString, while -1 leaves outputString
    // as it was.
    EXPECT_EQ(Preferences::accepted(s, 0, 2).outputString, QStringLiteral("changed 2"));
    EXPECT_EQ(Preferences::accepted(s, 0, 0).outputString, s.presetStrings[0]);
    EXPECT_EQ(Preferences::accepted(s, 0, -1).outputString, s.outputString);
}

TEST(Preferences, StartPlayingIsTheEntrysPosition)
{
    Settings s = defaults();
    // startPlayEntry takes the leading number, skipping blanks and rounding ("0.6" gives 1). Text
    // with no number counts as 0, and any result other than 0 or 1 gives -1.
    const std::pair<const char*, int> entries[] = {{"0", 0},   {"1", 1},  {" 1", 1}, {"0.6", 1},
                                                   {"abc", 0}, {"2", -1}, {"-1", -1}};
    for (const auto& [stored, entry] : entries) {
        s.startPlay = QLatin1String(stored);
        EXPECT_EQ(Preferences::startPlayEntry(s), entry) << stored;
    }
    s.startPlay = QStringLiteral("7");
    // The chosen entry is written back as text, and -1 keeps the stored "7" untouched.
    EXPECT_EQ(Preferences::accepted(s, 1, 0).startPlay, QStringLiteral("1"));
    EXPECT_EQ(Preferences::accepted(s, 0, 0).startPlay, QStringLiteral("0"));
    EXPECT_EQ(Preferences::accepted(s, -1, 0).startPlay, QStringLiteral("7")); // nothing chosen: kept
}

TEST(Preferences, NothingElseIsValidated)
{
    Settings s = defaults();
    s.tvPort = QStringLiteral("video");
    s.coneDelay = QString();
    s.ip = QStringLiteral(" 10.0.0.1 ");
    // accepted() copies these fields as typed, blanks and all. An empty cone delay yields 0
    // milliseconds.
    const Settings after = Preferences::accepted(s, 0, 0);
    EXPECT_EQ(after.tvPort, QStringLiteral("video"));
    EXPECT_EQ(after.coneDelay, QString());
    EXPECT_EQ(after.ip, QStringLiteral(" 10.0.0.1 "));
    EXPECT_EQ(after.coneMilliseconds(), 0);
}

} // namespace
