// Reads arbitrary bytes as RTF, writes the document back and reads that
// again: the reader must never crash, hang or grow without bound, the writer
// must produce ASCII, and a written document must read back unchanged.
#include "platform/DocExport.h"
#include "platform/Rtf.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    if (!tovex::looksLikeRtf(input))
        input.insert(0, "{\\rtf1 "); // most inputs should reach the parser
    tovex::RichDoc doc;
    std::string error;
    if (!tovex::readRtf(input, doc, error))
        std::abort();
    const std::string rtf = tovex::writeRtf(doc);
    for (unsigned char c : rtf)
        if (c >= 0x80)
            std::abort();
    tovex::RichDoc again;
    if (!tovex::readRtf(rtf, again, error) || !(again == doc))
        std::abort();
    (void)tovex::toHtml(doc);
    (void)doc.find("【1岁");
    return 0;
}
