/*
 * Tests script selection: mapping locales and stored codes to Simplified, Taiwan or Hong Kong
 * Traditional; protecting override terms across a conversion; and reading and writing the chosen
 * script in a settings file. The file tests seed raw GBK bytes and check that a write touches only
 * the script key.
 */
#include "platform/DisplayScript.h"
#include "platform/Script.h"
#include "platform/TermOverrides.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tovex;

TEST(ScriptTest, LocalesAndCodes)
{
    // Only Taiwan, Hong Kong and Macau locales select Traditional, with "_" or "-" as separator;
    // any other locale, including "C", empty and bare "zh", gives Simplified.
    const std::pair<const char*, Script> locales[] = {
        {"zh_TW.UTF-8", Script::HantTw}, {"zh_TW", Script::HantTw},   {"zh-TW", Script::HantTw},
        {"zh_HK.UTF-8", Script::HantHk}, {"zh_MO.UTF-8", Script::HantHk}, {"zh_CN.UTF-8", Script::Hans},
        {"zh_SG", Script::Hans},         {"en_US.UTF-8", Script::Hans}, {"C", Script::Hans},
        {"", Script::Hans},              {"zh", Script::Hans},
    };
    for (const auto& [locale, script] : locales)
        EXPECT_EQ(scriptOfLocale(locale), script) << locale;
    for (Script s : {Script::Hans, Script::HantTw, Script::HantHk})
        EXPECT_EQ(scriptFromCode(scriptCode(s)), s);
    EXPECT_FALSE(scriptFromCode("hant-tw").has_value());
    EXPECT_EQ(scriptCaption(Script::HantTw), "繁體（臺灣）");
}

TEST(ScriptTest, OverridePlaceholdersRoundTrip)
{
    // The longer term "其丑" wins where it contains "丑": it restores as "其醜", while the lone "丑" in
    // "子丑" comes back unchanged.
    const TermOverrides overrides(std::vector<TermOverrides::Term>{{"丑", "丑"}, {"其丑", "其醜"}});
    const std::string text = "子丑 获匪其丑 abc";
    const std::string protectedText = overrides.protect(text);
    EXPECT_EQ(protectedText.find("丑"), std::string::npos);
    EXPECT_EQ(overrides.restore(protectedText), "子丑 获匪其醜 abc");
    // Text without the terms, and other supplementary characters, pass.
    EXPECT_EQ(overrides.restore(overrides.protect("𠀀天地")), "𠀀天地");
}

namespace {

class DisplayScriptTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tovex-script-" + std::to_string(::getpid()));
    fs::path file = dir / "set.ini";

    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string bytes() const
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

TEST_F(DisplayScriptTest, FirstStartFollowsLocaleOlderFilesReadSimplified)
{
    // With no file the locale's script is used, but a file without the script key reads as
    // Simplified whatever the locale.
    EXPECT_EQ(readDisplayScript(file, Script::HantTw), Script::HantTw);
    std::ofstream(file, std::ios::binary) << "[set]\r\niDate=1\r\n";
    EXPECT_EQ(readDisplayScript(file, Script::HantTw), Script::Hans);
}

TEST_F(DisplayScriptTest, KeyRoundTripsWithoutTouchingOtherBytes)
{
    // GBK comments, odd spacing, other sections and keys, no final line end.
    const std::string before = "; \xc9\xe8\xd6\xc3\r\n[set]\r\niDate = 1\r\nzishi=2\r\n"
                               "iFontSizeVar=+3\r\n\r\n[other]\r\nkey=\xd6\xd0\xce\xc4";
    std::ofstream(file, std::ios::binary) << before;
    std::string error;
    ASSERT_TRUE(writeDisplayScript(file, Script::HantHk, error)) << error;
    EXPECT_EQ(readDisplayScript(file, Script::Hans), Script::HantHk);
    const std::string after = bytes();
    // Storing Hong Kong adds just this CRLF line, so removing it must give back the original bytes
    // exactly.
    const std::string added = "iScript=2\r\n";
    ASSERT_NE(after.find(added), std::string::npos) << after;
    std::string without = after;
    without.erase(without.find(added), added.size());
    EXPECT_EQ(without, before);

    ASSERT_TRUE(writeDisplayScript(file, Script::Hans, error)) << error;
    EXPECT_EQ(readDisplayScript(file, Script::HantTw), Script::Hans);
    ASSERT_TRUE(writeDisplayScript(file, Script::HantTw, error)) << error;
    // Later writes replace the value in place, so the size stays that of the file with a one-digit
    // value.
    EXPECT_EQ(bytes().size(), after.size());
    EXPECT_EQ(readDisplayScript(file, Script::Hans), Script::HantTw);
}
