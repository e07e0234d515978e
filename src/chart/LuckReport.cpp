// The verse section (参评秘诀) and the luck section of the natal report: every
// line period with its text and verse, and every year of age with its line,
// verse and verse numbers.
#include "chart/MTovexPan.h"

#include "calendar/DateText.h"
#include "chart/Corpus.h"
#include "chart/CorpusIds.h"
#include "chart/Hexagrams.h"
#include "chart/LuckPeriods.h"
#include "chart/ReportText.h"
#include "chart/StemBranch.h"
#include "chart/Trigrams.h"
#include "chart/VerseBook.h"
#include "chart/VerseNumbers.h"
#include "platform/ReportWriter.h"

namespace tovex {

namespace {

// "命数一 = verse", or "命数一 = 2130：【数空】" for a number without a verse.
std::string NatalVerse(const VerseBook& book, const char* label, int number)
{
    // An empty verse means the number has no verse; the number is shown with the 【数空】 mark
    // instead.
    ReportText t;
    t << label << " = ";
    const std::string verse = book.verse(number);
    if (verse.empty())
        t << number << "：【数空】";
    else
        t << verse;
    return t.str();
}

} // namespace

std::string MTovexPan::LineQuote(int hexagram, int position, bool yang) const
{
    // The text before 'x' is the line statement and the text after it is the 象 commentary. Without
    // the marker the after part is empty, and the quote ends in the full-width space.
    const MarkerSplit text = SplitAtMarker(Corpus().text(LineTextId(hexagram, position)), kXiangMarker);
    ReportText t;
    t << "◇" << LineName(position, yang) << "：" << text.before << "　" << text.after;
    return t.str();
}

VerseBook MTovexPan::PersonsVerseBook() const
{
    // The verse book is chosen by the first sound element and by sex.
    return VerseBook(Corpus(), natal_.soundElements[0], in_.request.male != 0);
}

std::string MTovexPan::LookUpVerses(int shun, int ni) const { return VersePairText(PersonsVerseBook(), shun, ni); }

void MTovexPan::WriteVerseSection()
{
    ReportWriter& w = *report_;
    w.setColor(kBlue);
    w.setSize(SmallSize());
    w.setStyle(true);
    w.addParagraph("参评秘诀：");

    const VerseBook book = PersonsVerseBook();
    ReportText t;
    t << "　　" << kElementChars[natal_.soundElements[0]] << "部" << (in_.request.male ? "男命" : "女命") << "\r\n　　";
    t << NatalVerse(book, "命数一", natal_.verseNumbers[0]) << "(顺数)\r\n　　";
    t << NatalVerse(book, "命数二", natal_.verseNumbers[1]) << "(逆数)\r\n";
    // A 95-dash rule closes the section.
    t << std::string(95, '-');
    w.addParagraph(t.str());
}

void MTovexPan::WriteLuckSection()
{
    ReportWriter& w = *report_;
    const auto& b = natal_;
    const TextCorpus& corpus = Corpus();
    const VerseBook book = PersonsVerseBook();
    const int y0 = b.ganzhiYear - 1; // the calendar year of age a is y0 + a

    for (int n = 1; n <= kPeriodCount; ++n) {
        const LuckPeriodRecord& p = b.periods[n];
        // Periods 1..6 come from the former natal hexagram and 7..12 from the later one. h is the
        // natal hexagram, used for the quoted line, while p.hexagram is the changed hexagram, used
        // for the verse.
        const bool former = n <= 6;
        const int h = (former ? b.former : b.later).index;
        const int u = p.line;

        w.setColor(kBlue);
        w.setStyle(true);
        w.setSize(SmallSize());
        ReportText heading;
        heading << "第" << MYiDateEx::ChineseNumber(n) << "运，管" << ToUserYear(y0 + p.firstAge) << "年("
                << p.firstAge << "岁)至" << ToUserYear(y0 + p.lastAge) << "年(" << p.lastAge << "岁)";
        w.addParagraph(heading.str());

        ReportText period;
        period << "　" << kHexagramFullNames[h] << " " << LineName(u, p.yang != 0);
        period << " 变出：" << kHexagramFullNames[p.hexagram] << "(" << kTrigramNames[p.palace] << "宫)\r\n";
        // The judgement verse belongs to the changed hexagram of the period, not to the natal one.
        period << LineQuote(h, u, p.yang != 0) << "\r\n\r\n断曰：" << corpus.text(HexagramVerseId(p.hexagram))
               << "\r\n";
        w.addParagraph(period.str());

        for (int a = p.firstAge; a <= p.lastAge; ++a) {
            const FlowYearRecord& y = b.years[a];
            w.setColor(kRed);
            w.setSize(SmallSize());
            ReportText yearHeading;
            yearHeading << "【" << a << "岁流年，" << ToUserYear(y0 + a) << "年" << PillarName(y.pillar) << "】"
                        << kHexagramFullNames[y.hexagram] << "(" << kTrigramNames[y.palace] << "宫)"
                        << (former ? "" : "\r\n");
            w.addParagraph(yearHeading.str());

            ReportText year;
            // The quote and the verse both use the year hexagram and the line the year rule moved.
            year << LineQuote(y.hexagram, y.line, y.yang != 0) << "\r\n\r\n断曰："
                 << corpus.text(LineVerseId(y.hexagram, y.line));
            // Years before the start of luck have kNoLuckPillar, so they get no verse numbers.
            if (y.luckPillar != kNoLuckPillar) {
                // The verse numbers come from the year pillar, the decade's luck pillar and the
                // first sound element, and they are read from the same book as the natal verses.
                const VerseNumbers v = tovex::ComputeVerseNumbers(y.pillar, y.luckPillar, b.soundElements[0]);
                year << "\r\n\r\n(" << PillarName(y.luckPillar) << "运-" << PillarName(y.pillar)
                     << "年)：" << VersePairText(book, v.shun, v.ni) << "\r\n";
            }
            w.addParagraph(year.str());
        }
    }
}

} // namespace tovex
