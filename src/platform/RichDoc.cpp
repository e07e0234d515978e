/*
 * Normalises incoming text and keeps the run and paragraph model consistent. cleanText cleans
 * every piece of text once. addText merges the cleaned text into runs, and fromPlainText splits
 * cleaned text into paragraphs. plainText, textLength and find work over the joined text, where
 * paragraphs meet at a single '\n'. Positions are code points, so find converts between byte
 * offsets and code points with nextCodePoint and codePointCount.
 */
#include "platform/RichDoc.h"

#include "platform/TextEncoding.h"

namespace tovex {

namespace {

// The text as a paragraph holds it: valid UTF-8, "\r\n" and lone "\r" as "\n",
// control characters other than tab and line break dropped.
std::string cleanText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Sanitising first means the byte loop only sees valid UTF-8, whose multibyte bytes are all
    // 0x80 or above and so pass the control-character test unchanged.
    const std::string valid = sanitizeUtf8(text);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < valid.size() && valid[i + 1] == '\n')
                ++i;
        } else if (c == '\n' || c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
            // DEL is above 0x20, so it needs its own check to be dropped with the other control
            // characters.
            if (c != 0x7F)
                out += c;
        }
    }
    return out;
}

} // namespace

void Paragraph::addText(std::string_view text, const CharFormat& format)
{
    std::string clean = cleanText(text);
    if (clean.empty())
        return;
    // Merging keeps adjacent runs of equal format as one run, so a paragraph built from several
    // addText calls compares equal to one built in a single call.
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += clean;
    else
        runs.push_back({std::move(clean), format});
}

std::string Paragraph::plainText() const
{
    std::string text;
    for (const Run& run : runs)
        text += run.text;
    return text;
}

RichDoc RichDoc::fromPlainText(std::string_view text, const CharFormat& format)
{
    RichDoc doc;
    const std::string clean = cleanText(text);
    std::size_t start = 0;
    // Every '\n' starts a new paragraph: "a\nb\n" gives "a", "b" and an empty last paragraph, and
    // an empty text gives one empty paragraph, which is removed below.
    while (true) {
        const std::size_t end = clean.find('\n', start);
        Paragraph p;
        p.addText(std::string_view(clean).substr(start, end == std::string::npos ? std::string::npos : end - start),
                  format);
        doc.paragraphs.push_back(std::move(p));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (doc.paragraphs.size() == 1 && doc.paragraphs[0].runs.empty())
        doc.paragraphs.clear(); // an empty text is an empty document
    return doc;
}

std::string RichDoc::plainText() const
{
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += paragraphs[i].plainText();
    }
    return text;
}

std::size_t RichDoc::textLength() const
{
    // Each paragraph separator is one code point: paragraphs "ab" and "c" give 1 + 2 + 1 = 4, the
    // length of "ab\nc".
    std::size_t n = paragraphs.empty() ? 0 : paragraphs.size() - 1;
    for (const Paragraph& p : paragraphs)
        for (const Run& run : p.runs)
            n += codePointCount(run.text);
    return n;
}

std::ptrdiff_t RichDoc::find(std::string_view needle, std::size_t from) const
{
    const std::string text = plainText();
    std::size_t byte = 0;
    for (std::size_t n = 0; n < from && byte < text.size(); ++n)
        nextCodePoint(text, byte);
    // A position at or past the end finds nothing (-1), except an empty needle, which matches at
    // the end.
    if (byte >= text.size() && !(needle.empty() && byte == text.size()))
        return -1;
    const std::size_t at = text.find(needle, byte);
    if (at == std::string::npos)
        return -1;
    return static_cast<std::ptrdiff_t>(codePointCount(std::string_view(text).substr(0, at)));
}

} // namespace tovex
