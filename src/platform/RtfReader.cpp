/*
 * Parses RTF bytes into a RichDoc in a single forward pass over the input. read dispatches braces,
 * control words and raw text bytes. A stack of State copies gives each group its own formatting
 * and destination, and closing a group restores the outer state. Text bytes are buffered and
 * decoded together in the code page of the current font, then appended as runs of the current
 * CharFormat. Font and colour tables are gathered into maps as they are met, so body text resolves
 * font names and colours from the entries read before it. Limits on depth, table sizes, numbers
 * and indents bound memory and values for any input.
 */
#include "platform/Rtf.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <map>

namespace tovex {

namespace {

// Depth is counted in stack_ entries; once kMaxDepth groups are open, further groups only bump
// overflow_, and everything inside them is skipped.
constexpr std::size_t kMaxDepth = 200;     // deeper groups are skipped whole
constexpr std::size_t kMaxTableEntries = 65536;
// A limit of 31680 twips equals the writer's 1584-point clamp, so written indents read back
// unchanged.
constexpr long kMaxIndentTwips = 31680;    // 22 inches
// 24 half points is the 12-point size used after \plain or an invalid \fs.
constexpr long kDefaultHalfPoints = 24;

// Body text goes into paragraphs, table destinations feed fonts_ and colors_, and Skip discards
// everything until its group closes.
enum class Dest { Body, FontTable, ColorTable, Skip };

// Destinations whose content is not document text.
constexpr std::array<std::string_view, 62> kSkippedDestinations = {
    "stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr", "headerf", "footer",
    "footerl", "footerr", "footerf", "footnote", "fldinst", "xe", "tc", "txe", "annotation", "atnid",
    "atnauthor", "atrfstart", "atrfend", "bkmkstart", "bkmkend", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "filetbl", "pn", "nonshppict", "shp", "shpinst", "themedata", "colorschememapping",
    "latentstyles", "datastore", "xmlnstbl", "generator", "userprops", "docvar", "private", "fontemb",
    "fontfile", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "aftncn", "template", "comment", "title",
    "subject", "author", "operator", "keywords", "doccomm", "company", "pntxta", "pntxtb"};

// Code page of a font charset (RTF \fcharsetN); 0 means "the document's".
int codePageOfCharset(long charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    default: return 0;
    }
}

// named marks that the first name of a font entry has been taken; later names for the same number
// are ignored.
struct Font {
    std::string name;
    bool named = false;
    int codePage = 0; // 0: the document's
};

// Character and paragraph state of a group.
struct State {
    // A destination lives in State, so it ends automatically when the group that set it closes.
    Dest dest = Dest::Body;
    long font = -1; // -1: the default font
    long halfPoints = kDefaultHalfPoints;
    long color = 0;
    bool bold = false, italic = false, underline = false;
    long unicodeSkip = 1;
    Align align = Align::Left;
    long firstIndent = 0, leftIndent = 0; // twips
};

class RtfReader {
public:
    explicit RtfReader(std::string_view in) : in_(in) {}
    RichDoc read();

private:
    void groupOpen();
    bool groupClose(); // false when the outermost group closed
    void controlWord();
    void controlSymbol(char c);
    void keyword(std::string_view word, bool hasParam, long param);
    void bodyKeyword(std::string_view word, bool hasParam, long param);
    void textByte(char c);
    void flushBytes();
    void emit(std::string_view utf8);
    void emitCodePoint(char32_t cp);
    void unicode(long n);
    void endParagraph();
    void endColor();
    void endFontName();
    // Skipping covers both groups beyond the depth limit and Skip destinations, and also every
    // group nested inside either.
    bool skipping() const { return overflow_ > 0 || st_.dest == Dest::Skip; }
    bool consumeFallback();
    int codePage() const;
    CharFormat charFormat() const;

    std::string_view in_;
    std::size_t pos_ = 0;
    State st_;
    std::vector<State> stack_;
    std::size_t overflow_ = 0; // open groups beyond kMaxDepth
    long fallbackLeft_ = 0;    // \uN fallback characters still to skip
    char32_t highSurrogate_ = 0;
    std::string bytes_;        // text bytes not yet decoded

