/*
 * Builds the program's text corpus of numbered entries. The entries of the embedded files are read
 * first; dat/corpus.txt, when present, is read after them and replaces any entry with the same id.
 * ParseCorpus cleans the text, drops a UTF-8 byte-order mark and feeds each line to Parser, which
 * tracks whether it is inside an entry and records each line it cannot use as a CorpusProblem.
 * ProgramCorpus loads once, on first use. An id with no entry reads as an empty string.
 */
#include "chart/Corpus.h"

#include "platform/AppDir.h"
#include "platform/EmbeddedFile.h"
#include "platform/FileIO.h"
#include "platform/TextEncoding.h"

#include <set>
#include <system_error>

namespace tovex::corpus {
// The table of embedded corpus files and its length, which ShippedCorpus walks in order.
const tovex::EmbeddedFile* files();
std::size_t fileCount();
} // namespace tovex::corpus

namespace tovex {

namespace {

// A user's corpus file larger than this is refused rather than read.
constexpr std::size_t kMaxCorpusFileBytes = std::size_t(64) << 20;

// The id of an "@ID" line, or −1 when it is not a number 0 … kMaxCorpusId.
int ParseId(std::string_view rest)
{
    // Spaces and tabs around the number are ignored, so "@ 12 " reads as 12.
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    // More than five characters are refused before any digit is added up, so the sum stays small
    // before it is compared with kMaxCorpusId.
    if (rest.empty() || rest.size() > 5)
        return -1;
    int id = 0;
    for (char c : rest) {
        if (c < '0' || c > '9')
            return -1;
        id = id * 10 + (c - '0');
    }
    return id <= kMaxCorpusId ? id : -1;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Collects entries line by line; an entry is kept only when it ends cleanly.
class Parser {
public:
    Parser(std::string_view source, std::vector<CorpusProblem>& problems) : source_(source), problems_(problems) {}

    // Comment lines and blank lines leave the state unchanged, so they may sit inside an entry
    // without ending it or adding to its text.
    void line(std::string_view text, int number)
    {
        if (text.empty() || text.front() == '#' || IsBlank(text))
            return;
        if (text.front() == '@')
            header(text.substr(1), number);
        else if (text.front() == '|')
            textLine(text.substr(1), number);
        else
            unknown(number);
    }

    std::vector<CorpusEntry> finish()
    {
        close();
        return std::move(entries_);
    }

private:
    enum class State { Outside, InEntry, Skipping };

    void report(int number, std::string message) { problems_.push_back({std::string(source_), number, std::move(message)}); }

    void header(std::string_view rest, int number)
    {
        // Each header first closes the entry before it. An invalid id then puts the parser in
        // Skipping, so that entry's text lines are dropped without further reports.
        close();
        const int id = ParseId(rest);
        if (id < 0) {
            report(number, "条目编号无效：“" + std::string(rest) + "”（应为 0 到 65535 的整数），此条目被略过");
            state_ = State::Skipping;
            return;
        }
        // A repeated id is reported but still parsed. Its text wins because addText overwrites the
        // map entry.
        if (!seen_.insert(id).second)
            report(number, "条目 " + std::to_string(id) + " 重复，以此处为准");
        current_ = {id, {}};
        lines_ = 0;
        state_ = State::InEntry;
    }

    void textLine(std::string_view text, int number)
    {
        // Only text outside any entry is reported; text under a skipped entry is dropped silently.
        if (state_ == State::Outside)
            report(number, "此行不属于任何条目，被略过");
        if (state_ != State::InEntry)
            return;
        // Lines are joined with CRLF and have no trailing break, so "|a" and "|b" give "a\r\nb".
        if (lines_++ > 0)
            current_.text += "\r\n";
        current_.text += text;
    }

    void unknown(int number)
    {
        std::string message = "无法识别的行（行首应为 @、| 或 #）";
        if (state_ == State::InEntry)
            message += "，条目 " + std::to_string(current_.id) + " 被略过";
        report(number, std::move(message));
        // An unknown line inside an entry discards the whole entry, because close keeps only
        // entries still in InEntry.
        if (state_ == State::InEntry)
            state_ = State::Skipping;
    }

    void close()
    {
        if (state_ == State::InEntry)
            entries_.push_back(std::move(current_));
        state_ = State::Outside;
    }

    std::string_view source_;
    std::vector<CorpusProblem>& problems_;
    std::vector<CorpusEntry> entries_;
    std::set<int> seen_;
    CorpusEntry current_;
    int lines_ = 0;
    State state_ = State::Outside;
};

} // namespace

std::vector<CorpusEntry> ParseCorpus(std::string_view text, std::string_view source,
                                     std::vector<CorpusProblem>& problems)
{
    // The text is cleaned by sanitizeUtf8 first, so the parser only sees its output; the
    // byte-order mark is removed after that step.
    const std::string clean = sanitizeUtf8(text);
    std::string_view rest = clean;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    Parser parser(source, problems);
    // Lines are numbered from 1 for the problem reports. A last line without a newline is still
    // read, while a final newline adds no empty line.
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // A CRLF line loses its carriage return.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        parser.line(line, number);
    }
    return parser.finish();
}

void TextCorpus::addText(std::string_view text, std::string_view source)
{
    // A later entry with the same id replaces the earlier one, both within one text and across
    // files.
    for (CorpusEntry& entry : ParseCorpus(text, source, problems_))
        entries_[entry.id] = std::move(entry.text);
}

void TextCorpus::addFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // A user file that does not exist, or cannot be checked, is skipped without a problem.
    if (!std::filesystem::exists(path, ec))
        return;
    std::string bytes, error;
    if (!readFileBytes(path, bytes, error, kMaxCorpusFileBytes)) {
        problems_.push_back({path.string(), 0, error});
        return;
    }
    addText(textFileToUtf8(bytes), path.string());
}

const std::string& TextCorpus::text(int id) const
{
    // The function-local empty string lets an unknown id return a reference too.
    static const std::string empty;
    const auto it = entries_.find(id);
    return it == entries_.end() ? empty : it->second;
}

bool TextCorpus::contains(int id) const { return entries_.count(id) != 0; }

TextCorpus ShippedCorpus()
{
    TextCorpus shipped;
    const EmbeddedFile* table = corpus::files();
    for (std::size_t i = 0; i < corpus::fileCount(); ++i)
        shipped.addText(table[i].bytes(), table[i].path);
    return shipped;
}

TextCorpus LoadCorpus(const std::filesystem::path& userFile)
{
    TextCorpus corpus = ShippedCorpus();
    corpus.addFile(userFile);
    return corpus;
}

const TextCorpus& ProgramCorpus()
{
    // The corpus is loaded on the first call and then kept for the rest of the program.
    static const TextCorpus program = LoadCorpus(AppDir::path("dat/corpus.txt"));
    return program;
}

const std::string& LoadText(int id) { return ProgramCorpus().text(id); }

std::string DescribeProblem(const CorpusProblem& problem)
{
    std::string where = problem.source;
    if (problem.line > 0)
        where += " 第" + std::to_string(problem.line) + "行";
    return where + "：" + problem.message;
}

} // namespace tovex
