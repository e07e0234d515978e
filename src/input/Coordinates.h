#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tovex {

class IniFile;

// Birthplace coordinates: the degree texts typed for the custom place and kept
// in the CommAddr section of dat/init.ini, and the "D:M*D:M" values of
// dat/dili.ini. Degrees are decimal, east and north positive.

// The value of a place in dat/dili.ini that has none: 120°0′ E, 30°0′ N.
inline constexpr std::string_view kDefaultCoordValue = "120:0*30:0";

// Reads a degrees-and-minutes text as typed for the custom place ("116 30",
// "116.30", "116,30", "116", "-116 30") into decimal degrees.
// The text is trimmed; the separator is the first blank, else the first ".",
// else the first "," (none of them counts as the first character); without
// one the whole text is the degrees and the minutes are 0. The degrees are
// the trimmed text before the separator read as an integer, the minutes the
// trimmed text after it, each 0 when unreadable, the minutes taken modulo 60.
// Value = ±(|degrees| + minutes / 60), negative when the degrees text starts
// with "-", so "-0 30" is -0.5. Note "120.5" is 120°5′, not 120.5°.
double DegreesFromText(std::string_view text);

// The text shown for a coordinate: "[-]D M", D the whole degrees of |x| and M
// the remaining minutes rounded (an exact half downwards) and taken modulo 60,
// so that 120.9999 shows as "120 0". A value that is not finite shows as "0 0".
std::string TextFromDegrees(float degrees);

// The four texts of a "D1:M1*D2:M2" value: longitude degrees and minutes
// before the "*", latitude degrees and minutes after it (empty where absent).
// An empty value reads as kDefaultCoordValue.
struct CoordParts {
    std::string lonDeg, lonMin, latDeg, latMin;
    friend bool operator==(const CoordParts&, const CoordParts&) = default;
};
CoordParts SplitCoordValue(std::string_view value);

// The rule of the place dialogs: a longitude strictly between -180 and 180
// degrees, a latitude strictly between -90 and 90; NaN and infinities fail.
bool IsValidLongitude(double degrees);
bool IsValidLatitude(double degrees);
inline constexpr const char* kLongitudeRangeMessage = "经度数据在-180到180之间！";
inline constexpr const char* kLatitudeRangeMessage = "纬度数据在-90到90之间！";

// A "D1:M1*D2:M2" value in decimal degrees, each half ±(|D| + M / 60) with
// the sign of its degrees text; unreadable parts count as 0. An empty value
// reads as kDefaultCoordValue, and so does a value outside the valid ranges
// (a hand-edited file), so that no chart is computed for an impossible place.
struct GeoPoint {
    double lonDeg = 120;
    double latDeg = 30;
};
GeoPoint ReadCoordValue(std::string_view value);

// A stored place as it may be used: the default place when either coordinate
// is impossible (a hand-edited or damaged settings file).
GeoPoint ValidPlaceOrDefault(double lonDeg, double latDeg);

// Checks four typed texts of the coordinate editor and makes the value to
// store ("%d:%d*%d:%d", with "-0" kept for a negative zero degree). Longitude
// degrees must be -179 … 179, latitude degrees -89 … 89, minutes 0 … 59; an
// unreadable number is out of range. False with the message to show otherwise.
bool MakeCoordValue(const CoordParts& typed, std::string& value, std::string& error);

// The places of one province of dat/dili.ini in file order, with their coordinates.
struct PlaceCoord {
    std::string name;
    GeoPoint point;
};
std::vector<PlaceCoord> ProvincePlaces(const IniFile& dili, std::string_view province);

} // namespace tovex
