/*
 * Packs a year layout into a few bit fields and unpacks it again. Term intervals take 3 bits each
 * as offsets from 12 days, 21 to a 64-bit word. The 26 steps fill word 0 and bits 0 to 14 of word
 * 1. Month lengths take 2 bits each as offsets from 28, from bit 16 of word 1. Month numbers take
 * 4 bits each. Unpacking rebuilds every day from the stored solstice by adding these steps.
 */
#include "calendar/YearTable.h"

namespace tovex {

namespace {

constexpr int kShortestTermStep = 12;
constexpr int kShortestMonth = 28;
constexpr int kStepsPerWord = 21;
constexpr int kMonthLengthBit = 16; // in word 1, after the last five steps

// Stores value - base in the bits at bit of word, when it fits in width bits.
bool put(int value, int base, int width, std::uint64_t& word, int bit)
{
    // Only differences of 0 to 2^width - 1 fit. With width 3 a term step of 12 to 19 days fits; 20
    // does not.
    const int v = value - base;
    if (v < 0 || v >= (1 << width))
        return false;
    word |= static_cast<std::uint64_t>(v) << bit;
    return true;
}

int get(std::uint64_t word, int base, int width, int bit)
{
    // The mask keeps width bits. Width 2 gives mask 3, so a stored 2 at base 28 reads back as a
    // 30-day month.
    return base + static_cast<int>((word >> bit) & ((1u << width) - 1));
}

bool putStep(int step, int k, TPackedYearLayout& p)
{
    // Step k goes to word k / 21 at bit 3 * (k % 21). Step 22 lands in word 1 at bit 3. Step 25
    // lands at bit 12 and ends at bit 14, below the month lengths at bit 16.
    return put(step, kShortestTermStep, 3, p.steps[k / kStepsPerWord], 3 * (k % kStepsPerWord));
}

int getStep(const TPackedYearLayout& p, int k)
{
    return get(p.steps[k / kStepsPerWord], kShortestTermStep, 3, 3 * (k % kStepsPerWord));
}

} // namespace

bool PackYearLayout(const TYearLayout& y, TPackedYearLayout& out)
{
    TPackedYearLayout p{};
    bool fits = true;
    // Once fits is false, the && stops any further put.
    for (int k = 0; k < 24; ++k)
        fits = fits && putStep(y.Terms[k + 1] - y.Terms[k], k, p);
    fits = fits && putStep(y.Terms[0] - y.Terms[25], 24, p);
    fits = fits && putStep(y.Terms[25] - y.Terms[26], 25, p);
    for (int i = 0; i < 14; ++i) {
        // Unpacking rebuilds new moons from month lengths, so lengths that disagree with the new
        // moons are refused.
        fits = fits && y.NewMoons[i + 1] - y.NewMoons[i] == y.MonthDays[i]
               && put(y.MonthDays[i], kShortestMonth, 2, p.steps[1], kMonthLengthBit + 2 * i)
               && put(y.MonthNo[i], 0, 4, p.monthNumbers, 4 * i);
    }
    const int back = y.Terms[0] - y.NewMoons[0];
    // The first new moon is stored as a byte counted back from the solstice, so it must be 0 to
    // 255 days earlier.
    fits = fits && back >= 0 && back <= 255 && y.LeapIndex >= 0 && y.LeapIndex <= 13;
    p.solstice = y.Terms[0];
    p.firstMonthBack = static_cast<std::uint8_t>(back);
    p.leapIndex = static_cast<std::uint8_t>(y.LeapIndex);
    // On any failure out is left untouched.
    if (fits)
        out = p;
    return fits;
}

void UnpackYearLayout(const TPackedYearLayout& p, TYearLayout& out)
{
    out.Terms[0] = p.solstice;
    for (int k = 0; k < 24; ++k)
        out.Terms[k + 1] = out.Terms[k] + getStep(p, k);
    // Terms 25 and 26 lie before the solstice, so their steps are subtracted.
    out.Terms[25] = out.Terms[0] - getStep(p, 24);
    out.Terms[26] = out.Terms[25] - getStep(p, 25);
    out.NewMoons[0] = p.solstice - p.firstMonthBack;
    for (int i = 0; i < 14; ++i) {
        out.MonthDays[i] = get(p.steps[1], kShortestMonth, 2, kMonthLengthBit + 2 * i);
        out.NewMoons[i + 1] = out.NewMoons[i] + out.MonthDays[i];
        out.MonthNo[i] = get(p.monthNumbers, 0, 4, 4 * i);
    }
    out.LeapIndex = p.leapIndex;
}

} // namespace tovex
