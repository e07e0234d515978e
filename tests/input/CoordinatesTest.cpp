/*
 * Tests the reading and writing of coordinates: typed degree and minute text turns into degrees
 * and back, stored values of the form "lon:min*lat:min" are split and read, the editor checks four
 * typed parts before it writes such a value, and a province's places are read from a settings
 * section. Most tests run a table of cases and tag each failure with its input.
 */
#include "input/Coordinates.h"
#include "platform/IniFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tovex;

TEST(Coordinates, DegreesFromTypedText)
{
    struct Case {
        const char* text;
        double degrees;
    } cases[] = {
        {"116", 116.0},
        {"116 30", 116.5},
        {"116,30", 116.5},
        {"116.30", 116.5},        // "." separates minutes, it is no decimal point
        {"120.5", 120 + 5 / 60.0}, // 120° 5′, not 120.5°
        {"-116 30", -116.5},
        {"-0 30", -0.5},           // the sign of a zero degree is kept
        {"-0.30", -0.5},
        {"120 75", 120.25},        // minutes modulo 60
        {"116 x", 116.0},          // unreadable minutes count as 0
        {"abc 30", 0.5},           // unreadable degrees count as 0
        {"", 0.0},
        {"  116  30 ", 116.5},     // blanks around the text and its parts
        {".5", 0.0},               // a separator as first character does not count
        {"116 30,5", 116.0},       // the blank wins; "30,5" is no integer
        {"0x10 0", 16.0},          // integers read as typed fields are read
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DegreesFromText(c.text), c.degrees) << c.text;
}

TEST(Coordinates, TextFromDegrees)
{
    struct Case {
        float degrees;
        const char* text;
    } cases[] = {
        {116.5f, "116 30"}, {-116.5f, "-116 30"}, {120.0f, "120 0"},   {120.9999f, "120 0"}, // wraps, no carry
        {0.125f, "0 7"},    {0.375f, "0 22"},     {-0.25f, "-0 15"},   {39.9f, "39 54"},
        {NAN, "0 0"},
    };
    // The NAN row expects "0 0", so text for a value that is not a number still comes out as a
    // readable place.
    for (const Case& c : cases)
        EXPECT_EQ(TextFromDegrees(c.degrees), c.text) << c.degrees;
}

TEST(Coordinates, WholeMinutesSurviveTheDialogRoundTrip)
{
    // What the custom place dialog shows must read back as the same place,
    // west and south of the zero lines too.
    for (int minutes = -180 * 60 + 1; minutes < 180 * 60; minutes += 7) {
        // Dividing the minute count by 60 and narrowing to float loses precision; the 1e-6 bound
        // demands that the shown text still reads back to the whole minute, for example -10799
        // minutes giving about -179.983°.
        const float degrees = static_cast<float>(minutes / 60.0);
        EXPECT_NEAR(DegreesFromText(TextFromDegrees(degrees)), minutes / 60.0, 1e-6) << minutes;
    }
}

