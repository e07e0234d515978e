#pragma once
// Runs the command-line tool in-process against a data folder and keeps what
// it printed, for the tests of the subcommands.
#include "cli/Commands.h"
#include "support/MiniJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tovex::test {

class CliRun {
protected:
    std::string out, err;

    // tovex-cli --data DIR WORDS...; returns the exit code.
    int runCli(const std::filesystem::path& dataDir, std::vector<std::string> words)
    {
        words.insert(words.begin(), {"--data", dataDir.string()});
        std::ostringstream o, e;
        cli::CommandIo io{o, e};
        const int rc = cli::runCli(words, io);
        out = o.str();
        err = e.str();
        return rc;
    }

    // The JSON printed, parsed; a text that is not JSON fails the test.
    static JsonValue json(const std::string& text)
    {
        JsonValue value;
        std::string error;
        EXPECT_TRUE(JsonReader::parse(text, value, error)) << error << ": " << text;
        return value;
    }
};

} // namespace tovex::test
