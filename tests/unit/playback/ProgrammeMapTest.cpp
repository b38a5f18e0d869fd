#include "playback/ProgrammeMap.h"

#include <gtest/gtest.h>

namespace {

const QString kPreferences = QStringLiteral("eng/dos/qaa");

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

ProgrammeMap pick(const QString& text, ChannelRow* row = nullptr)
{
    ProgrammeMap map;
    map.Label4 = pmtPidOf(text);
    map.Label6 = pcrPidOf(text);
    MultiPids(text, kPreferences, row, map);
    return map;
}

TEST(ProgrammeMapReply, ErrorMarkAndPmtAndPcr)
{
    EXPECT_TRUE(isMapError(QStringLiteral("result=ERROR\n")));
    EXPECT_FALSE(isMapError(reply({})));
    EXPECT_EQ(pmtPidOf(reply({})), QStringLiteral("0064"));
    EXPECT_EQ(pcrPidOf(reply({})), QStringLiteral("00a1"));
    EXPECT_EQ(pcrPidOf(QStringLiteral("result=+okPMT(0064)\n")), QStringLiteral("0000"));
}

struct LanguageCase
{
    const char* name;
    Streams streams;
    const char* audio;
    const char* language;
};

TEST(MultiPids, ChoosesTheSoundtrackByLanguage)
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
        const ProgrammeMap map = pick(reply(c.streams));
        EXPECT_EQ(map.Label3, QLatin1String(c.audio)) << c.name;
        EXPECT_EQ(map.Label8, QLatin1String(c.language)) << c.name;
    }
}

TEST(MultiPids, FirstVideoTeletextAndEveryAudioPid)
{
    const ProgrammeMap map = pick(reply({{"02", "00a1", ""},
                                         {"01", "00a2", ""},
                                         {"03", "0066", "deu"},
                                         {"03", "0067", "eng"},
                                         {"06", "0068", ""}}));
    EXPECT_EQ(map.Label2, QStringLiteral("00a1"));
    EXPECT_EQ(map.Label3, QStringLiteral("0067"));
    EXPECT_EQ(map.Label5, QStringLiteral("0068"));
    EXPECT_EQ(map.Text4, QStringLiteral("0066:0067:"));
    EXPECT_EQ(map.Text7, QString());
}

TEST(MultiPids, ConditionalAccessSystemsListedOnce)
{
    const QString ca = QStringLiteral(
        "<CADescriptor><CA_system_ID>1800</CA_system_ID><CA_PID>0500</CA_PID></CADescriptor>\n"
        "<CADescriptor><CA_system_ID>0604</CA_system_ID><CA_PID>0501</CA_PID></CADescriptor>\n");
    QString text = reply({{"02", "00a1", ""}}, ca);
    text += QStringLiteral(
        "PMTEntry\nstream_type=03\nelementary_PID=0066\nES_info\n"
        "<CADescriptor><CA_system_ID>1800</CA_system_ID><CA_PID>0502</CA_PID></CADescriptor>\n");
    EXPECT_EQ(pick(text).Text7, QStringLiteral("1800:0604:"));
}

TEST(MultiPids, TheChannelsFixedPidsWin)
{
    ChannelRow row;
    row[ChannelRow::Pmt] = QStringLiteral("0100");
    row[ChannelRow::APid] = QStringLiteral("0200");
    const QString text = reply({{"02", "00a1", ""}, {"03", "0066", "eng"}},
                               QStringLiteral("<CA_system_ID>0100</CA_system_ID>"));
    const ProgrammeMap map = pick(text, &row);
    EXPECT_EQ(map.Label4, QStringLiteral("0100"));
    EXPECT_EQ(map.Label3, QStringLiteral("0200"));
    EXPECT_EQ(map.Label2, QStringLiteral("00a1"));
    EXPECT_EQ(row[ChannelRow::Ca], QStringLiteral("0100:"));
}

TEST(MultiPids, TheSkipTextHasNoStreams)
{
    ProgrammeMap map;
    MultiPids(kSkipText, kPreferences, nullptr, map);
    EXPECT_EQ(map.Label2, QStringLiteral("0000"));
    EXPECT_EQ(map.Label3, QStringLiteral("0000"));
    EXPECT_EQ(pmtPidOf(kSkipText), QStringLiteral("0000"));
}

} // namespace
