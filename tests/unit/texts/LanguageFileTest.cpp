/*
 * Checks LanguageFile, which reads an INI language file and returns a section's values for keys
 * l0001, l0002 and on in order, and WindowTexts, which pairs those texts with the named controls
 * of each window through textTargets. Files are read as Windows-1252 unless they start with a
 * UTF-8 byte order mark. Missing, oversized or empty input gives no texts, so the design's texts
 * stay. The last test holds the shipped German file to exactly the keys every window uses.
 */
#include "core/texts/LanguageFile.h"
#include "core/texts/WindowTexts.h"

#include "../../support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The section defaults to main, the one most cases use.
QStringList texts(const QByteArray& file, const char* section = "main")
{
    return LanguageFile::fromBytes(file).texts(QLatin1String(section));
}

TEST(LanguageFile, AWindowsTextsRunFromTheFirstKeyToAGapOrTheEndMarker)
{
    // The texts expected, separated by "|".
    const std::pair<QByteArray, const char*> cases[] = {
        // l0006 is missing: l0007 is never read.
        {"[main]\r\nl0001=A\r\nl0002=B\r\nl0003=C\r\nl0004=D\r\nl0005=E\r\nl0007=G\r\n", "A|B|C|D|E"},
        // The marker at l0003 ends it, whatever follows.
        {"[main]\r\nl0001=A\r\nl0002=B\r\nl0003=end-of-trans\r\nl0004=D\r\n", "A|B"},
        // The marker is case-sensitive; an empty value is a text like any other.
        {"[main]\r\nl0001=End-Of-Trans\r\nl0002=\r\nl0003=C\r\n", "End-Of-Trans||C"},
        // Keys in any order and letter case; the first of a name wins; a bare key ends the list.
        {"[MAIN]\r\nL0002=B\r\nl0001=A\r\nl0001=X\r\nl0003\r\nl0004=D\r\n", "A|B"},
        // No l0001, another section, or no file at all: nothing.
        {"[main]\r\nl0002=B\r\n", nullptr},
        {"[stream]\r\nl0001=A\r\n", nullptr},
        {"", nullptr},
    };
    for (const auto& [file, expected] : cases) {
        // A null expectation stands for an empty list.
        const QStringList wanted = expected ? QString::fromLatin1(expected).split(u'|') : QStringList();
        EXPECT_EQ(texts(file), wanted) << file.constData();
    }
}

TEST(LanguageFile, ReadsWindows1252AndUtf8AfterAByteOrderMark)
{
    // Without a byte order mark, each byte is read as one Windows-1252 character.
    EXPECT_EQ(texts("[main]\r\nl0001=\xDC"
                    "bersicht\r\n"),
              QStringList{QStringLiteral("Übersicht")});
    EXPECT_EQ(texts("\xEF\xBB\xBF[main]\r\nl0001=\xC3\x9C"
                    "bersicht \xE2\x80\x93 \xD0\x96\r\n"),
              QStringList{QStringLiteral("Übersicht – Ж")});
}

TEST(LanguageFile, ReadsOnlyUpToTheLastKeyNumber)
{
    QByteArray file = "[main]\r\n";
    // keyOf builds the key name for a number. MaxKeys + 5 keys are written, but reading stops at
    // key MaxKeys.
    for (int n = 1; n <= LanguageFile::MaxKeys + 5; ++n)
        file += LanguageFile::keyOf(n).toLatin1() + "=t\r\n";
    EXPECT_EQ(texts(file).size(), LanguageFile::MaxKeys);
}

TEST(LanguageFile, AFileThatIsMissingOrTooLargeGivesTheDesignTexts)
{
    TempHome home;
    // A missing file is not an error; it simply has no texts.
    EXPECT_TRUE(LanguageFile::read(home.file(QStringLiteral("language.ini")))
                    .texts(QStringLiteral("main"))
                    .isEmpty());
    QByteArray huge = "[main]\r\nl0001=A\r\n";
    // Padding pushes the file past MaxBytes, so even its valid l0001 is dropped.
    huge.append(LanguageFile::MaxBytes, ' ');
    home.write(QStringLiteral("language.ini"), huge);
    EXPECT_TRUE(LanguageFile::read(home.file(QStringLiteral("language.ini")))
                    .texts(QStringLiteral("main"))
                    .isEmpty());
}

