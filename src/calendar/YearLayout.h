#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace tovex {

// The months of one lunar year structure, from the winter solstice that opens
// it to the next one. All days are day numbers (2000-01-01 = 0).
struct TYearLayout {
    // [0] the opening winter solstice, [i] the term 15.2 i days later (even i
    // are the qi terms 冬至, 大寒, 雨水 ...), [24] the next winter solstice;
    // [25] and [26] the terms about 15.2 and 30.4 days before [0].
    std::array<int, 27> Terms{};
    // First days of 15 consecutive months, [0] the new moon on or before Terms[0].
    std::array<int, 15> NewMoons{};
    std::array<int, 14> MonthDays{}; // length of month i: 29 or 30
    std::array<int, 14> MonthNo{};   // number of month i: 1 ... 12, 13 for an ancient extra month
    int LeapIndex = 0;               // index 1 ... 13 of the leap month, 0 for none

    friend bool operator==(const TYearLayout&, const TYearLayout&) = default;
};

// Layouts computed by the engine (for years outside the year table, or for
// every year when a calendar object is told to compute them), keyed by the
// year index n of CalcYear and whether the day lies before that year's
// solstice (the estimate then being 365.2422 days earlier), which together fix
// the estimate and so the layout. Direct-mapped by year in 512 slots, so that
// conversions anywhere within 256 consecutive years never evict each other.
class YearLayoutCache {
public:
    // The cached layout of the key, or null.
    const TYearLayout* find(std::int32_t yearIndex, bool beforeSolstice) const;
    // A slot for the key, for the caller to fill.
    TYearLayout& insert(std::int32_t yearIndex, bool beforeSolstice);

    // The day of the term at the estimate of year index n, when cached.
    bool solstice(std::int32_t yearIndex, int& day) const;
    void setSolstice(std::int32_t yearIndex, int day);

private:
    struct Slot {
        std::int32_t yearIndex = 0;
        bool beforeSolstice = false;
        bool used = false;
        TYearLayout layout;
    };
    struct SolsticeSlot {
        std::int32_t yearIndex = 0;
        bool used = false;
        int day = 0;
    };
    static constexpr std::size_t kYears = 256; // a power of two; the slots take about 150 KB
    std::vector<Slot> slots_;                 // allocated on first use
    std::vector<SolsticeSlot> solstices_;

    static std::size_t slotOf(std::int32_t yearIndex, bool beforeSolstice);
};

} // namespace tovex
