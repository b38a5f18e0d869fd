#include "core/box/ReplyText.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    QByteArray in;
    QByteArray out;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class Utf8Decode : public ::testing::TestWithParam<Case>
{
};

TEST_P(Utf8Decode, DecodesWhatTheCodePageHolds)
{
    EXPECT_EQ(utf8decode(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(Case{"Empty", "", ""}, Case{"Ascii", "plain text", "plain text"},
                      Case{"TwoBytes", "caf\xC3\xA9", "caf\xE9"},
                      Case{"CutTwoByteSequence", "caf\xC3\xA9 caf\xC3", "caf\xC3\xA9 caf\xC3"},
                      Case{"CutThreeByteSequence", "x\xE2\x82", "x\xE2\x82"},
                      Case{"EuroSign", "\xE2\x82\xAC 5", "\x80 5"},
                      Case{"RightQuote", "\xE2\x80\x99", "\x92"},
                      Case{"AboveU7FFFLeavesAllUndecoded", "\xC3\xA9 \xE9\xA6\x99", "\xC3\xA9 \xE9\xA6\x99"},
                      Case{"LeadByteF8LeavesAllUndecoded", "\xC3\xA9\xF8\x80\x80", "\xC3\xA9\xF8\x80\x80"},
                      Case{"NotInCodePageKeepsBytes", "\xC4\x80!", "\xC4\x80!"},
                      Case{"C1ControlKeepsBytes", "\xC2\x81", "\xC2\x81"},
                      Case{"LoneContinuationBytesCopied", "\x80\xC1\xDC\xDF", "\x80\xC1\xDC\xDF"},
                      Case{"NoCharacterForSurrogate", "\xED\xA0\x80", "\xED\xA0\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

class CleanReplyText : public ::testing::TestWithParam<Case>
{
};

TEST_P(CleanReplyText, CleansBroadcastText)
{
    EXPECT_EQ(cleanReplyText(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, CleanReplyText,
                         ::testing::Values(Case{"EmphasisCodesGo", "\xC2\x86News\xC2\x87", "News"},
                                           Case{"QuoteMark", "it\xC2\x92s", "it\x92s"},
                                           Case{"ControlPairsGo", "a\xC2\x8A\xC2\x93\xC2\x84z", "az"},
                                           Case{"LineFeeds", "a\nb\r\nc", "a\r\nb\r\r\nc"},
                                           Case{"DecodesAfterCleaning",
                                                "S\xC3\xBC\xC2\x87"
                                                "d",
                                                "S\xFC"
                                                "d"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiverText, ReadsNamesInAnyScript)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"\xC2\x86\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9\xC2\x87", QStringLiteral("Первый")},
        {"\xE6\x97\xA5\xE6\x9C\xAC it\xC2\x92s \xC2\x8A!", QStringLiteral("日本 it\u2019s !")},
        {"S\xC3\xBC\xC2\x87"
         "d",
         QStringLiteral("S\u00fcd")},
        {"S\xFC"
         "d \x80",
         QStringLiteral("S\u00fcd \u20ac")}, // no UTF-8: the code page as cleanReplyText leaves it
        {"cut \xC3", QStringLiteral("cut \u00c3")},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(receiverText(raw), shown) << raw.constData();
}

} // namespace
