#include "core/playback/ProgrammeMap.h"

#include "../../support/Samples.h"

#include <gtest/gtest.h>

namespace {

const QStringList kPreferences = {QStringLiteral("eng"), QStringLiteral("dos"), QStringLiteral("qaa")};

// Elementary streams: type, PID and language ("" for none).
using Streams = std::vector<std::tuple<const char*, const char*, const char*>>;

// A programme-map reply in the receiver's layout with the given elementary streams.
QString reply(const Streams& streams, const QString& programInfo = QString())
{
    QString text = QStringLiteral("result=+okPMT(0064)\nprogram_number=0083\nPCR_PID=00a1\nprogram_info\n") +
                   programInfo;
    for (const auto& [type, pid, language] : streams) {
        text += QStringLiteral("PMTEntry\nstream_type=%1\nelementary_PID=%2\nES_info\n")
                    .arg(QLatin1String(type), QLatin1String(pid));
        if (*language)
            text += QStringLiteral("<ISO639LangugageDescriptor><language_code>%1</language_code>\n"
                                   "<audio_type>0</audio_type></ISO639LangugageDescriptor>\n")
                        .arg(QLatin1String(language));
    }
    return text;
}

StreamPids pick(const QString& text, ChannelRow* row = nullptr, const QStringList& languages = kPreferences)
{
    StreamPids pids;
    pids.pmt = pmtPidOf(text);
    pids.pcr = pcrPidOf(text);
    choosePids(text, languages, row, pids);
    return pids;
}

TEST(ProgrammeMapReply, ErrorMarkAndPmtAndPcr)
{
    EXPECT_TRUE(isMapError(QStringLiteral("result=ERROR\n")));
    EXPECT_FALSE(isMapError(reply({})));
    EXPECT_EQ(pidText(pmtPidOf(reply({}))), QStringLiteral("0064"));
    EXPECT_EQ(pidText(pcrPidOf(reply({}))), QStringLiteral("00a1"));
    EXPECT_EQ(pidText(pcrPidOf(QStringLiteral("result=+okPMT(0064)\n"))), QStringLiteral("0000"));
}

struct LanguageCase
{
    const char* name;
    Streams streams;
    const char* audio;
    const char* language;
};

TEST(ProgrammeMapReply, TheReceiversSamples)
{
    const StreamPids pids = pick(QString::fromLatin1(receiverSample("getPMT.sample.txt")));
    EXPECT_EQ(pidText(pids.pmt), QStringLiteral("0064"));
    EXPECT_EQ(pidText(pids.pcr), QStringLiteral("00a1"));
    EXPECT_EQ(pidText(pids.video), QStringLiteral("00a1"));
    EXPECT_EQ(pidText(pids.audio), QStringLiteral("0066")); // English first
    EXPECT_EQ(pids.audioLanguage, QStringLiteral("eng"));
    EXPECT_EQ(pids.allAudio, (QList<Pid>{0x66, 0x68}));
    EXPECT_EQ(pidText(pids.teletext), QStringLiteral("0069"));
    EXPECT_EQ(pids.caSystems, QStringLiteral("0100:0d02:"));
    EXPECT_TRUE(isMapError(QString::fromLatin1(receiverSample("getPMT-error.sample.txt"))));
}

TEST(ChoosePids, ChoosesTheSoundtrackByLanguage)
{
    const LanguageCase cases[] = {
        {"FirstAudioWithoutLanguages", {{"03", "0066", ""}, {"04", "0067", ""}}, "0066", ""},
        {"FirstPreferenceWinsAndLocks",
         {{"03", "0066", "dos"}, {"03", "0067", "eng"}, {"03", "0068", "qaa"}},
         "0067",
         "eng"},
        {"FirstOfTwoFirstPreferences", {{"03", "0066", "eng"}, {"03", "0067", "eng"}}, "0066", "eng"},
        {"LaterStreamOfTheListWins", {{"03", "0066", "qaa"}, {"03", "0067", "dos"}}, "0067", "dos"},
        {"NoPreferredLanguage", {{"03", "0066", "fra"}, {"03", "0067", "deu"}}, "0066", ""},
    };
    for (const LanguageCase& c : cases) {
        const StreamPids map = pick(reply(c.streams));
        EXPECT_EQ(pidText(map.audio), QLatin1String(c.audio)) << c.name;
        EXPECT_EQ(map.audioLanguage, QLatin1String(c.language)) << c.name;
    }
}

TEST(ChoosePids, FirstVideoTeletextAndEveryAudioPid)
{
    const StreamPids map = pick(reply({{"02", "00a1", ""},
                                       {"01", "00a2", ""},
                                       {"03", "0066", "deu"},
                                       {"03", "0067", "eng"},
                                       {"06", "0068", ""}}));
    EXPECT_EQ(pidText(map.video), QStringLiteral("00a1"));
    EXPECT_EQ(pidText(map.audio), QStringLiteral("0067"));
    EXPECT_EQ(pidText(map.teletext), QStringLiteral("0068"));
    EXPECT_EQ(map.allAudio, (QList<Pid>{0x66, 0x67}));
    EXPECT_EQ(map.caSystems, QString());
}

TEST(ChoosePids, ConditionalAccessSystemsListedOnce)
{
    const QString ca = QStringLiteral(
        "<CADescriptor><CA_system_ID>1800</CA_system_ID><CA_PID>0500</CA_PID></CADescriptor>\n"
        "<CADescriptor><CA_system_ID>0604</CA_system_ID><CA_PID>0501</CA_PID></CADescriptor>\n");
    QString text = reply({{"02", "00a1", ""}}, ca);
    text += QStringLiteral(
        "PMTEntry\nstream_type=03\nelementary_PID=0066\nES_info\n"
        "<CADescriptor><CA_system_ID>1800</CA_system_ID><CA_PID>0502</CA_PID></CADescriptor>\n");
    EXPECT_EQ(pick(text).caSystems, QStringLiteral("1800:0604:"));
}

TEST(ChoosePids, OnlyFourDigitSystemIdsReachTheChannelsRow)
{
    // The row's list is saved in channels.txt: "\n%%%" would start a bouquet there, ";" a field.
    ChannelRow row;
    const QString text = reply({{"02", "00a1", ""}}, QStringLiteral("<CA_system_ID>\n%%%</CA_system_ID>"
                                                                    "<CA_system_ID>18;0</CA_system_ID>"
                                                                    "<CA_system_ID>0d02</CA_system_ID>"));
    EXPECT_EQ(pick(text, &row).caSystems, QStringLiteral("0d02:"));
    EXPECT_EQ(row.caSystems, QStringLiteral("0d02:"));
}

TEST(ChoosePids, TheChannelsFixedPidsWin)
{
    ChannelRow row;
    row.pmtPid = QStringLiteral("0100");
    row.audioPid = QStringLiteral("0200");
    const QString text = reply({{"02", "00a1", ""}, {"03", "0066", "eng"}},
                               QStringLiteral("<CA_system_ID>0100</CA_system_ID>"));
    const StreamPids map = pick(text, &row);
    EXPECT_EQ(pidText(map.pmt), QStringLiteral("0100"));
    EXPECT_EQ(pidText(map.audio), QStringLiteral("0200"));
    EXPECT_EQ(pidText(map.video), QStringLiteral("00a1"));
    EXPECT_EQ(row.caSystems, QStringLiteral("0100:"));
}

TEST(ChoosePids, AnEmptyReplyHasNoStreamsButTheRowsFixedPids)
{
    ChannelRow row;
    row.videoPid = QStringLiteral("0100");
    row.caSystems = QStringLiteral("1800:");
    StreamPids map;
    map.audio = 0x66;
    choosePids({}, kPreferences, &row, map);
    EXPECT_EQ(map.audio, std::nullopt);
    EXPECT_EQ(map.video, Pid(0x100));
    EXPECT_EQ(row.caSystems, QString());
    EXPECT_EQ(pmtPidOf({}), std::nullopt);
}

TEST(ChoosePids, NoPreferredLanguageMatchesNothing)
{
    // An empty preference would find "><" in nearly every stream; it stands for no language.
    const QString text = reply({{"02", "00a1", ""}, {"03", "0066", "deu"}, {"03", "0067", "fra"}}) +
                         QStringLiteral("<component_tag>0001</component_tag><x></x>");
    const StreamPids pids = pick(text, nullptr, QStringList{});
    EXPECT_EQ(pidText(pids.audio), QStringLiteral("0066"));
    EXPECT_EQ(pids.audioLanguage, QString());
}

TEST(ProgrammeMapReply, OnlyFourHexadecimalDigitsOfThirteenBitsAreAPid)
{
    const std::pair<const char*, Pid> cases[] = {
        {"0064", 0x64},          {"00A1", 0xa1},         {"1fff", 0x1fff},       {"2000", std::nullopt},
        {"0000", std::nullopt},  {"itle", std::nullopt}, {"????", std::nullopt}, {"064", std::nullopt},
        {"00641", std::nullopt}, {"", std::nullopt},     {"0x64", std::nullopt},
    };
    for (const auto& [text, pid] : cases)
        EXPECT_EQ(pidFromText(QString::fromLatin1(text)), pid) << text;
    EXPECT_EQ(pidText(0xa1), QStringLiteral("00a1"));
    EXPECT_EQ(pidText(std::nullopt), QStringLiteral("0000"));
    EXPECT_EQ(pidLabel(0xa1), QStringLiteral("00A1"));
}

} // namespace
