// Every character the reports, the classical texts and the era names take in
// traditional characters can be drawn by the fonts that stand for 宋体 (the
// first that has it), as for simplified text.
#include "calendar/EraTable.h"
#include "chart/Corpus.h"
#include "platform/ScriptConverter.h"
#include "platform/TextEncoding.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tovex;

TEST(TraditionalGlyphs, EveryCharacterHasAGlyphInTheReportFonts)
{
    std::vector<QFontMetrics> fonts;
    for (const QString& family : QFont::substitutes(QStringLiteral("宋体")))
        if (QFontDatabase::hasFamily(family))
            fonts.emplace_back(QFont(family));
    if (fonts.empty())
        GTEST_SKIP() << "none of the fonts that stand for 宋体 is installed";

    std::string text;
    const TextCorpus corpus = ShippedCorpus();
    for (const auto& [id, entry] : corpus.entries())
        text += entry + "\n";
    for (const TEraRec& row : EraRows())
        text += std::string(row.dynasty) + row.title + row.ruler + row.era + "\n";
    std::set<char32_t> characters;
    for (Script script : {Script::HantTw, Script::HantHk}) {
        const std::string converted = toScript(text, script); // outlives the view over it
        for (char32_t c : CodePoints(converted))
            if (c >= 0x2E80)
                characters.insert(c);
    }
    std::string missing;
    for (char32_t c : characters)
        if (std::none_of(fonts.begin(), fonts.end(), [c](const QFontMetrics& f) { return f.inFontUcs4(c); }))
            appendUtf8(missing, c);
    EXPECT_EQ(missing, "") << characters.size() << " characters checked";
}
