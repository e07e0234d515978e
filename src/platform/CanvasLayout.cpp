/*
 * Implements fixed-pitch text metrics and the CanvasImage recorders. Each drawing call appends one
 * CanvasItem, leaving the fields that item kind does not use empty. Metrics go through the image's
 * attached measure, or through one shared fixed-pitch measure when none is attached.
 */
#include "platform/CanvasLayout.h"

#include "platform/TextEncoding.h"

#include <cmath>

namespace tovex {

namespace {

// One em in pixels at 96 dots per inch.
int EmPixels(const CanvasFont& font) { return static_cast<int>(std::lround(font.pointSize * 96 / 72)); }

// A single stateless fallback shared by every image that has no measure attached.
const FixedPitchMeasure kFallbackMeasure;

} // namespace

int FixedPitchMeasure::textWidth(std::string_view text, const CanvasFont& font) const
{
    // Counts half-ems: one for each ASCII code point, two for any other. Multiplying before
    // dividing keeps the half: at 11pt an em is lround(14.67) = 15 px, so "ab中" is 4 halves, and 4
    // * 15 / 2 = 30 px.
    int halves = 0;
    for (char32_t c : CodePoints(text))
        halves += c < 0x80 ? 1 : 2;
    return halves * EmPixels(font) / 2;
}

// The height ignores the text: every line is one em.
int FixedPitchMeasure::textHeight(std::string_view, const CanvasFont& font) const { return EmPixels(font); }

void CanvasImage::clear(Color fill)
{
    // Width, height, font and measure are left as they were.
    background = fill;
    items.clear();
}

void CanvasImage::line(CanvasPoint from, CanvasPoint to, Color color)
{
    items.push_back({CanvasItem::Kind::Line, {from, to}, color, {}, {}});
}

void CanvasImage::rect(CanvasPoint topLeft, CanvasPoint bottomRight, Color color)
{
    items.push_back({CanvasItem::Kind::Rect, {topLeft, bottomRight}, color, {}, {}});
}

void CanvasImage::polygon(std::vector<CanvasPoint> corners, Color color)
{
    items.push_back({CanvasItem::Kind::Polygon, std::move(corners), color, {}, {}});
}

void CanvasImage::text(CanvasPoint topLeft, std::string_view s, const CanvasFont& f, Color color)
{
    items.push_back({CanvasItem::Kind::Text, {topLeft}, color, std::string(s), f});
}

int CanvasImage::textWidth(std::string_view s, const CanvasFont& f) const
{
    // The cast gives both branches of the conditional the same type, so the virtual call works for
    // either.
    return (measure ? *measure : static_cast<const TextMeasure&>(kFallbackMeasure)).textWidth(s, f);
}

int CanvasImage::textHeight(std::string_view s, const CanvasFont& f) const
{
    return (measure ? *measure : static_cast<const TextMeasure&>(kFallbackMeasure)).textHeight(s, f);
}

} // namespace tovex
