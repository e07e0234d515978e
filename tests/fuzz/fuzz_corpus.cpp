// Feeds arbitrary bytes to the text corpus reader, as a user's dat/corpus.txt
// might hold them: it must never crash, hang or keep invalid UTF-8.
#include "chart/Corpus.h"
#include "platform/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tovex::TextCorpus corpus;
    corpus.addText(tovex::textFileToUtf8(bytes), "fuzz");
    for (const auto& [id, text] : corpus.entries())
        if (id < 0 || id > tovex::kMaxCorpusId || !tovex::isValidUtf8(text))
            std::abort();
    for (const tovex::CorpusProblem& problem : corpus.problems())
        if (problem.line < 1 || !tovex::isValidUtf8(tovex::DescribeProblem(problem)))
            std::abort();
    return 0;
}
