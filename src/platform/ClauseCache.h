#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tovex {

// Converts a text clause by clause, remembering the conversion of every
// clause. Clauses are the runs between punctuation, blanks, box drawing and
// ASCII characters, which no word of the dictionaries spans, so the result is
// that of converting the whole text at once. Reports repeat most of their
// clauses from chart to chart (the classical texts, the names in the
// tables), and the dictionaries' word search is slow. Safe for several threads.
class ClauseCache {
public:
    // Converts clauses joined by '\n'; gives them back joined the same way.
    using Converter = std::function<std::string(std::string_view)>;

    std::string convert(std::string_view text, const Converter& convertJoined);

private:
    // Emptied when it grows past this many clauses.
    static constexpr std::size_t kMaxClauses = 200000;

    std::mutex mutex_;
    std::unordered_map<std::string, std::string> clauses_;
};

} // namespace tovex
