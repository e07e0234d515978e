#include "platform/Rtf.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cmath>

namespace tovex {

namespace {

void appendHexByte(std::string& out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

void appendUnicode(std::string& out, char32_t cp)
{
    const auto unit = [&](unsigned u) {
        // RTF numbers are signed 16-bit: units above 32767 are written negative.
        out += "\\u" + std::to_string(u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u)) + "?";
    };
    if (cp >= 0x10000) {
        cp -= 0x10000;
        unit(0xD800 + static_cast<unsigned>(cp >> 10));
        unit(0xDC00 + static_cast<unsigned>(cp & 0x3FF));
    } else {
        unit(static_cast<unsigned>(cp));
    }
}

// Appends UTF-8 text as RTF text. In a font name ';' would end the name, so it
// is written as a byte escape, and tabs and line breaks are left out.
void appendText(std::string& out, std::string_view utf8, bool fontName = false)
{
    for (char32_t c : CodePoints(utf8)) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if ((c == '\t' || c == '\n') && fontName) {
            continue;
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c == ';' && fontName) {
            // ';' in a font name is written as a byte escape so it cannot end the name in the font
            // table.
            appendHexByte(out, ';');
        } else if (c < 0x20 || c == 0x7F) {
            continue; // other control characters mean nothing in a document
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const std::string gbk = gbkBytesOf(c); !gbk.empty()) {
            for (char b : gbk)
                appendHexByte(out, static_cast<unsigned char>(b));
        } else {
            appendUnicode(out, c);
        }
    }
}

bool hasNonAscii(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

template <typename T>
std::size_t indexOf(std::vector<T>& list, const T& value)
{
    // A linear search appends the value when it is absent; appendParagraph looks up only fonts and
    // colours that Tables already added, so it never grows the lists.
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        return static_cast<std::size_t>(it - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

struct Tables {
    std::vector<std::string> fonts;
    std::vector<bool> fontCjk; // charset 134: the name or some text in the font is not ASCII
    std::vector<Color> colors;

    explicit Tables(const RichDoc& doc)
    {
        for (const Paragraph& p : doc.paragraphs)
            for (const Run& run : p.runs) {
                const std::size_t f = indexOf(fonts, run.format.font);
                // fontCjk grows along with fonts so the two stay index-aligned.
                fontCjk.resize(fonts.size(), false);
                // Charset 134 is needed as soon as any run in that font has non-ASCII text, or its
                // escaped GBK bytes would be read in another code page.
                fontCjk[f] = fontCjk[f] || hasNonAscii(run.format.font) || hasNonAscii(run.text);
                indexOf(colors, run.format.color);
            }
        // An empty document still gets one font, so \deff0 names an existing entry.
        if (fonts.empty()) {
            fonts.push_back(CharFormat().font);
            fontCjk.push_back(true);
        }
    }
};

long twips(double points)
{
    // ±1584 points is ±31680 twips, the same limit RtfReader clamps indents to.
    return std::lround(std::clamp(points, -1584.0, 1584.0) * 20);
}

void appendParagraph(std::string& out, const Paragraph& p, Tables& tables)
{
    // \pard clears the previous paragraph's alignment and indents; left alignment is the \pard
    // default and needs no keyword.
    out += "\\pard";
    if (p.align == Align::Center)
        out += "\\qc";
    else if (p.align == Align::Right)
        out += "\\qr";
    if (const long fi = twips(p.firstIndentPt); fi != 0)
        out += "\\fi" + std::to_string(fi);
    if (const long li = twips(p.leftIndentPt); li != 0)
        out += "\\li" + std::to_string(li);
    for (const Run& run : p.runs) {
        const CharFormat& f = run.format;
        // Clamping to 0.5..1638 points keeps half points within 1..3276: 10.5 points gives \fs21.
        const long halfPoints = std::lround(std::clamp(f.pointSize, 0.5, 1638.0) * 2);
        out += "{\\f" + std::to_string(indexOf(tables.fonts, f.font)) + "\\fs" + std::to_string(halfPoints) + "\\cf" +
               std::to_string(indexOf(tables.colors, f.color) + 1);
        if (f.bold)
            out += "\\b";
        if (f.italic)
            out += "\\i";
        if (f.underline)
            out += "\\ul";
        // The space ends the last control word, so text starting with a letter or digit cannot
        // join it.
        out += ' ';
        appendText(out, run.text);
        out += '}';
    }
    out += "\\par\r\n";
}

} // namespace

std::string writeRtf(const RichDoc& doc)
{
    Tables tables(doc);
    std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\r\n{\\fonttbl";
    for (std::size_t i = 0; i < tables.fonts.size(); ++i) {
        // \fnil leaves the font family unspecified; only the charset is stated.
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + (tables.fontCjk[i] ? "134" : "0") + ' ';
        appendText(out, tables.fonts[i], true);
        out += ";}";
    }
    // The leading ';' writes the empty entry 0 that the +1 in \cf indexes skips.
    out += "}\r\n{\\colortbl ;";
    for (const Color& c : tables.colors)
        out += "\\red" + std::to_string(c.r) + "\\green" + std::to_string(c.g) + "\\blue" + std::to_string(c.b) + ';';
    out += "}\r\n\\viewkind4\r\n";
    // Each paragraph ends with \par, so a reader sees exactly one paragraph mark per paragraph.
    for (const Paragraph& p : doc.paragraphs)
        appendParagraph(out, p, tables);
    out += "}\r\n";
    return out;
}

} // namespace tovex
