// Hot paths of the input readers: the pillar search (two solar terms per
// sixty-year cycle) and the free-text reader on a typical and a long text.
#include "calendar/MYiDateEx.h"
#include "input/FuzzyInput.h"
#include "input/PillarSearch.h"
#include "platform/AppDir.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace tovex;

std::array<int, 4> jiaChenPillars()
{
    std::array<int, 4> pillars{};
    std::string message;
    MakeSearchPillars({0, 4, 2, 4, 10, 8}, pillars, message); // 甲辰 丙寅 戊戌 庚申
    return pillars;
}

// One search from 1800: finds 1904-03-05 in the third cycle.
void BM_SearchFirstDate(benchmark::State& state)
{
    MYiDateEx cal;
    const auto pillars = jiaChenPillars();
    TDateTimeRec found;
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchPillarDate(cal, pillars, 1800, found));
}
BENCHMARK(BM_SearchFirstDate)->Unit(benchmark::kMicrosecond);

// Every date of the pillars from -4712 to 9999, search after search: the
// cost of walking all cycles, an upper bound for any one search.
void BM_SearchAllCycles(benchmark::State& state)
{
    MYiDateEx cal;
    const auto pillars = jiaChenPillars();
    for (auto _ : state) {
        int found = 0;
        TDateTimeRec date;
        for (int year = kMinYear; SearchPillarDate(cal, pillars, year, date); year = NextSearchYear(date))
            ++found;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchAllCycles)->Unit(benchmark::kMillisecond);

class PlaceFolder {
public:
    PlaceFolder() : dir_(fs::temp_directory_path() / ("tovex-bench-input-" + std::to_string(::getpid())))
    {
        std::string error;
        AppDir::prepare(dir_, error);
    }
    ~PlaceFolder() { fs::remove_all(dir_); }
    fs::path addressFile() const { return dir_ / "dat" / "address.ini"; }

private:
    fs::path dir_;
};

// A typical pasted line; the province's place names are read from the file.
void BM_ParseTypicalText(benchmark::State& state)
{
    const PlaceFolder folder;
    MFuzzyInput parser(folder.addressFile(), 2025);
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Parse("求测：女命，阴历1988年腊月廿三日酉时生，出生地四川成都，谢谢老师 "));
}
BENCHMARK(BM_ParseTypicalText)->Unit(benchmark::kMicrosecond);

// 64 KB of numbers and separators without a single valid date field.
void BM_ParseLongText(benchmark::State& state)
{
    const PlaceFolder folder;
    MFuzzyInput parser(folder.addressFile(), 2025);
    std::string text;
    while (text.size() < 65536)
        text += "x-0年-13月，";
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Parse(text + " "));
}
BENCHMARK(BM_ParseLongText)->Unit(benchmark::kMillisecond);

} // namespace
