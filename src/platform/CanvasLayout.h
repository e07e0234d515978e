#pragma once
#include "platform/RichDoc.h"

#include <string>
#include <string_view>
#include <vector>

// A picture as a list of simple drawing operations, built by the chart models
// and painted by a window. Keeping the geometry here lets the models be
// checked without a window system. Coordinates are pixels, x to the right and
// y downwards, origin at the top left of the image.
namespace tovex {

struct CanvasFont {
    std::string family = "宋体";
    double pointSize = 11;
    bool bold = false;

    bool operator==(const CanvasFont&) const = default;
};

// Measures text as the window will paint it; the window passes one backed by
// its font metrics.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int textWidth(std::string_view text, const CanvasFont& font) const = 0;
    virtual int textHeight(std::string_view text, const CanvasFont& font) const = 0;
};

// Metrics of an ideal fixed-pitch font at 96 dots per inch: every wide
// character is one em wide, every narrow one half an em, and a line is one em
// high. For checks and for output without a window.
class FixedPitchMeasure : public TextMeasure {
public:
    int textWidth(std::string_view text, const CanvasFont& font) const override;
    int textHeight(std::string_view text, const CanvasFont& font) const override;
};

struct CanvasPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

struct CanvasItem {
    enum class Kind {
        Line,    // from points[0] to points[1], one pixel wide
        Rect,    // filled, points[0] top left (inclusive) to points[1] bottom right (exclusive)
        Polygon, // filled, outlined in the same colour
        Text,    // text with its top left at points[0]
    };
    Kind kind = Kind::Line;
    std::vector<CanvasPoint> points;
    Color color = kBlack;
    std::string text; // Text only
    CanvasFont font;  // Text only
};

// The background of every picture.
inline constexpr Color kWhite{255, 255, 255};

// What a model draws into: the size of the image, how text is measured and
// the canvas font, and the items painted over a background.
struct CanvasImage {
    int width = 0;
    int height = 0;
    CanvasFont font;
    const TextMeasure* measure = nullptr;

    Color background = kWhite;
    std::vector<CanvasItem> items;

    // Starts a new picture: the background colour, no items.
    void clear(Color fill);
    void line(CanvasPoint from, CanvasPoint to, Color color = kBlack);
    void rect(CanvasPoint topLeft, CanvasPoint bottomRight, Color color);
    void polygon(std::vector<CanvasPoint> corners, Color color);
    void text(CanvasPoint topLeft, std::string_view text, const CanvasFont& font, Color color = kBlack);

    // Metrics through the attached measure (a fixed-pitch one when none is attached).
    int textWidth(std::string_view text, const CanvasFont& font) const;
    int textHeight(std::string_view text, const CanvasFont& font) const;
};

} // namespace tovex
