#pragma once
#include <string>
#include <string_view>

namespace tovex {

// The growing text of one report paragraph: texts and whole numbers appended
// in order ("\r\n" inside it breaks the line within the paragraph).
class ReportText {
public:
    ReportText& operator<<(std::string_view text)
    {
        text_.append(text);
        return *this;
    }
    ReportText& operator<<(const char* text) { return *this << std::string_view(text); }
    ReportText& operator<<(const std::string& text) { return *this << std::string_view(text); }
    ReportText& operator<<(int number)
    {
        text_ += std::to_string(number);
        return *this;
    }

    const std::string& str() const { return text_; }

private:
    std::string text_;
};

} // namespace tovex
