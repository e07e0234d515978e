// Whole reports in traditional characters: the command line's natal and flow
// reports equal the simplified ones converted, read back from RTF unchanged.
#include "SettingsFile.h"
#include "support/CliRun.h"

#include "platform/RichDoc.h"
#include "platform/Rtf.h"
#include "platform/ScriptConverter.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

// Each test gets its own settings folder, passed to runCli as the data folder; CliRun holds the
// last run's standard output in out and its error text in err.
class ScriptReport : public testing::Test, protected test::CliRun {
protected:
    // Runs one command and returns its standard output. A nonzero exit code fails the test with
    // err in the message, but the output is still returned, so later checks compare against
    // whatever was printed.
    std::string print(std::vector<std::string> words)
    {
        EXPECT_EQ(runCli(data.folder(), std::move(words)), 0) << err;
        return out;
    }

    SettingsFile data;
};

// Both commands use the same birth moment; the flow report also takes the moment to read it at.
const std::vector<std::string> kNatal = {"chart", "--date", "1980-05-12", "--time", "08:30", "--sex", "m", "--name", "张三"};
const std::vector<std::string> kFlow = {"flow", "--date", "1980-05-12", "--time", "08:30", "--sex", "m",
                                        "--at", "2024-06-01 10:00"};

// Takes words by value, so kNatal and kFlow are never changed when the script options are
// appended.
std::vector<std::string> with(std::vector<std::string> words, std::initializer_list<std::string> more)
{
    words.insert(words.end(), more);
    return words;
}

// Traditional output must equal the simplified output passed through the converter, for both
// regions. The EXPECT_NE check makes sure the conversion actually changed something. The
// single-word form --script=hant-hk is checked as well as the two-word one.
TEST_F(ScriptReport, ReportsEqualTheSimplifiedOnesConverted)
{
    for (const auto& words : {kNatal, kFlow}) {
        const std::string simplified = print(with(words, {"--script", "hans"}));
        const std::string traditional = print(with(words, {"--script", "hant"}));
        EXPECT_EQ(traditional, toScript(simplified, Script::HantTw)) << words[0];
        EXPECT_NE(traditional, simplified);
        EXPECT_EQ(print(with(words, {"--script=hant-hk"})), toScript(simplified, Script::HantHk)) << words[0];
    }
    const std::string natal = print(with(kNatal, {"--script", "hant"}));
    for (const char* term : {"公曆", "農曆", "後天卦", "先天卦", "歲", "乾造"})
        EXPECT_NE(natal.find(term), std::string::npos) << term;
}

// The clause-by-clause converter must agree with converting the whole report at once, for report
// text and for interface text alike.
TEST_F(ScriptReport, ClauseByClauseEqualsTheWholeTextAtOnce)
{
    for (const auto& words : {kNatal, kFlow}) {
        const std::string simplified = print(with(words, {"--script", "hans"}));
        for (Script script : {Script::HantTw, Script::HantHk}) {
            EXPECT_EQ(toScript(simplified, script), toScriptAtOnce(simplified, script)) << words[0];
            EXPECT_EQ(toScript(simplified, script, TextKind::Interface),
                      toScriptAtOnce(simplified, script, TextKind::Interface)) << words[0];
        }
    }
}

// The RTF header must declare code page 936. plainText() carries no final line break, while the
// plain report ends with one, hence the added "\n".
TEST_F(ScriptReport, RtfHoldsTraditionalTextAndReadsBack)
{
    for (const auto& words : {kNatal, kFlow}) {
        const std::string text = print(with(words, {"--script", "hant"}));
        const std::string rtf = print(with(words, {"--script", "hant", "--format", "rtf"}));
        EXPECT_NE(rtf.find("\\ansicpg936"), std::string::npos);
        RichDoc doc;
        std::string error;
        ASSERT_TRUE(readRtf(rtf, doc, error)) << error;
        EXPECT_EQ(doc.plainText() + "\n", text) << words[0];
    }
}

// Keys are left as they are; values convert, so 龙 becomes 龍, while 甲辰 is the same in both scripts.
TEST_F(ScriptReport, JsonKeysStayValuesConvert)
{
    const std::string simplified = print({"lunar", "2024-02-10", "--json", "--script", "hans"});
    const std::string traditional = print({"lunar", "2024-02-10", "--json", "--script", "hant"});
    EXPECT_NE(simplified.find("\"animal\":\"龙\""), std::string::npos);
    EXPECT_NE(traditional.find("\"animal\":\"龍\""), std::string::npos);
    EXPECT_NE(traditional.find("\"yearPillar\":\"甲辰\""), std::string::npos);
}

// hant-tw is not an accepted script name, even though the converter has a Script::HantTw; the
// refusal exits with 2, names the rejected value and prints nothing to standard output.
TEST_F(ScriptReport, UnknownScriptIsRefused)
{
    EXPECT_EQ(runCli(data.folder(), {"terms", "2024", "--script", "hant-tw"}), 2);
    EXPECT_NE(err.find("hant-tw"), std::string::npos);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace tovex
