// Files that other programs or the user drop: switch.me, language.ini and orvane.ini are read
// only when they are regular files, at once, and up to their ceilings.
#include "core/common/DroppedFile.h"
#include "core/output/OutputController.h"
#include "core/settings/IniDocument.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/SettingsStore.h"
#include "core/texts/LanguageFile.h"

#include "../../fakes/Fakes.h"
#include "../../support/TempHome.h"

#include <QElapsedTimer>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// What Qt's warnings said while it lives.
class TerminalLines
{
public:
    // The handler is a plain function pointer, so messages go to a static list. The constructor
    // empties it and the destructor restores the previous handler.
    TerminalLines() { s_lines.clear(), m_previous = qInstallMessageHandler(&TerminalLines::keep); }
    ~TerminalLines() { qInstallMessageHandler(m_previous); }
    TerminalLines(const TerminalLines&) = delete;
    TerminalLines& operator=(const TerminalLines&) = delete;
    const QStringList& lines() const { return s_lines; }

private:
    // Every message is kept whatever its type, so the tests below can count all of them.
    static void keep(QtMsgType, const QMessageLogContext&, const QString& text) { s_lines << text; }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// Opens the FIFO's other end once a reader waits on it, after a grace time: a reader that blocks
// is freed, late, instead of hanging the test.
class FifoRelease
{
public:
    explicit FifoRelease(const QString& path)
        : m_thread([this, fifo = QFile::encodeName(path)] {
              // The loop polls every 50 ms and gives up after 10 s, or sooner once the destructor
              // sets m_done.
              for (int waited = 0; !m_done && waited < 10000; waited += 50) {
                  usleep(50000);
                  // From 2 s on, it tries a non-blocking write open. On a FIFO this succeeds only
                  // once a reader waits, and closing it at once lets that reader see end of file.
                  // Because the timing check allows under 1000 ms, a blocking reader then fails
                  // that check instead of hanging.
                  const int fd = waited >= 2000 ? ::open(fifo.constData(), O_WRONLY | O_NONBLOCK) : -1;
                  if (fd >= 0) {
                      ::close(fd);
                      return;
                  }
              }
          })
    {}
    ~FifoRelease()
    {
        // The flag must be set before join so the loop ends within one sleep.
        m_done = true;
        m_thread.join();
    }
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

private:
    // The flag is declared before m_thread, so it is initialized before the thread starts reading
    // it. It is atomic because the destructor writes it from another thread.
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

// A reader of a dropped file: true when it took what the file says.
struct Reader
{
    const char* name;
    const char* file;
    QByteArray content;
    // This is the reader's byte limit; OverTheCeiling sizes its file one byte past it.
    qsizetype ceiling;
    // It runs the real reader against the home and returns whether the content took effect.
    std::function<bool(const TempHome&)> takes;
};

// Each content is small and valid, so a regular file must always be taken.
const Reader kReaders[] = {
    {"SwitchRequest", "switch.me", "[Switch]\r\nindex=5\r\n", OutputController::SwitchRequestMaxBytes,
     [](const TempHome& home) {
         FakePlayer player;
         FakeClock clock;
         const StatusTexts texts;
         // The settings are the defaults of a store with an empty file path, so only switch.me can
         // cause the switch.
         SettingsModel settings{SettingsStore(QString(), {home.path(), home.path(), {}}).defaults()};
         OutputController output(settings, player, clock, texts);
         bool switched = false;
         QObject::connect(&output, &OutputController::switchRequested, [&switched] { switched = true; });
         for (int tick = 0; tick < 3; ++tick) // every two seconds, while an output runs
             output.watchTick();
         return switched;
     }},
    {"LanguageFile", "language.ini", "[credits]\r\nl0001=Klingon\r\n", LanguageFile::MaxBytes,
     [](const TempHome& home) {
         // "N/A" is the name reported when nothing was read.
         return LanguageFile::read(home.file(QStringLiteral("language.ini"))).languageName() !=
                QLatin1String("N/A");
     }},
    {"SettingsFile", "orvane.ini", "[Connection]\r\ns_ip=127.0.3.9\r\n", IniDocument::MaxFileBytes,
     [](const TempHome& home) {
         const SettingsStore store(home.file(QStringLiteral("orvane.ini")), {home.path(), home.path(), {}});
         const SettingsStore::Loaded loaded = store.load();
         // Readable must agree with whether the file's address was applied.
         EXPECT_EQ(loaded.readable, loaded.settings.ip == QLatin1String("127.0.3.9"));
         return loaded.readable;
     }},
};

// What may stand where the file is expected.
struct Kind
{
    const char* name;
    std::function<void(const QString& path, const Reader& reader)> make;
    bool taken;
};

// Only RegularFile is expected to be taken.
const Kind kKinds[] = {
    {"RegularFile",
     [](const QString& path, const Reader& r) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(r.content) == r.content.size());
     },
     true},
    {"Directory", [](const QString& path, const Reader&) { ASSERT_TRUE(QDir().mkdir(path)); }, false},
    {"Fifo",
     [](const QString& path, const Reader&) {
         ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
     },
     false},
    {"LinkToDevZero",
     [](const QString& path, const Reader&) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
     false},
    {"LinkToDevNull",
     [](const QString& path, const Reader&) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path)); },
     false},
    // What it says comes first; the rest is a hole that only its size claims.
    {"OverTheCeiling",
     [](const QString& path, const Reader& r) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(r.content) == r.content.size());
         // The content is written first and the size is then pushed past the ceiling, so a reader
         // trusting only the first bytes would wrongly accept it.
         ASSERT_TRUE(file.resize(r.ceiling + 1));
     },
     false},
};

