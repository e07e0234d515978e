#include "platform/TermOverrides.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace tovex {

namespace {

// Placeholders: code points of the supplementary private use area, which
// no dictionary converts and no text of ours holds.
constexpr char32_t kFirstPlaceholder = 0x10F000;

char32_t firstCodePoint(std::string_view text)
{
    std::size_t pos = 0;
    return nextCodePoint(text, pos);
}

} // namespace

TermOverrides::TermOverrides(const std::vector<Term>& terms) : terms_(terms)
{
    for (std::size_t i = 0; i < terms_.size(); ++i)
        byFirst_[firstCodePoint(terms_[i].first)].push_back(i);
    for (auto& [first, list] : byFirst_)
        std::stable_sort(list.begin(), list.end(),
                         [&](std::size_t a, std::size_t b) { return terms_[a].first.size() > terms_[b].first.size(); });
}

std::string TermOverrides::protect(std::string_view text) const
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = nextCodePoint(text, pos);
        const auto found = c < 0x80 ? byFirst_.end() : byFirst_.find(c);
        if (found != byFirst_.end()) {
            const std::string_view rest = text.substr(start);
            const auto term = std::find_if(found->second.begin(), found->second.end(),
                                           [&](std::size_t i) { return rest.starts_with(terms_[i].first); });
            if (term != found->second.end()) {
                appendUtf8(out, kFirstPlaceholder + static_cast<char32_t>(*term));
                pos = start + terms_[*term].first.size();
                continue;
            }
        }
        out.append(text.substr(start, pos - start));
    }
    return out;
}

std::string TermOverrides::restore(std::string_view converted) const
{
    std::string out;
    out.reserve(converted.size());
    std::size_t pos = 0;
    while (pos < converted.size()) {
        // Placeholders start with the byte F4, which nothing else of ours does.
        const void* hit = std::memchr(converted.data() + pos, 0xF4, converted.size() - pos);
        const std::size_t at = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - converted.data())
                                   : converted.size();
        out.append(converted.substr(pos, at - pos));
        if (at == converted.size())
            break;
        pos = at;
        const char32_t c = nextCodePoint(converted, pos);
        if (c >= kFirstPlaceholder && c - kFirstPlaceholder < terms_.size())
            out.append(terms_[c - kFirstPlaceholder].second);
        else
            out.append(converted.substr(at, pos - at));
    }
    return out;
}

// Simplified → traditional. The dictionaries choose the everyday sense of a
// character that stands for several traditional ones; in chart reports,
// calendars and the classics another sense is meant:
const TermOverrides& TermOverrides::toTraditional()
{
    static const TermOverrides table({
        // The earthly branch 丑 is never 醜 ("ugly"), which a lone 丑 becomes
        // (子丑寅卯, 1时丑, 丑土); in the classics 丑 does mean 醜 in these:
        {"丑", "丑"},
        {"可丑", "可醜"}, // 亦可丑也
        {"群丑", "群醜"}, // 离群丑也
        {"其丑", "其醜"}, // 获匪其丑
        {"获丑", "獲醜"},
        // The heavenly stems: 干 of 年干, 时干, 干：甲 is never 幹 ("trunk");
        // in the classics it is 幹 in 干父之蛊 and 乾 ("dried") in 噬干肉.
        {"干", "干"},
        {"干父", "幹父"},
        {"干母", "幹母"},
        {"干胏", "乾胏"},
        {"干肉", "乾肉"},
        // 征 of the oracles (征凶, 征吉) is "to march", not 徵 ("to summon"),
        // which a lone 征 becomes; 徵 stays in the words that mean a sign.
        {"征", "征"},
        {"征兆", "徵兆"},
        {"象征", "象徵"},
        {"特征", "特徵"},
        // 凶 "ill-omened" of the oracles (贞凶, 有凶) is not 兇 "violent".
        {"凶", "凶"},
        // Hexagram 31 咸 and 咸 "all" of the classics are not 鹹 "salty".
        {"咸", "咸"},
        // 復 "return" of hexagram 24 and of the oracles, not 複 or 覆.
        {"来复", "來復"}, // 七日来复, 其来复吉
        {"牵复", "牽復"}, // 小畜 九二
        {"天复", "天復"}, // the era name 901–904
        // The program's name: 岳 of a name is not 嶽.
        {"朗岳", "朗岳"},
        // 斗 the Dipper of hexagram 55 (日中见斗) is not 鬥 "fight".
        {"见斗", "見斗"},
        {"射斗", "射斗"},
    });
    return table;
}

// Traditional → simplified, for input typed in traditional characters.
const TermOverrides& TermOverrides::toSimplified()
{
    static const TermOverrides table(std::vector<Term>{
        // 乾 is the trigram and hexagram 乾 (乾造, 乾为天), never 干 "dry".
        {"乾", "乾"},
    });
    return table;
}

} // namespace tovex