TEST(Coordinates, SplitAndReadStoredValues)
{
    EXPECT_EQ(SplitCoordValue("116:23*39:54"), (CoordParts{"116", "23", "39", "54"}));
    // An empty stored value splits into the default parts 120, 0, 30 and 0, while "116" alone
    // fills only the degrees of longitude.
    EXPECT_EQ(SplitCoordValue(""), (CoordParts{"120", "0", "30", "0"}));
    EXPECT_EQ(SplitCoordValue("116"), (CoordParts{"116", "", "", ""}));

    struct Case {
        const char* value;
        double lon, lat;
    } cases[] = {
        {"116:23*39:54", 116 + 23 / 60.0, 39.9},
        {"", 120.0, 30.0},
        {"-116:30*-0:30", -116.5, -0.5},
        {"116*39", 116.0, 39.0},
        {"junk", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // Worked case: "116:23*39:54" reads as 116 + 23/60 east and 39 + 54/60 = 39.9 north.
        const GeoPoint p = ReadCoordValue(c.value);
        EXPECT_DOUBLE_EQ(p.lonDeg, c.lon) << c.value;
        EXPECT_DOUBLE_EQ(p.latDeg, c.lat) << c.value;
    }
}

TEST(Coordinates, EditorChecksAndWritesValues)
{
    const std::string lonError = "经度在-180到180之间，分数在0-60之间";
    const std::string latError = "纬度在-90到90之间，分数在0-60之间";
    struct Case {
        CoordParts typed;
        const char* value; // nullptr: refused with error
        std::string error;
    } cases[] = {
        {{"116", "23", "39", "54"}, "116:23*39:54", ""},
        {{"-179", "0", "89", "0"}, "-179:0*89:0", ""},
        {{" 120 ", "59", "-89", "59"}, "120:59*-89:59", ""},
        {{"-0", "30", "-0", "15"}, "-0:30*-0:15", ""},
        {{"180", "0", "30", "0"}, nullptr, lonError},
        {{"-180", "0", "30", "0"}, nullptr, lonError},
        {{"120", "60", "30", "0"}, nullptr, lonError},
        {{"120", "-1", "30", "0"}, nullptr, lonError},
        {{"", "0", "30", "0"}, nullptr, lonError},
        {{"120", "", "30", "0"}, nullptr, lonError},
        {{"180", "0", "90", "0"}, nullptr, lonError}, // longitude is checked first
        {{"120", "0", "90", "0"}, nullptr, latError},
        {{"120", "0", "30", "60"}, nullptr, latError},
        {{"120", "0", "x", "0"}, nullptr, latError},
    };
    for (const Case& c : cases) {
        // The value starts as "unchanged" so that each refused case also proves the output is left
        // as it was.
        std::string value = "unchanged", error;
        const bool ok = MakeCoordValue(c.typed, value, error);
        if (c.value) {
            EXPECT_TRUE(ok) << c.value;
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_FALSE(ok) << c.typed.lonDeg << " " << c.typed.latDeg;
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(value, "unchanged");
        }
    }
    std::string value, error;
    // A degree of "-0" with 30 minutes must keep its sign through the written value, reading back
    // as -0.5.
    ASSERT_TRUE(MakeCoordValue({"-0", "30", "0", "0"}, value, error));
    EXPECT_DOUBLE_EQ(ReadCoordValue(value).lonDeg, -0.5);
}

TEST(Coordinates, ProvincePlacesReadsSectionInOrderWithDefaults)
{
    // The process id in the folder name keeps test runs in separate processes apart.
    const fs::path dir = fs::temp_directory_path() / ("tovex-coord-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "dili.ini";
    // Section "a" holds three keys, one with an empty value, and the lookup below asks for "A", so
    // the section name is matched regardless of case.
    std::ofstream(file, std::ios::binary) << "[a]\r\nz=1:30*2:0\r\nempty=\r\ny=100:0*20:15\r\n[b]\r\nq=5:0*6:0\r\n";
    IniFile dili(file);

    const std::vector<PlaceCoord> places = ProvincePlaces(dili, "A");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].name, "z");
    EXPECT_DOUBLE_EQ(places[0].point.lonDeg, 1.5);
    // The empty key keeps its place in the list, second as in the file, and gets the default
    // point.
    EXPECT_EQ(places[1].name, "empty"); // a city without a value is at 120°, 30°
    EXPECT_DOUBLE_EQ(places[1].point.lonDeg, 120.0);
    EXPECT_DOUBLE_EQ(places[1].point.latDeg, 30.0);
    EXPECT_DOUBLE_EQ(places[2].point.latDeg, 20.25);
    EXPECT_TRUE(ProvincePlaces(dili, "missing").empty());
    // A settings file that does not exist gives no places rather than defaults.
    EXPECT_TRUE(ProvincePlaces(IniFile(dir / "absent.ini"), "a").empty());
    fs::remove_all(dir);
}