// Test names and failure output show parameters by name instead of by their bytes.
void PrintTo(const Reader& r, std::ostream* os)
{
    *os << r.name;
}
void PrintTo(const Kind& k, std::ostream* os)
{
    *os << k.name;
}

class DroppedFiles : public ::testing::TestWithParam<std::tuple<Reader, Kind>>
{
};

TEST_P(DroppedFiles, OnlyARegularFileWithinItsCeilingIsReadAndAnythingElseIsSaidOnce)
{
    const auto& [reader, kind] = GetParam();
    TempHome home;
    const QString path = home.file(QLatin1String(reader.file));
    kind.make(path, reader);
    // The release is created after make so the FIFO already exists. It joins when the test ends.
    const FifoRelease release(path);
    // Messages are captured only from here on, so setup leaves no lines behind.
    const TerminalLines terminal;
    QElapsedTimer clock;
    clock.start();

    EXPECT_EQ(reader.takes(home), kind.taken);
    EXPECT_LT(clock.elapsed(), 1000); // no wait for a writer, no gigabytes read
    if (kind.taken) {
        EXPECT_TRUE(terminal.lines().isEmpty()) << terminal.lines().join(u'\n').toStdString();
    } else {
        // Exactly one message per ignored file, beginning with its path.
        ASSERT_EQ(terminal.lines().size(), 1) << terminal.lines().join(u'\n').toStdString();
        EXPECT_TRUE(terminal.lines().front().startsWith(path + QStringLiteral(" was ignored: ")));
        // exists follows links, so isSymLink covers a link whose target cannot be seen.
        EXPECT_TRUE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()); // left where it is
    }
}

// Every reader is paired with every kind, which gives 18 cases named Reader_Kind.
INSTANTIATE_TEST_SUITE_P(Readers, DroppedFiles,
                         ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kKinds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + '_' +
                                    std::get<1>(info.param).name;
                         });

TEST(DroppedFile, ReadsUpToItsCeilingWhateverTheSizeClaims)
{
    TempHome home;
    home.write(QStringLiteral("f"), "12345");
    const QString path = home.file(QStringLiteral("f"));
    EXPECT_EQ(readDroppedFile(path, 5).bytes, QByteArray("12345"));
    // A ceiling one below the five bytes already gives TooLarge.
    EXPECT_EQ(readDroppedFile(path, 4).outcome, DroppedFile::Outcome::TooLarge);
    EXPECT_EQ(readDroppedFile(home.file(QStringLiteral("none")), 5).outcome, DroppedFile::Outcome::Missing);
    // A missing file is not reported as ignored, so it produces no message.
    EXPECT_FALSE(readDroppedFile(home.file(QStringLiteral("none")), 5).ignored());
    // A file whose size reads 0 still gives what it holds.
    const DroppedFile proc = readDroppedFile(QStringLiteral("/proc/self/stat"), 64 * 1024);
    EXPECT_TRUE(proc.wasRead());
    EXPECT_FALSE(proc.bytes.isEmpty());
}

} // namespace
