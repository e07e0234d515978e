/*
 * Turns a RichDoc into either an HTML page with inline CSS or plain text. The helpers build CSS
 * fragments for a run or a paragraph. toHtml escapes each fragment again, because it sits inside a
 * double-quoted attribute, and wraps each paragraph in a p and each run in a span.
 */
#include "platform/DocExport.h"

#include <cmath>
#include <cstdio>

namespace tovex {

namespace {

// Escapes text for HTML; with lineBreaks, "\n" becomes <br>.
std::string escapeHtml(std::string_view text, bool lineBreaks = false)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // Each character is handled once, so an & produced by an earlier replacement is never
        // escaped twice.
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\n':
            out += lineBreaks ? "<br>" : "\n";
            break;
        default: out += c;
        }
    }
    return out;
}

// A CSS string literal in single quotes.
std::string cssString(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        // A backslash is put before backslashes and quotes so a font name cannot close the
        // literal: O'Brien becomes 'O\'Brien'.
        if (c == '\\' || c == '\'')
            out += '\\';
        out += c;
    }
    return out + "'";
}

std::string points(double value)
{
    char buffer[32];
    // Rounds to hundredths, and %g drops trailing zeros: 12.0 gives "12pt" and 10.333 gives
    // "10.33pt".
    std::snprintf(buffer, sizeof buffer, "%gpt", std::round(value * 100) / 100);
    return buffer;
}

std::string colorHex(Color c)
{
    char buffer[8];
    // Seven characters plus the NUL fill the buffer, e.g. {255, 0, 16} gives #ff0010.
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

std::string runStyle(const CharFormat& f)
{
    std::string style;
    if (!f.font.empty())
        style += "font-family:" + cssString(f.font) + ";";
    style += "font-size:" + points(f.pointSize) + ";color:" + colorHex(f.color) + ";";
    if (f.bold)
        style += "font-weight:bold;";
    if (f.italic)
        style += "font-style:italic;";
    if (f.underline)
        style += "text-decoration:underline;";
    return style;
}

std::string paragraphStyle(const Paragraph& p)
{
    // margin:0 removes the browser's default space between paragraphs.
    std::string style = "margin:0;";
    if (p.align == Align::Center)
        style += "text-align:center;";
    else if (p.align == Align::Right)
        style += "text-align:right;";
    // A zero indent writes no property at all.
    if (p.firstIndentPt != 0)
        style += "text-indent:" + points(p.firstIndentPt) + ";";
    if (p.leftIndentPt != 0)
        style += "margin-left:" + points(p.leftIndentPt) + ";";
    return style;
}

} // namespace

std::string toHtml(const RichDoc& doc, std::string_view title)
{
    // pre-wrap on the body keeps the runs' spaces and tabs as they are.
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + escapeHtml(title) +
                      "</title>\n</head>\n<body style=\"white-space:pre-wrap\">\n";
    for (const Paragraph& p : doc.paragraphs) {
        // A double quote in a font name becomes &quot; here, so it cannot end the style attribute.
        out += "<p style=\"" + escapeHtml(paragraphStyle(p)) + "\">";
        for (const Run& run : p.runs)
            out += "<span style=\"" + escapeHtml(runStyle(run.format)) + "\">" + escapeHtml(run.text, true) + "</span>";
        if (p.runs.empty())
            out += "<br>"; // keeps an empty paragraph one line high
        out += "</p>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

std::string toPlainTextFile(const RichDoc& doc)
{
    std::string out;
    // Every paragraph, the last included, is followed by "\n".
    for (const Paragraph& p : doc.paragraphs)
        out += p.plainText() + "\n";
    return out;
}

} // namespace tovex
