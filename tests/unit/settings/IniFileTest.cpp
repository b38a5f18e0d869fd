/*
 * Tests the INI parser and writer on byte buffers through IniDocument, then the file-level IniFile
 * wrapper on real files in a temporary home folder. The read cases decode raw bytes with
 * IniDocument::fromBytes and look up one section and key with "DEF" as the fallback, so a case
 * that expects DEF shows the lookup missed. The write cases call setValue and compare the whole of
 * toBytes byte for byte, so any change to an unrelated line fails. The encoding tests check that a
 * byte order mark selects the encoding, that a write keeps it, and that a value outside the code
 * page switches the document to UTF-8. The IniFile tests cover creating a file, leaving an
 * unchanged file alone, owner-only permissions, and failures on a missing folder or a full disk.
 */
#include "core/settings/IniFile.h"
#include "core/settings/IniDocument.h"

#include "../../support/FullDisk.h"
#include "../../support/TempHome.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One read case: the raw file bytes, the section and key looked up, and the value expected back.
// The name is used both as the generated test name and in failure output.
struct ReadCase
{
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QByteArray expected; // Windows-1252
};

// gtest finds this overload by argument-dependent lookup and prints only the case name instead of
// dumping the byte arrays.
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
    // The bytes are parsed in memory, so the syntax cases never touch a file.
    const IniDocument document = IniDocument::fromBytes(c.file);
    // QLatin1String passes the names through unchanged, including the blanks in
    // NamesIgnoreCaseAndBlanks, so trimming and case folding are left to value().
    EXPECT_EQ(document.value(QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("DEF")),
              QString::fromLatin1(c.expected));
}

