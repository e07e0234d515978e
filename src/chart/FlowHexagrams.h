#pragma once
#include <array>

// The month, day and hour hexagrams of a flow moment, derived from the year
// hexagram of the person's age by flipping one line at a time. Line
// positions count 0..5 from the bottom.
namespace tovex {

struct FlowStep {
    int hexagram = 0; // 0..63
    int line = 0;     // the line flipped last (the moving line)
    int palace = 0;   // trigram index of the palace
};

// The hexagram of `hexagram` with the line at `position` flipped.
FlowStep FlipStep(int hexagram, int position);

// Twelve hexagrams from a hexagram and its line, numbered 1..12 (index 0
// unused): number 1 flips line + 1; every odd number after it flips the line
// after that of the number two before; every even number flips the line three
// above that of the number just before.
std::array<FlowStep, 13> TwelveSteps(int hexagram, int line);

// Flow month number 1..12 of a month branch (寅 = 1 … 亥 = 10, 子 = 11, 丑 = 12).
int FlowMonthOfBranch(int branch);

// The day hexagram from the month hexagram and the day count n since the jie:
// rule 0 (六日一变) flips the line n div 6 above the month line and keeps
// n mod 6 as the day line; rule 1 (五日一变) flips (n mod 5) + 1 lines in turn
// starting above line (n div 5) mod 6.
FlowStep DayStep(const FlowStep& month, int n, int rule);

// The hour hexagram from the day hexagram and the hour branch B (子 = 1 …
// 亥 = 12): rule 0 (按阴阳时区分) flips B lines upward from the day line for
// 子 … 巳, and B − 6 lines downward for 午 … 亥; rule 1 (同流年流月法) takes
// hour B of the twelve steps of the day hexagram.
FlowStep HourStep(const FlowStep& day, int hourBranch, int rule);

} // namespace tovex
