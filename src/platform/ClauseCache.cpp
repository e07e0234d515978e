#include "platform/ClauseCache.h"

#include "platform/TextEncoding.h"

#include <vector>

namespace tovex {

namespace {

// Characters that end a clause: no dictionary word holds them and the
// dictionaries leave them as they are.
bool endsClause(char32_t c)
{
    return c < 0x80 || (c >= 0x2010 && c <= 0x206F)   // dashes, quotes, ellipsis
           || (c >= 0x2500 && c <= 0x25FF)             // box drawing, ◆ ◇
           || (c >= 0x3000 && c <= 0x303F)             // CJK punctuation, ideographic blank
           || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) // full-width punctuation
           || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

struct Piece {
    std::size_t begin, end;
    bool clause;
};

std::vector<Piece> piecesOf(std::string_view text)
{
    std::vector<Piece> pieces;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const bool clause = !endsClause(nextCodePoint(text, pos));
        if (!pieces.empty() && pieces.back().clause == clause)
            pieces.back().end = pos;
        else
            pieces.push_back({start, pos, clause});
    }
    return pieces;
}

} // namespace

std::string ClauseCache::convert(std::string_view text, const Converter& convertJoined)
{
    const std::vector<Piece> pieces = piecesOf(text);
    std::lock_guard lock(mutex_);
    // The clauses not met before, converted together in one call.
    std::string missing;
    std::vector<std::string_view> missingClauses;
    for (const Piece& p : pieces) {
        const std::string_view clause = text.substr(p.begin, p.end - p.begin);
        if (p.clause && !clauses_.contains(std::string(clause))) {
            missing.append(clause).push_back('\n');
            missingClauses.push_back(clause);
        }
    }
    if (!missingClauses.empty()) {
        if (clauses_.size() + missingClauses.size() > kMaxClauses)
            clauses_.clear();
        const std::string converted = convertJoined(missing);
        std::size_t pos = 0;
        for (std::string_view clause : missingClauses) {
            const std::size_t end = converted.find('\n', pos);
            if (end == std::string::npos)
                break; // the converter keeps line ends; nothing more to learn
            clauses_.insert_or_assign(std::string(clause), converted.substr(pos, end - pos));
            pos = end + 1;
        }
    }
    std::string out;
    out.reserve(text.size());
    for (const Piece& p : pieces) {
        const std::string_view piece = text.substr(p.begin, p.end - p.begin);
        const auto it = p.clause ? clauses_.find(std::string(piece)) : clauses_.end();
        out.append(it != clauses_.end() ? std::string_view(it->second) : piece);
    }
    return out;
}

} // namespace tovex
