#pragma once
#include "calendar/DateTime.h"
#include "calendar/MYiDateEx.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovex {

struct CanvasImage;

// What a caller asks the six-line chart for.
struct SixLineRequest {
    std::string name;     // person's name ("某人" from both callers)
    std::string question; // "求测某事！" from the Book of Changes viewer
    std::string method;   // how the hexagram was cast ("卦名起卦", "时间起卦")
    TDateTimeRec moment;  // Beijing time, or a lunar date when `lunar` is 1
    // Primary line string, top line first; a moving line is '3' (yang) or '4' (yin).
    std::string primary;
    // The primary with every moving line flipped; when empty it is derived.
    std::string changed;
    std::uint8_t lunar = 0;
    std::uint8_t leap = 0;   // leap-month flag of a lunar moment
    std::uint8_t output = 1; // kOutputDraw: draw after casting; kOutputCompute: compute only

    static constexpr std::uint8_t kOutputCompute = 1;
    static constexpr std::uint8_t kOutputDraw = 2;
};

// One hexagram of a cast, with what every line carries. Arrays by line
// position, 0 = bottom.
struct SixLineHexagram {
    std::string lines;         // '1' / '2', top line first
    int index = 0;             // 0..63
    int palace = 0;            // trigram index
    int generationNumber = 1;  // 1..8 (7 游魂, 8 归魂)
    int shiPosition = 0;       // 世
    int yingPosition = 0;      // 应
    int palaceElement = 0;     // element 0..4 of the palace
    std::array<int, 6> branches{};
    std::array<int, 6> stems{};
    std::array<int, 6> relations{}; // seen from the primary palace's element
};

// A hidden spirit (伏神) of the primary hexagram.
struct SixLineHiddenSpirit {
    int lineNumber = 0; // 1..6 counted from the top
    int branch = 0;
    int relation = 0;
};

// The six-line (纳甲) chart: a cast hexagram with its moving lines, the
// hexagram they change into, the attached stems and branches, the relations
// from the palace, 世 and 应 and the hidden spirits, at a moment whose pillars
// it also gives. Each caller owns its own instance. Failures are results:
// Cast returns false and Message() says why.
class MLiuYaoSearchExt {
public:
    // The message of a request year outside the supported range.
    static constexpr const char* kYearRangeMessage = "年份在-4713到9999之间";
    static constexpr const char* kConvertedYearRangeMessage = "时间越界，年份在-4713到9999之间";
    // A line string that is not six characters '1' … '4', or a changed string
    // that does not follow from the primary one.
    static constexpr const char* kBadLinesMessage = "卦爻不正确";

    // The drawing target (not owned); null draws nothing.
    void SetImage(CanvasImage* image);

    // Computes the chart of the request, and draws it for kOutputDraw.
    bool Cast(const SixLineRequest& request);
    // The chart as text (after a successful Cast).
    std::string ChartText() const;
    // Lays the chart out on the attached image.
    void Draw();

    const std::string& Message() const { return message_; }

    // Results of the last successful cast.
    const SixLineRequest& Request() const { return request_; }
    const TDateTimeRec& ChartMoment() const { return chartMoment_; }
    const TDateTimeRec& ClockMoment() const { return clockMoment_; }
    double ClockJulianDay() const { return clockJd_; }
    const TDateTimeRec& LunarDate() const { return lunarDate_; }
    bool LunarLeap() const { return lunarLeap_; }
    // Year, month, day, hour and ten-minute (刻) pillar numbers.
    const std::array<int, 5>& Pillars() const { return pillars_; }
    double JieBeforeJd() const { return jieBeforeJd_; }
    double JieAfterJd() const { return jieAfterJd_; }
    const SixLineHexagram& Primary() const { return primary_; }
    const SixLineHexagram& Changed() const { return changed_; }
    int MovingCount() const { return movingCount_; }
    const std::vector<SixLineHiddenSpirit>& HiddenSpirits() const { return hidden_; }

    // The heading line of the chart (without the line breaks).
    std::string HeadingText() const;

private:
    bool Fail(const char* message);
    bool PrepareMoment();
    bool PrepareLines();
    void FillHexagram(const std::string& lines, SixLineHexagram& out, int relationElement) const;
    // The hidden spirit at a line number 1..6, or null.
    const SixLineHiddenSpirit* HiddenAt(int lineNumber) const;
    // "妻财甲子水": relation, stem, branch and its element.
    static std::string LineLabel(int relation, int stem, int branch);

    MYiDateEx cal_;
    CanvasImage* image_ = nullptr;
    std::string message_;
    SixLineRequest request_;

    TDateTimeRec chartMoment_;
    TDateTimeRec clockMoment_;
    double clockJd_ = 0;
    TDateTimeRec lunarDate_;
    bool lunarLeap_ = false;
    std::array<int, 5> pillars_{};
    double jieBeforeJd_ = 0;
    double jieAfterJd_ = 0;
    std::string primaryMarked_; // the primary with its moving marks
    SixLineHexagram primary_;
    SixLineHexagram changed_;
    int movingCount_ = 0;
    std::vector<SixLineHiddenSpirit> hidden_;
};

} // namespace tovex
