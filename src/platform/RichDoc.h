#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovex {

// A colour as red, green and blue, 0..255 each.
struct Color {
    std::uint8_t r = 0, g = 0, b = 0;

    // Colours stored as Windows colour integers 0x00BBGGRR (red in the low byte),
    // as in settings files and in the report formats (blue = 0xff0000, red = 255).
    static constexpr Color fromBgr(std::uint32_t bgr)
    {
        return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
                static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
    }
    constexpr std::uint32_t toBgr() const { return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16; }

    bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack = Color::fromBgr(0x000000);
inline constexpr Color kBlue = Color::fromBgr(0xFF0000);
inline constexpr Color kRed = Color::fromBgr(0x0000FF);

// Character attributes of a run of text.
struct CharFormat {
    std::string font = "宋体"; // family name, UTF-8; empty = the viewer's default font
    double pointSize = 12;    // in points (1/72 inch); RTF keeps half points
    Color color = kBlack;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const CharFormat&) const = default;
};

enum class Align { Left, Center, Right };

// Text of one format. '\n' in the text is a line break inside the paragraph,
// '\t' a tab.
struct Run {
    std::string text; // UTF-8
    CharFormat format;

    bool operator==(const Run&) const = default;
};

struct Paragraph {
    Align align = Align::Left;
    double firstIndentPt = 0; // first line, relative to the left indent, in points
    double leftIndentPt = 0;  // whole paragraph, in points
    std::vector<Run> runs;

    // Appends text, merged into the last run when the format is the same.
    // Empty text adds nothing.
    void addText(std::string_view text, const CharFormat& format);
    std::string plainText() const;
    bool operator==(const Paragraph&) const = default;
};

// A formatted document: a list of paragraphs of runs. What the engines build,
// what the panes show and what comment files hold.
//
// Plain text: paragraphs are separated by "\n" (no "\n" after the last one),
// line breaks inside a paragraph are "\n" too. Text positions count code
// points of that plain text.
struct RichDoc {
    std::vector<Paragraph> paragraphs;

    // Paragraphs from plain text split at "\r\n", "\n" or "\r", all in one format.
    static RichDoc fromPlainText(std::string_view text, const CharFormat& format);

    std::string plainText() const;
    // Length of plainText() in code points.
    std::size_t textLength() const;
    // Code-point position of the first occurrence of needle in plainText() at
    // or after position from (case-sensitive); -1 when there is none.
    std::ptrdiff_t find(std::string_view needle, std::size_t from = 0) const;

    bool empty() const { return paragraphs.empty(); }
    bool operator==(const RichDoc&) const = default;
};

} // namespace tovex
