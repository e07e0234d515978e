// Comparison of the solar-term and new-moon instants with an independent
// ephemeris. The events come from tests/reference/sun_moon_events.js, run by
// tests/scripts/ephemeris_reference.sh, which names the file in the variable
// TOVEX_REFERENCE_EVENTS; without it these tests are skipped.
#include "calendar/InverseSolutions.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"
#include "calendar/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tovex {
namespace {

struct Event {
    bool isTerm;
    int year;  // terms: astronomical year
    int index; // terms: 0 = 小寒 ...; new moons: lunations from 2000-01-06
    double jd; // Beijing civil Julian day
};

std::vector<Event> loadEvents()
{
    std::vector<Event> events;
    const char* path = std::getenv("TOVEX_REFERENCE_EVENTS");
    if (!path)
        return events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind;
        Event e{};
        s >> kind;
        e.isTerm = kind == "term";
        if (e.isTerm)
            s >> e.year >> e.index >> e.jd;
        else
            s >> e.index >> e.jd;
        if (s)
            events.push_back(e);
    }
    return events;
}

class ReferenceEphemeris : public ::testing::Test {
protected:
    static void SetUpTestSuite() { events_ = loadEvents(); }
    void SetUp() override
    {
        if (events_.empty())
            GTEST_SKIP() << "TOVEX_REFERENCE_EVENTS names no file of reference events";
    }
    static std::vector<Event> events_;
};
std::vector<Event> ReferenceEphemeris::events_;

double termInstant(const Event& e)
{
    return MYiDateEx::TermInstant(e.year, 15 * e.index - 75);
}

double newMoonInstant(const Event& e)
{
    return TTCenturiesToBeijingJd(ElongationToTime(kTwoPi * e.index));
}

// Every instant lies within a minute of the reference.
TEST_F(ReferenceEphemeris, InstantsWithinAMinute)
{
    double worst[2] = {0, 0};
    int counts[2] = {0, 0};
    for (const Event& e : events_) {
        double ours = e.isTerm ? termInstant(e) : newMoonInstant(e);
        double diffSeconds = (ours - e.jd) * 86400;
        EXPECT_LT(std::abs(diffSeconds), 60) << (e.isTerm ? "term " : "new moon ") << e.year << " " << e.index
                                             << " at JD " << std::fixed << e.jd;
        worst[e.isTerm] = std::max(worst[e.isTerm], std::abs(diffSeconds));
        ++counts[e.isTerm];
    }
    std::printf("%d solar terms: largest difference %.1f s\n", counts[1], worst[1]);
    std::printf("%d new moons: largest difference %.1f s\n", counts[0], worst[0]);
    RecordProperty("termMaxSeconds", std::to_string(worst[1]));
    RecordProperty("newMoonMaxSeconds", std::to_string(worst[0]));
}

// From 1960 on the days of the lunar calendar come from modern theory and
// fall on the reference's days.
TEST_F(ReferenceEphemeris, ModernDaysMatch)
{
    const MCalendarBase base;
    const double modernFrom = 2436935; // 1960-01-01
    int compared = 0;
    for (const Event& e : events_) {
        if (e.jd < modernFrom + 1)
            continue;
        double days = e.jd - kJ2000;
        auto kind = e.isTerm ? MCalendarBase::EventKind::Term : MCalendarBase::EventKind::NewMoon;
        EXPECT_EQ(base.Calc(days, kind), DayNumber(days))
            << (e.isTerm ? "term " : "new moon ") << e.year << " " << e.index << " at JD " << std::fixed << e.jd;
        ++compared;
    }
    std::printf("%d days compared from 1960 on\n", compared);
}

} // namespace
} // namespace tovex
