#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The text corpus: numbered texts of the hexagrams, their lines and the verse
// books, quoted by the reports and the Book of Changes viewer (ids in
// chart/CorpusIds.h).
//
// File format (UTF-8; a byte-order mark is skipped, CR LF line ends read as LF):
//   @ID    starts the entry with the numeric id ID, 0 … 65535;
//   |TEXT  one line of the entry's text, everything after the '|' exactly as
//          written; the lines of one entry are joined by "\r\n" (a line break
//          within a report paragraph). An entry without text lines is empty;
//   #…     a comment; blank lines are ignored.
// Any other line is an error: its entry is dropped. A repeated id replaces the
// earlier entry of the same file. The shipped corpus is src/chart/corpus/*.txt,
// compiled in; a user's dat/corpus.txt in the data folder adds entries and
// replaces shipped ones.
namespace tovex {

inline constexpr int kMaxCorpusId = 65535;

struct CorpusProblem {
    std::string source; // file name, or "" for text given directly
    int line = 0;       // 1-based line number
    std::string message;
};

struct CorpusEntry {
    int id = 0;
    std::string text;
};

// Parses corpus text. Malformed lines and entries are skipped and reported in
// problems (with the given source name); the input never makes this fail.
std::vector<CorpusEntry> ParseCorpus(std::string_view text, std::string_view source,
                                     std::vector<CorpusProblem>& problems);

class TextCorpus {
public:
    // Adds the entries of corpus text, replacing entries with the same id.
    void addText(std::string_view text, std::string_view source);

    // Adds a corpus file when it exists: UTF-8, or GBK when it is not valid
    // UTF-8. A file that cannot be read is reported as a problem.
    void addFile(const std::filesystem::path& path);

    // The text of an id; empty when there is no entry.
    const std::string& text(int id) const;
    bool contains(int id) const;
    std::size_t size() const { return entries_.size(); }
    const std::map<int, std::string>& entries() const { return entries_; }

    // Everything skipped while adding texts and files.
    const std::vector<CorpusProblem>& problems() const { return problems_; }

private:
    std::map<int, std::string> entries_;
    std::vector<CorpusProblem> problems_;
};

// The corpus compiled into the program.
TextCorpus ShippedCorpus();

// The shipped corpus with a user's corpus file (when it exists) laid over it.
TextCorpus LoadCorpus(const std::filesystem::path& userFile);

// The corpus of the running program: the shipped corpus with dat/corpus.txt of
// the data folder laid over it. Loaded on first use, after the data folder is
// set; kept for the rest of the run.
const TextCorpus& ProgramCorpus();

// Load text (id): the program corpus text of an id, empty when absent.
const std::string& LoadText(int id);

// A problem as one line for a message box: "FILE 第N行：message".
std::string DescribeProblem(const CorpusProblem& problem);

} // namespace tovex