    // The RTF default code page when the header names none; \ansicpg, \mac, \pc and \pca override
    // it.
    int docCodePage_ = 1252;
    long defaultFont_ = 0;
    // Keyed by the \f number as written, so numbers need not be dense; at most kMaxTableEntries
    // new entries are made.
    std::map<long, Font> fonts_;
    long fontEntry_ = -1;
    std::string fontName_;
    std::vector<Color> colors_;
    Color color_;
    bool colorSet_ = false;

    RichDoc doc_;
    Paragraph para_;
};

RichDoc RtfReader::read()
{
    // Raw CR and LF in RTF are not text, so they are dropped; paragraphs come only from \par and
    // its relatives.
    while (pos_ < in_.size()) {
        const char c = in_[pos_];
        if (c == '{') {
            ++pos_;
            groupOpen();
        } else if (c == '}') {
            ++pos_;
            // Stops at the close of the root group, or at a stray '}' before any group was opened,
            // so anything after it is ignored.
            if (!groupClose())
                break;
        } else if (stack_.empty() && overflow_ == 0) {
            ++pos_; // nothing outside the document's group is read
        } else if (c == '\\') {
            ++pos_;
            controlWord();
        } else {
            ++pos_;
            if (c != '\r' && c != '\n')
                textByte(c);
        }
    }
    // Decodes any bytes still pending and keeps a last paragraph that no \par ended; an empty one
    // after the final \par is not added.
    flushBytes();
    if (!para_.runs.empty())
        endParagraph();
    return std::move(doc_);
}

void RtfReader::groupOpen()
{
    flushBytes();
    fallbackLeft_ = 0;
    // Once over the limit, every nested group counts in overflow_ alone, so the stack never grows
    // past kMaxDepth.
    if (overflow_ > 0 || stack_.size() >= kMaxDepth) {
        ++overflow_;
        return;
    }
    // The inner group starts as a copy of the outer state, inheriting font, size and destination.
    stack_.push_back(st_);
}

bool RtfReader::groupClose()
{
    flushBytes();
    fallbackLeft_ = 0;
    if (overflow_ > 0) {
        --overflow_;
        return true;
    }
    // A font entry whose group closes before its ';' would otherwise lose its name.
    if (st_.dest == Dest::FontTable && fontEntry_ >= 0 && !fontName_.empty())
        endFontName(); // an entry written without its ';'
    if (stack_.empty())
        return false;
    st_ = stack_.back();
    stack_.pop_back();
    // With the root popped the stack is empty, which tells read to stop.
    return !stack_.empty(); // the root group has closed: the document ends
}

void RtfReader::controlWord()
{
    if (pos_ >= in_.size())
        return;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isLetter(in_[pos_])) {
        controlSymbol(in_[pos_++]);
        return;
    }
    const std::size_t start = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_]))
        ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    bool negative = false;
    // A '-' counts as a sign only when a digit follows it, so "\b-" is the word "b" with no
    // parameter followed by the text "-".
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    bool hasParam = false;
    long long value = 0;
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
        hasParam = true;
        // Digits saturate at 2^31 instead of overflowing: "\fs99999999999" keeps 2147483648 and is
        // clamped to 2147483647 below.
        value = std::min<long long>(value * 10 + (in_[pos_] - '0'), 2147483648LL); // saturate
        ++pos_;
    }
    // One space after a control word is its delimiter, not text.
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;
    value = std::clamp<long long>(negative ? -value : value, -2147483647LL - 1, 2147483647LL);
    const long param = static_cast<long>(value);

    // \bin is handled before fallback counting so its data length is always honoured; a length
    // past the end stops at the end of the input.
    if (word == "bin") {
        // Binary data of param bytes follows and is never text.
        flushBytes();
        const std::size_t n = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
        pos_ += std::min(n, in_.size() - pos_);
        return;
    }
    if (consumeFallback())
        return;
    if (word.size() > 32)
        return; // not a control word any writer produces
    keyword(word, hasParam, param);
}