// The last argument names each generated test after its case, so every name must be unique and a
// valid identifier. In LongValueCut only 254 of the 300 bytes survive. ValueEndsAtNul gives the
// length 14 explicitly because the literal holds a NUL that would otherwise end the QByteArray.
INSTANTIATE_TEST_SUITE_P(
    Syntax, IniRead,
    ::testing::Values(
        ReadCase{"EmptyValue", "[S]\r\nk=\r\n", "S", "k", ""},
        ReadCase{"KeyWithoutEquals", "[S]\r\nk\r\n", "S", "k", "DEF"},
        ReadCase{"MissingSection", "[T]\r\nk=1\r\n", "S", "k", "DEF"},
        ReadCase{"MissingKey", "[S]\r\nj=1\r\n", "S", "k", "DEF"},
        ReadCase{"NamesIgnoreCaseAndBlanks", "[ SeCtIoN ]\r\n  KeY  =  some value  \r\n", " section", "key ",
                 "some value"},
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
        ReadCase{"LongValueCut", "[S]\r\nk=" + QByteArray(300, 'x') + "\r\n", "S", "k", QByteArray(254, 'x')},
        ReadCase{"EightBitTextIsWindows1252", "[S]\r\nk=caf\xE9\r\n", "S", "k", "caf\xE9"},
        // A "[" line without "]" is no header: it stays an ordinary line of its section.
        ReadCase{"OpenBracketWithoutClose", "[A]\r\na=1\r\n[B\r\nb=2\r\n", "A", "b", "2"},
        ReadCase{"BlankThenOpenBracket", "[A]\r\n [notsection=1\r\nk]=2\r\nv=[x]\r\n", "A", "v", "[x]"},
        ReadCase{"KeyWithClosingBracket", "[A]\r\nk]=2\r\n", "A", "k]", "2"},
        // The name of a header runs to the last "]".
        ReadCase{"DoubleCloseBracket", "[C]]\r\nk=1\r\n", "C]", "k", "1"},
        ReadCase{"CloseBracketInName", "[D]x]\r\nk=1\r\n", "D]x", "k", "1"},
        ReadCase{"NameIsNotCutAtFirstBracket", "[D]x]\r\nk=1\r\n", "D", "k", "DEF"},
        ReadCase{"ValueEndsAtNul", QByteArray("[S]\r\nk=ab\0cd\r\n", 14), "S", "k", "ab"},
        ReadCase{"EndOfFileMarkIgnored", "[S]\r\nk=v\x1A", "S", "k", "v"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniDocument, AByteOrderMarkGivesTheEncoding)
{
    // A value whose characters are not all in Windows-1252, so only a Unicode encoding can hold
    // it.
    const QString expected = QStringLiteral("\u0141\u00f3d\u017a");
    const IniDocument utf8 =
        IniDocument::fromBytes("\xEF\xBB\xBF[Connection]\r\ns_ip=" + expected.toUtf8() + "\r\n");
    EXPECT_EQ(utf8.value(QStringLiteral("Connection"), QStringLiteral("s_ip"), {}), expected);
    EXPECT_EQ(utf8.encoding(), IniDocument::Encoding::Utf8);

    const QString text = QStringLiteral("[Connection]\r\ns_ip=") + expected + QStringLiteral("\r\n");
    // Builds UTF-16 little-endian bytes by hand: the FF FE mark, then each code unit low byte
    // first.
    QByteArray little("\xFF\xFE");
    for (const QChar c : text)
        little.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    IniDocument utf16 = IniDocument::fromBytes(little);
    // The differently cased names show that matching ignores case in UTF-16 files too.
    EXPECT_EQ(utf16.value(QStringLiteral("connection"), QStringLiteral("S_IP"), {}), expected);
    utf16.setValue(QStringLiteral("Connection"), QStringLiteral("s_port"), QStringLiteral("1"));
    // The six expected bytes are the mark followed by "[C" as UTF-16 code units. The length is
    // given explicitly because of the embedded NULs.
    EXPECT_TRUE(utf16.toBytes().startsWith(QByteArray("\xFF\xFE[\0C\0", 6))); // a write keeps the encoding
    // Parsing the rewritten bytes again must give the old value, so adding s_port left the
    // existing key intact.
    EXPECT_EQ(IniDocument::fromBytes(utf16.toBytes())
                  .value(QStringLiteral("Connection"), QStringLiteral("s_ip"), {}),
              expected);
}

TEST(IniDocument, CharactersOutsideTheCodePageTurnTheFileIntoUtf8)
{
    // The file starts with no mark and holds an 8-bit value in Windows-1252.
    IniDocument document = IniDocument::fromBytes("[Output]\r\ns_vpath=/home/x\r\ns_plab(0)=caf\xE9\r\n");
    const QString folder = QStringLiteral("/home/\u0141\u00f3d\u017a");
    document.setValue(QStringLiteral("Output"), QStringLiteral("s_vpath"), folder);
    const QByteArray bytes = document.toBytes();
    // Setting a value outside the code page makes the whole output UTF-8 with a byte order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const IniDocument again = IniDocument::fromBytes(bytes);
    EXPECT_EQ(again.value(QStringLiteral("Output"), QStringLiteral("s_vpath"), {}), folder);
    // The older 8-bit value must read back as the same text. This shows its bytes were converted
    // to UTF-8 rather than copied raw.
    EXPECT_EQ(again.value(QStringLiteral("Output"), QStringLiteral("s_plab(0)"), {}),
              QStringLiteral("caf\u00e9"));
}

// One write case: the starting bytes, the section, key and value passed to setValue, and the
// complete bytes expected from toBytes.
struct WriteCase
{
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    const char* value;
    QByteArray expected;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class IniWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(IniWrite, ChangesOnlyWhatItMust)
{
    const WriteCase& c = GetParam();
    IniDocument document = IniDocument::fromBytes(c.file);
    // The value goes through fromLatin1, so each case's value is plain 8-bit text.
    document.setValue(QLatin1String(c.section), QLatin1String(c.key), QString::fromLatin1(c.value));
    EXPECT_EQ(document.toBytes(), c.expected);
}

// ReplacesInPlace asks for "b" and "K", yet the file keeps "[B]" and "k", so matching ignores case
// and only the value changes. In the append case the new key lands after x=1, before the blank
// line, and the last line gains its missing line break. LineBreaksCannotAddLines shows CR and LF
// are removed from a value, so the injected text stays on one line. ANoteLineIsNoSection shows
// that "[note", having no "]", leaves s_pass in Connection.
INSTANTIATE_TEST_SUITE_P(
    Syntax, IniWrite,
    ::testing::Values(
        WriteCase{"NewFile", "", "Sec", "key", "v", "[Sec]\r\nkey=v\r\n"},
        WriteCase{"ReplacesInPlace", "; settings\n[A]\nx = 1\n\n[B]\nk=old\ny=2\n", "b", "K", "new",
                  "; settings\n[A]\nx = 1\n\n[B]\nk=new\ny=2\n"},
        WriteCase{"AppendsToItsSectionAndNewSectionsAtTheEnd", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2", "A", "z", "3",
                  "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        WriteCase{"ExistingKeyKeepsItsSpelling", "[Main]\r\nIpAddr=1\r\n", "MAIN", "IPADDR", "2",
                  "[Main]\r\nIpAddr=2\r\n"},
        WriteCase{"LeadingBlanksOfTheValueGo", "[S]\r\n", "S", "k", "  v  ", "[S]\r\nk=v  \r\n"},
        WriteCase{"BlanksAloneAreNothing", "[S]\r\n", "S", "k", "   ", "[S]\r\nk=\r\n"},
        WriteCase{"AValueThatReadsTheSameKeepsItsQuotes", "[S]\r\nk=\" a \"\r\n", "S", "k", " a ",
                  "[S]\r\nk=\" a \"\r\n"},
        WriteCase{"LineBreaksCannotAddLines", "", "S", "k", "1\r\n[Evil]\nx=2", "[S]\r\nk=1[Evil]x=2\r\n"},
        WriteCase{"ABareKeyLineGetsItsValue", "[User]\r\ns_ulab(4)\r\nnext=1\r\n", "User", "s_ulab(4)", "-",
                  "[User]\r\ns_ulab(4)=-\r\nnext=1\r\n"},
        WriteCase{"ANoteLineIsNoSection", "[Connection]\r\n[note\r\ns_pass=mine\r\n", "Connection", "s_pass",
                  "new", "[Connection]\r\n[note\r\ns_pass=new\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, WritesNulFreeValuesAndCreatesTheFile)
{
    // TempHome supplies a scratch folder for the files the test creates.
    TempHome home;
    IniFile ini(home.file(QStringLiteral("new.ini")));
    // QChar(u'\0') puts a NUL inside the value. The file must store "ab", with the NUL dropped.
    EXPECT_TRUE(ini.setValue(QStringLiteral("Sec"), QStringLiteral("key"),
                             QStringLiteral("a") + QChar(u'\0') + u'b'));
    EXPECT_EQ(home.read(QStringLiteral("new.ini")), QByteArray("[Sec]\r\nkey=ab\r\n"));
    EXPECT_EQ(ini.value(QStringLiteral("Sec"), QStringLiteral("key")), QStringLiteral("ab"));
    // none.ini never exists. The fallback " \"d\" " still gets the same trimming and quote removal
    // as a stored value, giving "d".
    EXPECT_EQ(IniFile(home.file(QStringLiteral("none.ini")))
                  .value(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral(" \"d\" ")),
              QStringLiteral("d"));
}

TEST(IniFile, AnUnchangedValueLeavesTheFileAndNoTemporaryFiles)
{
    TempHome home;
    // "k =  same " reads as "same" after trimming, so setting "same" is no change at all.
    const QByteArray original = "[S]\nk =  same \n";
    home.write(QStringLiteral("t.ini"), original);
    IniFile ini(home.file(QStringLiteral("t.ini")));
    // setValue reports success even though nothing needed writing.
    EXPECT_TRUE(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("same")));
    EXPECT_EQ(home.read(QStringLiteral("t.ini")), original);
    // Three real writes follow. Afterwards t.ini must be the only file in the folder, so any
    // temporary file used while writing must be gone.
    for (int i = 0; i < 3; ++i)
        ini.setValue(QStringLiteral("S"), QStringLiteral("n"), QString::number(i));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.ini")});
}

TEST(IniFile, SecretFilesAreOwnerOnlyAfterEveryWrite)
{
    TempHome home;
    home.write(QStringLiteral("secret.ini"), "[S]\r\nk=1\r\n");
    const QString path = home.file(QStringLiteral("secret.ini"));
    // The file starts out readable by others, so the test proves the write narrows permissions
    // rather than relying on how the file was created.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // With OwnerOnly access, the mode after setValue must be exactly 0600, whatever it was before.
    IniFile(path, IniFile::Access::OwnerOnly)
        .setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask keeps only the permission bits of st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(IniFile, AFailedWriteSaysSoAndLeavesTheFile)
{
    TempHome home;
    QString error;
    // The parent folders do not exist, so setValue must return false and fill in the error text.
    EXPECT_FALSE(IniFile(home.file(QStringLiteral("no/such/folder.ini")))
                     .setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), &error));
    EXPECT_FALSE(error.isEmpty());

    FullDisk disk;
    // The padding is a comment line, so it changes the file's size but not what it reads as.
    const QByteArray original = "[S]\r\nk=old\r\n" + QByteArray(2000, ';') + "\r\n";
    QFile file(disk.file(QStringLiteral("t.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
    file.close();
    // The file is written before the disk is filled, so only the rewrite runs out of space.
    disk.fill();
    EXPECT_FALSE(IniFile(disk.file(QStringLiteral("t.ini")))
                     .setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new")));
    // A failed rewrite must leave the old bytes whole. The old file therefore must not be
    // truncated before the new content is safely written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
}

} // namespace
