#include "platform/RichDocScript.h"

#include "platform/ScriptConverter.h"

#include <span>

namespace tovex {

namespace {

// Between the runs while they are converted together: a control character
// no run holds, which ends every word of the dictionaries.
constexpr char kRunSeparator = '\x1F';

template <typename Paragraphs>
void convertRuns(Paragraphs& paragraphs, Script script)
{
    std::string joined;
    for (const Paragraph& p : paragraphs)
        for (const Run& run : p.runs) {
            joined += run.text;
            joined += kRunSeparator;
        }
    const std::string converted = tovex::toScript(joined, script);
    std::size_t pos = 0;
    for (Paragraph& p : paragraphs)
        for (Run& run : p.runs) {
            const std::size_t end = converted.find(kRunSeparator, pos);
            if (end == std::string::npos)
                return; // cannot happen: the converter keeps control characters
            run.text.assign(converted, pos, end - pos);
            pos = end + 1;
        }
}

} // namespace

RichDoc toScript(const RichDoc& doc, Script script)
{
    RichDoc out = doc;
    if (script != Script::Hans)
        convertRuns(out.paragraphs, script);
    return out;
}

Paragraph toScript(const Paragraph& paragraph, Script script)
{
    Paragraph out = paragraph;
    if (script != Script::Hans) {
        Paragraph* one = &out;
        std::span<Paragraph> single(one, 1);
        convertRuns(single, script);
    }
    return out;
}

} // namespace tovex
