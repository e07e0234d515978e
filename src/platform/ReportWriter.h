#pragma once
#include "platform/RichDoc.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace tovex {

// What an engine uses to write a report pane, one paragraph at a time, the
// way a rich edit is driven: set the attributes for the text that comes next,
// then add a paragraph at the end.
//
// The pane's own font (family, size, colour) is set by the window with
// setPaneFormat; engines start a report with
//     w.clear();
//     w.setDefaultFormat(w.paneFormat());   // or with a colour/size of their own
// then change the attributes between paragraphs and call addParagraph.
//
// Indents are in points; the report setting leftpos ("文本左边距离", 0..500)
// is the left indent of every paragraph in points (RTF: leftpos × 20 twips).
class ReportWriter {
public:
    // Notified after every change, so that a window can show the text as it grows.
    struct Listener {
        virtual ~Listener() = default;
        virtual void cleared() = 0;
        virtual void paragraphAdded(const Paragraph& paragraph) = 0;
        // The report is complete: show it from its first line (caret at the
        // start, nothing selected).
        virtual void scrolledToTop() {}
    };

    ReportWriter() = default;

    // The pane's font and colour without style (what "the control's font"
    // means in the report formats). Default: "宋体" 12 pt, black.
    void setPaneFormat(const CharFormat& format);
    CharFormat paneFormat() const;

    // Removes all text; the attributes for new text become the defaults and
    // the paragraph attributes left-aligned without indents.
    void clear();

    // The default character attributes; also become the attributes for the
    // next text. Paragraph attributes are not changed.
    void setDefaultFormat(const CharFormat& format);
    const CharFormat& defaultFormat() const { return default_; }

    // The attributes for the text added next (the "selection attributes").
    CharFormat& format() { return current_; }
    const CharFormat& format() const { return current_; }
    void setColor(Color color) { current_.color = color; }
    void setColorBgr(std::uint32_t bgr) { current_.color = Color::fromBgr(bgr); }
    void setSize(double pointSize) { current_.pointSize = pointSize; }
    void setFont(std::string_view family) { current_.font = std::string(family); }
    void setStyle(bool bold, bool italic = false, bool underline = false);

    // Paragraph attributes for the paragraphs added next.
    void setAlignment(Align align) { align_ = align; }
    void setFirstIndent(double points) { firstIndentPt_ = points; }
    void setLeftIndent(double points) { leftIndentPt_ = points; }

    // Adds one paragraph at the end in the current attributes. "\r\n" (or a
    // lone "\n" or "\r") inside the text is a line break within the paragraph.
    void addParagraph(std::string_view text);

    // Asks the pane to show the report from its first line.
    void scrollToTop()
    {
        if (listener_)
            listener_->scrolledToTop();
    }

    // Reads for the engines and the window.
    const RichDoc& doc() const { return doc_; }
    std::size_t textLength() const { return doc_.textLength(); }
    std::ptrdiff_t find(std::string_view needle, std::size_t from = 0) const { return doc_.find(needle, from); }

    // Replaces the whole content (a loaded file); listeners see a clear and the paragraphs.
    void setDoc(RichDoc doc);

    void setListener(Listener* listener) { listener_ = listener; }

private:
    RichDoc doc_;
    CharFormat pane_;
    CharFormat default_;
    CharFormat current_;
    Align align_ = Align::Left;
    double firstIndentPt_ = 0;
    double leftIndentPt_ = 0;
    Listener* listener_ = nullptr;
};

} // namespace tovex