void RtfReader::controlSymbol(char c)
{
    if (c == '\'') {
        const auto hex = [](char h) -> int {
            if (h >= '0' && h <= '9')
                return h - '0';
            if (h >= 'a' && h <= 'f')
                return h - 'a' + 10;
            if (h >= 'A' && h <= 'F')
                return h - 'A' + 10;
            return -1;
        };
        // A truncated escape consumes only what it has: with "\'4x" the '4' is dropped and 'x' is
        // read as text.
        const int hi = pos_ < in_.size() ? hex(in_[pos_]) : -1;
        const int lo = hi >= 0 && pos_ + 1 < in_.size() ? hex(in_[pos_ + 1]) : -1;
        if (hi < 0 || lo < 0) {
            pos_ += hi >= 0 ? 1 : 0; // a truncated escape means nothing
            return;
        }
        pos_ += 2;
        // Bytes are buffered undecoded, so the two bytes of a double-byte character written as two
        // escapes are decoded together.
        if (!consumeFallback() && !skipping())
            bytes_ += static_cast<char>(hi * 16 + lo);
        return;
    }
    // Escaped braces and backslashes are ordinary text bytes.
    if (c == '\\' || c == '{' || c == '}') {
        textByte(c);
        return;
    }
    if (consumeFallback())
        return;
    if (c == '*') {
        // \* marks an ignorable destination; the root group is never marked, so a stray \* there
        // cannot hide the whole document.
        if (stack_.size() > 1 && overflow_ == 0)
            st_.dest = Dest::Skip; // an ignorable destination: nothing in it is text we know
        return;
    }
    if (skipping() || st_.dest != Dest::Body)
        return;
    // Pending bytes are decoded first so the special character lands after them in order.
    flushBytes();
    if (c == '~')
        emitCodePoint(0x00A0);
    else if (c == '_')
        emit("-");
    else if (c == '\r' || c == '\n')
        endParagraph();
    else if (c == '\t')
        emit("\t");
}

// Counts one fallback character after "\uN"; true when it is to be dropped.
bool RtfReader::consumeFallback()
{
    if (fallbackLeft_ <= 0)
        return false;
    --fallbackLeft_;
    return true;
}

void RtfReader::textByte(char c)
{
    if (consumeFallback() || skipping())
        return;
    if (st_.dest == Dest::ColorTable) {
        if (c == ';')
            endColor();
        return;
    }
    if (st_.dest == Dest::FontTable && c == ';') {
        endFontName();
        return;
    }
    if (c == '\t') {
        // Flushing first keeps a raw tab after the bytes that came before it.
        flushBytes();
        emit("\t");
        return;
    }
    bytes_ += c;
}

void RtfReader::keyword(std::string_view word, bool hasParam, long param)
{
    if (word == "u") {
        if (!skipping())
            unicode(param);
        fallbackLeft_ = st_.unicodeSkip;
        return;
    }
    // Pending bytes must be decoded under the current font's code page before a keyword such as \f
    // or \plain changes it.
    flushBytes();
    if (word == "uc") {
        st_.unicodeSkip = std::clamp(param, 0L, 8L);
        return;
    }
    if (overflow_ > 0)
        return;
    // Destinations change the meaning of the rest of their group (never of the root group).
    if (stack_.size() > 1) {
        if (word == "fonttbl") {
            st_.dest = Dest::FontTable;
            fontEntry_ = -1;
            return;
        }
        if (word == "colortbl") {
            st_.dest = Dest::ColorTable;
            return;
        }
        if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) != kSkippedDestinations.end()) {
            st_.dest = Dest::Skip;
            return;
        }
    }
    // Document-wide keywords below are still honoured inside font and colour tables; only Skip
    // groups ignore them.
    if (st_.dest == Dest::Skip)
        return;
    if (word == "ansicpg" && hasParam && param > 0) {
        docCodePage_ = static_cast<int>(param);
    } else if (word == "mac") {
        docCodePage_ = 10000;
    } else if (word == "pc") {
        docCodePage_ = 437;
    } else if (word == "pca") {
        docCodePage_ = 850;
    } else if (word == "deff" && hasParam) {
        defaultFont_ = param;
    } else if (st_.dest == Dest::FontTable) {
        // An existing entry may be reused once the table is full; a new number beyond the limit
        // leaves the previous entry open.
        if (word == "f" && hasParam && (fonts_.size() < kMaxTableEntries || fonts_.count(param))) {
            fontEntry_ = param;
            fontName_.clear();
            // Creates the entry so codePage() finds it even before its charset or name is read.
            fonts_[param];
        } else if (word == "fcharset" && fontEntry_ >= 0) {
            fonts_[fontEntry_].codePage = codePageOfCharset(param);
        } else if (word == "cpg" && fontEntry_ >= 0 && param > 0) {
            fonts_[fontEntry_].codePage = static_cast<int>(param);
        }
    } else if (st_.dest == Dest::ColorTable) {
        // Components are clamped, so "\red300" gives 255 and "\red-5" gives 0.
        const auto component = static_cast<std::uint8_t>(std::clamp(param, 0L, 255L));
        if (word == "red")
            color_.r = component, colorSet_ = true;
        else if (word == "green")
            color_.g = component, colorSet_ = true;
        else if (word == "blue")
            color_.b = component, colorSet_ = true;
    } else {
        bodyKeyword(word, hasParam, param);
    }
}

