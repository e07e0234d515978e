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
};

// Year layouts already computed, keyed by the winter-solstice estimate that
// opens them (days from J2000) and direct-mapped by its year, in a fixed
// number of slots. A layout is a function of that estimate alone (the
// correction strings being fixed), so a cached one is identical to a
// recomputed one.
class YearLayoutCache {
public:
    // Makes the cached layout of the estimate current; false when it is not cached.
    bool select(double estimate);
    // Makes a slot for the estimate current and returns its layout for the caller to fill.
    TYearLayout& insert(double estimate);
    const TYearLayout& current() const;

    // The day of the term at the estimate of year index n, when cached.
    bool solstice(std::int32_t year, int& day) const;
    void setSolstice(std::int32_t year, int day);

private:
    struct Slot {
        double estimate = 0;
        bool used = false;
        TYearLayout layout;
    };
    struct SolsticeSlot {
        std::int32_t year = 0;
        bool used = false;
        int day = 0;
    };
    static constexpr std::size_t kSlots = 128; // a power of two: 128 years, about 40 KB
    std::vector<Slot> slots_;                 // allocated on first use
    std::vector<SolsticeSlot> solstices_;
    std::size_t current_ = kSlots;            // kSlots: none yet

    static std::size_t slotOf(double estimate);
};

} // namespace tovex
