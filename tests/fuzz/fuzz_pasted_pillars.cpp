// Pasted pillars: any text gives a defined answer without crash or hang; a
// recognised text gives stems and branches in the range the reading allows,
// an unrecognised one leaves every value unknown.
#include "input/PastedPillars.h"
#include "platform/TextEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(std::string_view text)
{
    tovex::PillarChars got;
    got.stems[0] = 3;
    if (!tovex::ParsePastedPillars(text, got)) {
        if (!(got == tovex::PillarChars{}))
            std::abort();
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (got.stems[i] < -1 || got.stems[i] > 9 || got.branches[i] < -9 || got.branches[i] > 11)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    check(tovex::gbkToUtf8(bytes));
    return 0;
}