void RtfReader::bodyKeyword(std::string_view word, bool hasParam, long param)
{
    // A keyword without a parameter or with a nonzero one turns a toggle on; "\b0" turns bold off.
    const bool on = !hasParam || param != 0;
    // Sections and table rows end paragraphs too, so their text is not run together.
    if (word == "par" || word == "sect" || word == "row") {
        endParagraph();
    } else if (word == "line" || word == "page") {
        emit("\n");
    } else if (word == "tab" || word == "cell" || word == "nestcell") {
        emit("\t");
    } else if (word == "plain") {
        st_.font = -1;
        st_.halfPoints = kDefaultHalfPoints;
        st_.color = 0;
        st_.bold = st_.italic = st_.underline = false;
    } else if (word == "pard") {
        st_.align = Align::Left;
        st_.firstIndent = st_.leftIndent = 0;
    } else if (word == "f" && hasParam) {
        st_.font = param;
    } else if (word == "fs" && hasParam) {
        // \fs0 or a negative size returns to the default 12 points; 3276 half points matches the
        // writer's 1638-point cap.
        st_.halfPoints = param > 0 ? std::min(param, 3276L) : kDefaultHalfPoints;
    } else if (word == "cf" && hasParam) {
        st_.color = param;
    } else if (word == "b") {
        st_.bold = on;
    } else if (word == "i") {
        st_.italic = on;
    } else if (word == "ulnone") {
        st_.underline = false;
    } else if (word.starts_with("ul") && word != "ulc") {
        st_.underline = on; // \ul, \uld, \uldb, \ulw, \ulwave …
    } else if (word == "ql" || word == "qj" || word == "qd") {
        st_.align = Align::Left;
    } else if (word == "qc") {
        st_.align = Align::Center;
    } else if (word == "qr") {
        st_.align = Align::Right;
    } else if (word == "fi" && hasParam) {
        st_.firstIndent = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
    } else if (word == "li" && hasParam) {
        st_.leftIndent = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
    } else {
        static const std::map<std::string_view, char32_t> symbols = {
            {"emdash", 0x2014},  {"endash", 0x2013},    {"emspace", 0x2003},   {"enspace", 0x2002},
            {"qmspace", 0x2005}, {"bullet", 0x2022},    {"lquote", 0x2018},    {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D}, {"zwnj", 0x200C}};
        if (const auto it = symbols.find(word); it != symbols.end())
            emitCodePoint(it->second);
    }
}

void RtfReader::unicode(long n)
{
    if (st_.dest == Dest::ColorTable)
        return;
    flushBytes();
    // RTF writes units above 32767 as negative numbers; anything outside -32768..65535 fits no
    // 16-bit unit.
    if (n < -32768 || n > 65535) {
        emitCodePoint(kReplacementChar);
        return;
    }
    // Negative values map back to unsigned units: -10179 + 65536 = 55357 (0xD83D).
    const char32_t unit = static_cast<char32_t>(n < 0 ? n + 65536 : n);
    if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) {
        const char32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
        highSurrogate_ = 0;
        emitCodePoint(cp);
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
        emit(""); // a waiting high surrogate without its pair becomes U+FFFD
        highSurrogate_ = unit;
    } else {
        // A low surrogate with no high surrogate before it becomes U+FFFD.
        emitCodePoint(unit >= 0xD800 && unit <= 0xDFFF ? kReplacementChar : unit);
    }
}

void RtfReader::emitCodePoint(char32_t cp)
{
    // NUL is dropped.
    if (cp == 0)
        return;
    std::string utf8;
    appendUtf8(utf8, cp);
    emit(utf8);
}