TEST(LanguageFile, CreditsDefaultToNotAvailable)
{
    const LanguageFile none;
    EXPECT_EQ(none.languageName(), QStringLiteral("N/A"));
    EXPECT_EQ(none.translator(), QStringLiteral("N/A"));
    // The credits section's l0001 gives the language name; the translator key is absent here, so
    // that credit stays N/A.
    const LanguageFile nameOnly = LanguageFile::fromBytes("[credits]\r\nl0001=Deutsch\r\n");
    EXPECT_EQ(nameOnly.languageName(), QStringLiteral("Deutsch"));
    EXPECT_EQ(nameOnly.translator(), QStringLiteral("N/A"));
}

TEST(WindowTexts, EachKeySetsItsControlsAndLaterKeysAreIgnored)
{
    QByteArray file = "[main]\r\n";
    for (int n = 1; n <= 60; ++n)
        file += LanguageFile::keyOf(n).toLatin1() + "=text " + QByteArray::number(n) + "\r\n";
    const Translations main = translationsOf(LanguageFile::fromBytes(file), TextWindow::Main);
    // Texts for keys l0001 to l0060 are written; Main's targets end at l0056, and l0020 names two
    // controls, giving 56 + 1 = 57 pairs.
    EXPECT_EQ(main.size(), 57u); // 56 keys, l0020 for two controls; l0057.. are read and ignored
    EXPECT_EQ(main.front(), std::pair(QStringLiteral("file"), QStringLiteral("text 1")));
    const auto has = [&main](const char* control, const char* text) {
        return std::find(main.begin(), main.end(),
                         std::pair(QString::fromLatin1(control), QString::fromLatin1(text))) != main.end();
    };
    EXPECT_TRUE(has("Label9", "text 20"));
    EXPECT_TRUE(has("transt(10)", "text 20"));
    EXPECT_TRUE(has("transt(5)", "text 25"));
    EXPECT_TRUE(has("mpresets", "text 52"));
    EXPECT_TRUE(has("checkconn", "text 53")); // later entries follow the older ones
    EXPECT_TRUE(has("channelSearch", "text 54"));

    const Translations cut = translationsOf(LanguageFile::fromBytes("[preferences]\r\nl0001=Verbindung\r\n"),
                                            TextWindow::Preferences);
    // A file giving only l0001 yields only that key's pair; controls whose keys have no text are
    // left out rather than blanked.
    EXPECT_EQ(cut, (Translations{{QStringLiteral("Frame1"), QStringLiteral("Verbindung")}}));
}

// The German file the program ships gives every key of every window, and nothing else.
TEST(WindowTexts, TheShippedGermanFileHasEveryKeyOfEveryWindow)
{
    // SOURCE_DATA is a compile-time macro for the source data folder, so the test reads the file
    // as shipped.
    QFile shipped(QStringLiteral(SOURCE_DATA "/languages/de/language.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    const LanguageFile german = LanguageFile::fromBytes(bytes);
    // The raw INI entries are counted as well, because LanguageFile stops at a gap or the last key
    // and would not show extra keys.
    const IniDocument document = IniDocument::fromBytes(bytes);
    for (const TextWindow window : {TextWindow::Main, TextWindow::Channels, TextWindow::Stream,
                                    TextWindow::Preferences, TextWindow::Connection}) {
        const QString section = sectionOf(window);
        // The last target's key is taken as the window's highest key. Since the texts run from
        // l0001 with no gap, their count must equal it.
        const int keys = textTargets(window).back().key;
        const QStringList texts = german.texts(section);
        EXPECT_EQ(texts.size(), keys) << section.toStdString();
        EXPECT_EQ(document.entries(section).size(), keys) << section.toStdString();
        for (const QString& text : texts)
            EXPECT_FALSE(text.isEmpty()) << section.toStdString();
    }
    EXPECT_EQ(german.languageName(), QStringLiteral("Deutsch"));
    EXPECT_NE(german.translator(), QStringLiteral("N/A"));
}

} // namespace
