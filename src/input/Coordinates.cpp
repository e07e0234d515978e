/*
 * Converts birthplace coordinates between typed degree-and-minute texts, stored "D:M*D:M" values
 * and decimal degrees, and checks them against the longitude and latitude ranges. The anonymous
 * helpers do the shared reading: intOr reads integers leniently, startsNegative and signedDegrees
 * keep the sign of a zero degree, and separatorOf and splitAt cut the texts. ReadCoordValue passes
 * its result through ValidPlaceOrDefault, so an impossible stored value becomes the default place,
 * while MakeCoordValue refuses out-of-range typed texts with a message.
 */
#include "input/Coordinates.h"

#include "platform/IniFile.h"
#include "platform/TextParse.h"

#include <cmath>

namespace tovex {

namespace {

// The integer of a trimmed text, or def when it cannot be read.
int intOr(std::string_view text, int def)
{
    int value = def;
    parseInteger(trimBlanks(text), value);
    return value;
}

bool startsNegative(std::string_view text)
{
    return trimBlanks(text).starts_with('-');
}

// ±(|degrees| + minutes / 60) with the sign written in the degrees text, so
// that a negative zero degree keeps its sign; unreadable degrees count as 0.
double signedDegrees(std::string_view degText, int minutes)
{
    // The sign comes from the text, not from the integer, so "-116" with 30 minutes gives
    // magnitude 116.5 and result -116.5.
    const double magnitude = std::abs(static_cast<double>(intOr(degText, 0))) + minutes / 60.0;
    return startsNegative(degText) ? -magnitude : magnitude;
}

// Position of the separator of a degrees-and-minutes text, or npos.
std::size_t separatorOf(std::string_view text)
{
    for (char c : {' ', '.', ','}) {
        const std::size_t at = text.find(c);
        // Only the first occurrence of each character is looked at; when it stands at position 0
        // that character is dropped, so ".30" has no separator and is all degrees.
        if (at != std::string_view::npos && at > 0)
            return at;
    }
    return std::string_view::npos;
}

// Splits "A<sep>B" at the first sep; B is empty without one.
std::pair<std::string_view, std::string_view> splitAt(std::string_view text, char sep)
{
    const std::size_t at = text.find(sep);
    if (at == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

} // namespace

double DegreesFromText(std::string_view text)
{
    text = trimBlanks(text);
    const std::size_t sep = separatorOf(text);
    const std::string_view degText = text.substr(0, sep);
    // "116 30" splits at 3 into "116" and "30", giving 116.5; "120.75" takes 75 % 60 = 15 minutes,
    // giving 120.25.
    const std::string_view minText = sep == std::string_view::npos ? std::string_view() : text.substr(sep + 1);
    return signedDegrees(degText, intOr(minText, 0) % 60);
}

std::string TextFromDegrees(float degrees)
{
    if (!std::isfinite(degrees))
        return "0 0";
    const double magnitude = std::abs(static_cast<double>(degrees));
    const double whole = std::trunc(magnitude);
    // For 120.9999 the minutes are ceil(59.994 - 0.5) = 60, and the % 60 below drops that carry
    // without raising the degrees.
    const double minutes = std::ceil((magnitude - whole) * 60 - 0.5); // an exact half rounds down
    return std::string(degrees < 0 ? "-" : "") + std::to_string(static_cast<long long>(whole)) + " " +
           std::to_string(static_cast<int>(minutes) % 60);
}

CoordParts SplitCoordValue(std::string_view value)
{
    if (value.empty())
        value = kDefaultCoordValue;
    // "116:30*39:54" splits into "116", "30", "39", "54"; without a "*" both latitude texts are
    // empty.
    const auto [lon, lat] = splitAt(value, '*');
    const auto [lonDeg, lonMin] = splitAt(lon, ':');
    const auto [latDeg, latMin] = splitAt(lat, ':');
    return {std::string(lonDeg), std::string(lonMin), std::string(latDeg), std::string(latMin)};
}

bool IsValidLongitude(double degrees)
{
    return std::isfinite(degrees) && degrees > -180 && degrees < 180;
}

bool IsValidLatitude(double degrees)
{
    return std::isfinite(degrees) && degrees > -90 && degrees < 90;
}

GeoPoint ReadCoordValue(std::string_view value)
{
    const CoordParts parts = SplitCoordValue(value);
    // Unlike DegreesFromText, the minutes are not taken modulo 60 here, so "120:90" reads as
    // 121.5.
    return ValidPlaceOrDefault(signedDegrees(parts.lonDeg, intOr(parts.lonMin, 0)),
                               signedDegrees(parts.latDeg, intOr(parts.latMin, 0)));
}

GeoPoint ValidPlaceOrDefault(double lonDeg, double latDeg)
{
    if (!IsValidLongitude(lonDeg) || !IsValidLatitude(latDeg))
        return GeoPoint{};
    return GeoPoint{lonDeg, latDeg};
}

bool MakeCoordValue(const CoordParts& typed, std::string& value, std::string& error)
{
    // The defaults -300 and -1 lie outside the accepted ranges, so an unreadable text fails the
    // check.
    const int lonDeg = intOr(typed.lonDeg, -300);
    const int lonMin = intOr(typed.lonMin, -1);
    if (lonDeg < -179 || lonDeg > 179 || lonMin < 0 || lonMin > 59) {
        error = "经度在-180到180之间，分数在0-60之间";
        return false;
    }
    const int latDeg = intOr(typed.latDeg, -300);
    const int latMin = intOr(typed.latMin, -1);
    if (latDeg < -89 || latDeg > 89 || latMin < 0 || latMin > 59) {
        error = "纬度在-90到90之间，分数在0-60之间";
        return false;
    }
    // Typed "-0" with "30" stores "-0:30", which ReadCoordValue reads back as -0.5.
    const auto degText = [](std::string_view typedText, int deg) {
        return (deg == 0 && startsNegative(typedText) ? "-" : "") + std::to_string(deg);
    };
    value = degText(typed.lonDeg, lonDeg) + ":" + std::to_string(lonMin) + "*" + degText(typed.latDeg, latDeg) + ":" +
            std::to_string(latMin);
    return true;
}

std::vector<PlaceCoord> ProvincePlaces(const IniFile& dili, std::string_view province)
{
    std::vector<PlaceCoord> places;
    // Each value goes through ReadCoordValue, so an entry outside the ranges yields 120, 30.
    for (const auto& [name, value] : dili.sectionValues(province))
        places.push_back({name, ReadCoordValue(value)});
    return places;
}

} // namespace tovex
