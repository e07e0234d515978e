#pragma once
#include "chart/ChartRequest.h"
#include "platform/IniFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovex {

// An absent number in a parsed record: a date field, the province or the city.
inline constexpr std::int16_t NoValue = -30000;

// Reads the data of a chart request out of free text such as a biography or
// a forum post: a name, a birth date and time (Arabic, full-width or Chinese
// numerals, a sexagenary or a Republic-era year), the calendar, the sex and a
// birthplace, in any order and with any separators. Each recognised piece is
// cut out of a working copy of the text and replaced by one blank, so that
// later steps cannot read it again and separators stay in place.
//
// The parser never fails: what it cannot read stays absent. One object serves
// one parse at a time.
class MFuzzyInput {
public:
    // Place names from dat/address.ini of the data folder; sexagenary years
    // are counted back from the current year of the local clock.
    MFuzzyInput();
    // Place names from the given file (one section per full province name,
    // its keys the place names in order); currentYear is the year taken as
    // "this year" for sexagenary years.
    MFuzzyInput(std::filesystem::path addressFile, int currentYear);

    // Reads the text (UTF-8; invalid bytes count as characters that match
    // nothing) and returns the summary shown to the user for confirmation,
    // empty when nothing usable was found. Callers append one blank to the
    // text, so that its end counts as a separator.
    //
    // The result afterwards holds: name (at most 20 bytes of GBK width, or
    // empty); the date with the year as users read it (negative = BC, no year
    // 0), each of year, month, day, hour and minute NoValue when absent; the
    // lunar flag (a lunar marker, or a Chinese-written year, month or day, or
    // a sexagenary year); leap 0; male 1 unless the text says otherwise;
    // province 0 … 33 of the province list and city the 0-based position of
    // the matched name among the keys of that province in the address file,
    // each NoValue when absent; longitude and latitude 0; the place name, the
    // matched province text followed by the matched city text.
    std::string Parse(std::string_view text);

    const ChartRequest& Result() const { return result_; }
    // The address-file key that gave the city, empty without a city.
    const std::string& CityKey() const { return cityKey_; }

private:
    enum class Field { Year, Month, Day, Hour, Minute };

    void readCalendar();
    std::int16_t readField(Field field, std::size_t& p);
    // The last run of Arabic number characters met while reading one field,
    // [from, to), so that runs joined by minus signs are walked once.
    struct ArabicRun {
        std::size_t from = 0, to = 0;
    };
    std::size_t numberStart(std::size_t p, std::size_t unitAt, ArabicRun& last) const;
    long long readNumber(Field field, std::u32string_view number);
    long long readYearWords(std::u32string_view number);
    long long applyRepublic(long long year) const;
    void readPlace();
    void readCity(std::size_t province);
    void readName();
    void readSex();
    std::string summary() const;
    void cut(std::size_t at, std::size_t count);

    IniFile address_; // read again whenever the file changes on disk
    int currentYear_;
    std::u32string text_;  // the working text, in simplified characters
    std::u32string typed_; // the text as typed, cut in step with text_
    ChartRequest result_;
    std::string cityKey_;
};

} // namespace tovex
