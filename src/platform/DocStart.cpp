/*
 * Reads only the first part of a document file, bounded by DocLimits, so the cost stays flat for
 * large files. loadDocStart reads at most the byte limit and parses the bytes as RTF or as plain
 * text. cutDoc then trims the result to the character and paragraph limits. whole is false
 * whenever bytes were left unread or cutDoc removed anything.
 */
#include "platform/DocStart.h"

#include "platform/Rtf.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tovex {

namespace {

bool isContinuation(unsigned char byte)
{
    // UTF-8 continuation bytes have the form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// The bytes without a UTF-8 sequence cut short at their end, which would make
// valid UTF-8 text look like another encoding.
void dropCutSequence(std::string& bytes)
{
    // Steps back over up to four trailing continuation bytes to the byte that should lead their
    // sequence. For a tail E4 B8, lead stops with E4 at lead - 1; E4 needs 3 bytes but only 2
    // remain, so both are dropped.
    std::size_t lead = bytes.size();
    while (lead > 0 && bytes.size() - lead < 4 && isContinuation(static_cast<unsigned char>(bytes[lead - 1])))
        --lead;
    // Nothing but continuation bytes: there is no lead byte to judge, so the text is left as it
    // is.
    if (lead == 0)
        return;
    const auto first = static_cast<unsigned char>(bytes[lead - 1]);
    // A lead that is ASCII gives length 1, which never cuts anything.
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (bytes.size() - (lead - 1) < length)
        bytes.resize(lead - 1);
}

// The byte offset after the first n code points of text (its size when shorter).
std::size_t offsetOfCodePoint(const std::string& text, std::size_t n)
{
    // Counts lead bytes until n is used up. For "a中b" with n = 2, it returns 4, the offset of b.
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            if (n == 0)
                return i;
            --n;
        }
    }
    return i;
}

std::size_t codePoints(const std::string& text)
{
    std::size_t n = 0;
    // Counts only lead bytes, so a stray continuation byte adds nothing.
    for (char c : text)
        n += !isContinuation(static_cast<unsigned char>(c));
    return n;
}

} // namespace

bool cutDoc(RichDoc& doc, const DocLimits& limits)
{
    bool cut = false;
    // Paragraphs are cut first, so the character budget covers only the paragraphs kept.
    if (doc.paragraphs.size() > limits.paragraphs) {
        doc.paragraphs.resize(limits.paragraphs);
        cut = true;
    }
    // The budget is spent on runs in document order; runs with no text pass even once it reaches
    // 0.
    std::size_t left = limits.characters;
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        auto& runs = doc.paragraphs[p].runs;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::size_t n = codePoints(runs[r].text);
            if (n <= left) {
                left -= n;
                continue;
            }
            // Trims the run at the budget, then drops the later runs of this paragraph and every
            // later paragraph.
            runs[r].text.resize(offsetOfCodePoint(runs[r].text, left));
            runs.resize(r + 1);
            doc.paragraphs.resize(p + 1);
            return true;
        }
    }
    return cut;
}

bool loadDocStart(const std::filesystem::path& path, const DocLimits& limits, const CharFormat& plainFormat,
                  DocStart& start, std::string& error)
{
    std::error_code ec;
    // The size is taken before opening; an error from either step is reported as one failure.
    start.fileBytes = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = "无法读取文件：" + path.string();
        return false;
    }
    // Reads at most the byte limit; gcount then shrinks the buffer if the file was shorter than
    // reported.
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(start.fileBytes, limits.fileBytes)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    start.whole = bytes.size() == start.fileBytes;
    if (looksLikeRtf(bytes)) {
        // The reader takes a document cut short as far as it goes.
        if (!readRtf(bytes, start.doc, error))
            return false;
    } else {
        // Only a file cut short by the limit has its tail trimmed; a whole file is passed to the
        // decoder unchanged.
        if (!start.whole)
            dropCutSequence(bytes);
        start.doc = RichDoc::fromPlainText(textFileToUtf8(bytes), plainFormat);
    }
    // Even a file read whole can lose text to the character or paragraph limits.
    if (cutDoc(start.doc, limits))
        start.whole = false;
    return true;
}

} // namespace tovex
