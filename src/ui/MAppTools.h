#pragma once
#include <string>

namespace tovex::MAppSpace {

// The place a user typed in for a birthplace outside the city lists (the
// province entry 未知地): a name and its coordinates in degrees, east and north
// positive. Loaded from the saved common place at start-up and replaced when
// the custom place dialog ends with OK.
struct CustomPlace {
    std::string name = "未知地"; // UTF-8, at most 151 bytes of GBK width
    float longitude = 120;
    float latitude = 30;
};

// Program-wide tools of the desktop program; one instance lives for the whole run.
class MAppTools {
public:
    CustomPlace& customPlace() { return place_; }
    const CustomPlace& customPlace() const { return place_; }

private:
    CustomPlace place_;
};

} // namespace tovex::MAppSpace
