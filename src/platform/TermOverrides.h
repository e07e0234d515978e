#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovex {

// Terms whose conversion we fix ourselves where the general dictionaries get
// them wrong for this field. Before a text is converted, every term (longest
// first at each place) is replaced by a private-use placeholder the
// dictionaries leave alone; after the conversion each placeholder becomes the
// term's own form.
class TermOverrides {
public:
    using Term = std::pair<std::string_view, std::string_view>; // from, to

    explicit TermOverrides(const std::vector<Term>& terms);

    // The text with the terms replaced by placeholders (the text itself when
    // it holds none).
    std::string protect(std::string_view text) const;
    // The converted text with the placeholders replaced by the terms' forms.
    std::string restore(std::string_view converted) const;

    // Simplified → traditional, for every region; traditional → simplified.
    static const TermOverrides& toTraditional();
    static const TermOverrides& toSimplified();

private:
    std::vector<Term> terms_;
    std::unordered_map<char32_t, std::vector<std::size_t>> byFirst_; // longest first
};

} // namespace tovex
