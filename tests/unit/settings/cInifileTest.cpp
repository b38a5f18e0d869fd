/*
 * Runs the same INI syntax and write rules against cInifile, which is configured by setters and
 * then either read with Value() or written with setValue(). Success() and LastReturnCode() report
 * how the last operation went. Every read and write goes to a real file in a temporary folder.
 * Unlike IniDocument, a replaced key here takes the caller's spelling, as the in-place test shows.
 */
#include "settings/cInifile.h"

#include "../../support/TempHome.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A fresh object per read, so no path, section or default is left over from an earlier call.
QString readValue(const QString& path, const QString& section, const QString& key,
                  const QString& fallback = QStringLiteral("DEF"))
{
    cInifile ini;
    ini.setPath(path);
    ini.setSection(section);
    ini.setKey(key);
    ini.setDefault(fallback);
    return ini.Value();
}

// Returns an object with path, section and key set. The caller then calls setValue, which writes
// at once.
cInifile writer(const QString& path, const QString& section, const QString& key)
{
    cInifile ini;
    ini.setPath(path);
    ini.setSection(section);
    ini.setKey(key);
    return ini;
}

// The same case shape as the IniDocument tests. Each file's anonymous namespace keeps the two
// definitions apart.
struct ReadCase
{
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QByteArray expected;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(IniRead, GivesTheStoredValueOrTheDefault)
{
    const ReadCase& c = GetParam();
    TempHome home;
    // cInifile reads only from a path, so each case is first written to a file.
    home.write(QStringLiteral("t.ini"), c.file);
    EXPECT_EQ(readValue(home.file(QStringLiteral("t.ini")), QLatin1String(c.section), QLatin1String(c.key)),
              QString::fromLatin1(c.expected));
}

// These are the first seventeen IniDocument read cases, so both readers must agree on them,
// including the cut to 254 bytes.
INSTANTIATE_TEST_SUITE_P(
    Syntax, IniRead,
    ::testing::Values(ReadCase{"EmptyValue", "[S]\r\nk=\r\n", "S", "k", ""},
                      ReadCase{"KeyWithoutEquals", "[S]\r\nk\r\n", "S", "k", "DEF"},
                      ReadCase{"MissingSection", "[T]\r\nk=1\r\n", "S", "k", "DEF"},
                      ReadCase{"MissingKey", "[S]\r\nj=1\r\n", "S", "k", "DEF"},
                      ReadCase{"NamesIgnoreCaseAndBlanks", "[ SeCtIoN ]\r\n  KeY  =  some value  \r\n",
                               " section", "key ", "some value"},
                      ReadCase{"DoubleQuotesRemoved", "[S]\r\nk=\"  a b  \"\r\n", "S", "k", "  a b  "},
                      ReadCase{"SingleQuotesRemoved", "[S]\r\nk='x'\r\n", "S", "k", "x"},
                      ReadCase{"UnmatchedQuotesKept", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'"},
                      ReadCase{"FirstSectionWins", "[S]\r\nk=1\r\n[S]\r\nk=2\r\n", "S", "k", "1"},
                      ReadCase{"FirstKeyWins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
                      ReadCase{"KeyOfLaterSectionNotSeen", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", "DEF"},
                      ReadCase{"CommentLine", "[S]\r\n;k=1\r\n", "S", "k", "DEF"},
                      ReadCase{"NoInlineComments", "[S]\r\nk=a ; b\r\n", "S", "k", "a ; b"},
                      ReadCase{"LineFeedsAlone", "[S]\nj=0\nk=lf\n", "S", "k", "lf"},
                      ReadCase{"CarriageReturnsAlone", "[S]\rj=0\rk=cr", "S", "k", "cr"},
                      ReadCase{"EqualsInValue", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
                      ReadCase{"LongValueCut", "[S]\r\nk=" + QByteArray(300, 'x') + "\r\n", "S", "k",
                               QByteArray(254, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniRead, MissingFileGivesTheDefaultTrimmedAndUnquoted)
{
    TempHome home;
    // A missing file yields the fallback, trimmed and unquoted like a stored value.
    EXPECT_EQ(readValue(home.file(QStringLiteral("none.ini")), QStringLiteral("S"), QStringLiteral("k"),
                        QStringLiteral(" \"d\" ")),
              QStringLiteral("d"));
}

TEST(IniRead, EightBitTextIsWindows1252)
{
    TempHome home;
    home.write(QStringLiteral("t.ini"), "[S]\r\nk=caf\xE9 \x80\r\n");
    // The byte 0x80 must come back as U+20AC, which shows the text is decoded as Windows-1252
    // rather than Latin-1.
    EXPECT_EQ(readValue(home.file(QStringLiteral("t.ini")), QStringLiteral("S"), QStringLiteral("k")),
              QStringLiteral("caf\u00E9 \u20AC"));
}

TEST(IniWrite, CreatesAMissingFileWithCrLfLines)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("new.ini"));
    cInifile ini = writer(path, QStringLiteral("Sec"), QStringLiteral("key"));
    // The NUL is dropped on writing, and a new file gets CRLF line ends.
    ini.setValue(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"));
    EXPECT_TRUE(ini.Success());
    EXPECT_EQ(home.read(QStringLiteral("new.ini")), QByteArray("[Sec]\r\nkey=ab\r\n"));
}

TEST(IniWrite, LineBreaksInAValueCannotAddKeysOrSections)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("t.ini"));
    cInifile ini = writer(path, QStringLiteral("S"), QStringLiteral("k"));
    ini.setValue(QStringLiteral("1\r\n[Evil]\nx=2"));
    // CR and LF are removed, so the whole value stays on the key's own line.
    EXPECT_EQ(home.read(QStringLiteral("t.ini")), QByteArray("[S]\r\nk=1[Evil]x=2\r\n"));
}

TEST(IniWrite, SecretFilesAreCreatedForTheOwnerOnly)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("secret.ini"));
    cInifile ini = writer(path, QStringLiteral("S"), QStringLiteral("k"));
    // Owner-only must be set before setValue, which creates the file.
    ini.setOwnerOnly(true);
    ini.setValue(QStringLiteral("v"));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(IniWrite, FailsInAMissingFolderAndReadsKeepTheFailure)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("no/such/folder.ini"));
    cInifile ini = writer(path, QStringLiteral("S"), QStringLiteral("k"));
    // The write fails because the folder is missing. Success() is false and LastReturnCode() gives
    // 0.
    ini.setValue(QStringLiteral("v"));
    EXPECT_FALSE(ini.Success());
    EXPECT_EQ(ini.LastReturnCode(), 0);
    ini.setDefault(QStringLiteral("d"));
    // A later read returns the default and leaves the return code at 0. No file is created at the
    // path.
    EXPECT_EQ(ini.Value(), QStringLiteral("d"));
    EXPECT_EQ(ini.LastReturnCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(IniWrite, ReplacesInPlaceAndKeepsEveryOtherLine)
{
    TempHome home;
    home.write(QStringLiteral("t.ini"), "; settings\n[A]\nx = 1\n\n[B]\nk=old\ny=2\n");
    cInifile ini = writer(home.file(QStringLiteral("t.ini")), QStringLiteral("b"), QStringLiteral("K"));
    ini.setValue(QStringLiteral("new"));
    EXPECT_TRUE(ini.Success());
    // The header keeps "[B]", but the key line is rewritten as "K", the caller's spelling.
    EXPECT_EQ(home.read(QStringLiteral("t.ini")), QByteArray("; settings\n[A]\nx = 1\n\n[B]\nK=new\ny=2\n"));
}

TEST(IniWrite, AppendsANewKeyAtTheEndOfItsSectionAndANewSectionAtTheEnd)
{
    TempHome home;
    home.write(QStringLiteral("t.ini"), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2");
    const QString path = home.file(QStringLiteral("t.ini"));
    // The first write adds z=3 at the end of A, before the blank line. The second appends [C] at
    // the end, after giving y=2 its missing line break.
    writer(path, QStringLiteral("A"), QStringLiteral("z")).setValue(QStringLiteral("3"));
    writer(path, QStringLiteral("C"), QStringLiteral("w")).setValue(QStringLiteral("4"));
    EXPECT_EQ(home.read(QStringLiteral("t.ini")),
              QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n"));
}

TEST(IniWrite, AnUnchangedValueLeavesTheFileUntouched)
{
    TempHome home;
    const QByteArray original = "[S]\nk =  same \n";
    home.write(QStringLiteral("t.ini"), original);
    cInifile ini = writer(home.file(QStringLiteral("t.ini")), QStringLiteral("S"), QStringLiteral("k"));
    // The stored value already reads as "same", so the file is left byte for byte as it was.
    ini.setValue(QStringLiteral("same"));
    EXPECT_TRUE(ini.Success());
    EXPECT_EQ(home.read(QStringLiteral("t.ini")), original);
}

TEST(IniWrite, LeavesNoTemporaryFilesBehind)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("t.ini"));
    // The first write creates the file and the next two rewrite it. Only t.ini may remain
    // afterwards.
    for (int i = 0; i < 3; ++i)
        writer(path, QStringLiteral("S"), QStringLiteral("k")).setValue(QString::number(i));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.ini")});
}

} // namespace
