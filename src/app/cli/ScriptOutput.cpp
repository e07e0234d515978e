/*
 * Picks the output script from the command line and converts what the program writes into it.
 * takeScript starts from the locale's script, takes the first --script option out of the words,
 * and refuses an unknown name or a repeated option. ScriptOutput puts a LineBuffer in front of
 * each stream's own buffer, so text is collected up to each newline, converted with toScript, and
 * passed on; the destructor puts the original buffers back. With Script::Hans nothing is replaced.
 */
#include "cli/ScriptOutput.h"
#include "cli/CliArgs.h"

#include "platform/ScriptConverter.h"

namespace tovex::cli {

bool takeScript(std::vector<std::string>& words, Script& script, std::ostream& err)
{
    script = scriptOfEnvironment();
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string code;
        std::size_t count = 1;
        if (words[i] == "--script") {
            // "--script" as the last word has no value to take, so it is an error rather than
            // being ignored.
            if (i + 1 >= words.size()) {
                err << "tovex-cli: --script needs hans, hant or hant-hk\n";
                return false;
            }
            code = words[i + 1];
            count = 2;
        } else if (words[i].starts_with("--script=")) {
            // 9 is the length of "--script=", so "--script=hant" gives "hant".
            code = words[i].substr(9);
        } else {
            continue;
        }
        const auto chosen = scriptFromCode(code);
        if (!chosen) {
            err << "tovex-cli: unknown script '" << code << "' (hans, hant or hant-hk)\n";
            return false;
        }
        script = *chosen;
        // count is 2 for the separate form, so both the option and its value leave the words that
        // later parsing sees.
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                    words.begin() + static_cast<std::ptrdiff_t>(i + count));
        break;
    }
    // The loop stops after the first match, so any second --script is still in the words and is
    // refused here.
    if (hasOption(words, "--script")) {
        err << "tovex-cli: option --script given more than once\n";
        return false;
    }
    return true;
}

// Collects a line, then writes it converted to the stream buffer it stands in for.
class ScriptOutput::LineBuffer : public std::streambuf {
public:
    LineBuffer(Script script, std::streambuf* target) : script_(script), target_(target) {}
    ~LineBuffer() override { flushLine(); }

protected:
    // No put area is set up, so every character arrives here; eof adds nothing but is answered as
    // success.
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        line_ += traits_type::to_char_type(c);
        if (c == '\n')
            flushLine();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        for (std::streamsize i = 0; i < n; ++i)
            overflow(traits_type::to_int_type(s[i]));
        return n;
    }
    int sync() override
    {
        // Writes out a partial line first, so a flush shows text that has no newline yet.
        flushLine();
        return target_->pubsync();
    }

private:
    void flushLine()
    {
        if (line_.empty())
            return;
        const std::string converted = toScript(line_, script_);
        target_->sputn(converted.data(), static_cast<std::streamsize>(converted.size()));
        line_.clear();
    }

    Script script_;
    std::streambuf* target_;
    std::string line_;
};

ScriptOutput::ScriptOutput(Script script, std::ostream& out, std::ostream& err) : out_(out), err_(err)
{
    if (script == Script::Hans)
        return;
    outBuffer_ = std::make_unique<LineBuffer>(script, out.rdbuf());
    errBuffer_ = std::make_unique<LineBuffer>(script, err.rdbuf());
    outTarget_ = out.rdbuf(outBuffer_.get());
    errTarget_ = err.rdbuf(errBuffer_.get());
}

ScriptOutput::~ScriptOutput()
{
    if (!outBuffer_)
        return;
    // Flushing syncs each LineBuffer, which writes any unfinished line to the old buffer before it
    // is restored.
    out_.flush();
    err_.flush();
    out_.rdbuf(outTarget_);
    err_.rdbuf(errTarget_);
}

} // namespace tovex::cli
