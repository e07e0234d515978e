// Viewing a case whose comment file is huge (offscreen platform): the time
// from the start of reading the file until the comment pane has laid out
// what it shows, for a comment of 10^6 paragraphs and for one line of 1 MB
// (goal: the window answers within 1 s, whatever the size of the file).
#include "OffscreenApp.h"
#include "cases/ui/CommentPane.h"

#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using namespace tovex;
using namespace tovex::bench;

std::filesystem::path commentFile(const char* name, const std::function<void(std::ofstream&)>& body)
{
    const auto file = std::filesystem::temp_directory_path() /
                      ("tovex-bench-" + std::to_string(::getpid()) + "-" + name + ".rtf");
    std::ofstream out(file, std::ios::binary);
    out << "{\\rtf1\\ansi\\ansicpg936 ";
    body(out);
    out << "}";
    return file;
}

void showComment(benchmark::State& state, const std::filesystem::path& file)
{
    OffscreenApp();
    QTextEdit pane;
    pane.resize(600, 120);
    pane.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const ShownComment shown = ShowComment(pane, file, {});
        QCoreApplication::processEvents(); // the layout of what is shown
        benchmark::DoNotOptimize(shown);
        pane.clear();
        QCoreApplication::processEvents();
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    std::filesystem::remove(file);
}

void BM_CommentOfAMillionParagraphs(benchmark::State& state)
{
    showComment(state, commentFile("paragraphs", [](std::ofstream& out) {
                    for (int i = 0; i < 1000000; ++i)
                        out << "\\'c6\\'c0\\'d3\\'ef " << i << "\\par\n";
                }));
}
BENCHMARK(BM_CommentOfAMillionParagraphs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CommentOfOneLongLine(benchmark::State& state)
{
    showComment(state, commentFile("line", [](std::ofstream& out) {
                    for (int i = 0; i < (1 << 20) / 8; ++i)
                        out << "\\'c6\\'c0";
                }));
}
BENCHMARK(BM_CommentOfOneLongLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