int RtfReader::codePage() const
{
    // Inside the font table, bytes belong to the name of the entry being read, so that entry's
    // charset decides how they decode.
    const long font = st_.dest == Dest::FontTable ? fontEntry_ : (st_.font >= 0 ? st_.font : defaultFont_);
    const auto it = fonts_.find(font);
    if (it != fonts_.end() && it->second.codePage != 0)
        return it->second.codePage;
    return docCodePage_;
}

// Decodes the pending text bytes; a lead byte of a two-byte code page waits
// for its trail byte only while nothing else comes between them.
void RtfReader::flushBytes()
{
    if (bytes_.empty())
        return;
    std::string bytes;
    bytes.swap(bytes_);
    emit(codePageToUtf8(bytes, codePage()));
}

void RtfReader::emit(std::string_view utf8)
{
    // The recursive call runs with highSurrogate_ already cleared, so it only appends U+FFFD ahead
    // of the new text.
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        emit("\xEF\xBF\xBD");
    }
    if (skipping())
        return;
    // Text in colour tables and other destinations is discarded.
    if (st_.dest == Dest::FontTable) {
        if (fontEntry_ >= 0)
            fontName_ += utf8;
    } else if (st_.dest == Dest::Body) {
        para_.addText(utf8, charFormat());
    }
}

CharFormat RtfReader::charFormat() const
{
    CharFormat f;
    const auto font = fonts_.find(st_.font >= 0 ? st_.font : defaultFont_);
    // An unknown or unnamed font gives an empty name, meaning the viewer's default font.
    f.font = font != fonts_.end() ? font->second.name : std::string();
    // Half points to points: \fs24 gives 12.
    f.pointSize = static_cast<double>(st_.halfPoints) / 2;
    // \cf0 refers to the colour table's first entry, which is usually the empty automatic one,
    // giving black; an index outside the table also gives black.
    f.color = st_.color >= 0 && static_cast<std::size_t>(st_.color) < colors_.size() ? colors_[st_.color] : kBlack;
    f.bold = st_.bold;
    f.italic = st_.italic;
    f.underline = st_.underline;
    return f;
}

void RtfReader::endParagraph()
{
    flushBytes();
    // Alignment and indents come from the state at the moment \par is read, not when the paragraph
    // began.
    para_.align = st_.align;
    // 20 twips per point: \fi360 gives 18 points.
    para_.firstIndentPt = static_cast<double>(st_.firstIndent) / 20;
    para_.leftIndentPt = static_cast<double>(st_.leftIndent) / 20;
    // A paragraph with no runs is still kept, so empty lines between \par marks survive.
    doc_.paragraphs.push_back(std::move(para_));
    para_ = Paragraph();
}

void RtfReader::endColor()
{
    // The table stops growing at kMaxTableEntries; later entries are dropped, and their cf indexes
    // fall back to black.
    if (colors_.size() < kMaxTableEntries)
        colors_.push_back(colorSet_ ? color_ : kBlack); // an empty entry is the automatic colour
    color_ = Color();
    colorSet_ = false;
}

void RtfReader::endFontName()
{
    flushBytes();
    if (fontEntry_ >= 0) {
        Font& font = fonts_[fontEntry_];
        if (!font.named) {
            // Control bytes that reached the name as text are removed; bytes of multibyte
            // characters pass this test and are kept.
            std::erase_if(fontName_, [](char c) { return (c >= 0 && c < 0x20) || c == 0x7F; });
            std::string_view name = fontName_;
            while (!name.empty() && name.back() == ' ')
                name.remove_suffix(1);
            while (!name.empty() && name.front() == ' ')
                name.remove_prefix(1);
            font.name = std::string(name);
            font.named = true;
        }
    }
    fontName_.clear();
}

} // namespace

bool looksLikeRtf(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    while (!bytes.empty() && (bytes.front() == ' ' || bytes.front() == '\t' || bytes.front() == '\r' ||
                              bytes.front() == '\n'))
        bytes.remove_prefix(1);
    return bytes.starts_with("{\\rtf");
}

bool readRtf(std::string_view rtf, RichDoc& doc, std::string& error)
{
    if (!looksLikeRtf(rtf)) {
        error = "不是RTF格式的文件";
        return false;
    }
    if (rtf.starts_with("\xEF\xBB\xBF"))
        rtf.remove_prefix(3);
    // The byte-order mark is stripped here, and any leading blanks fall outside the root group,
    // where read ignores them.
    doc = RtfReader(rtf).read();
    return true;
}

} // namespace tovex
