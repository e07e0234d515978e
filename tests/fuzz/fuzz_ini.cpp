// Parses arbitrary bytes as a settings file in a private temporary folder,
// reads and writes keys and checks that writes read back, that untouched
// keys keep their values and that no temporary file is left behind.
#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private folder for one input, removed when the input is done (the fuzzer
// may end the process without running exit handlers).
struct Folder {
    fs::path path;
    Folder()
    {
        // A memory file system when there is one: every write is flushed to the disk.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tovex-fuzz-ini-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

bool isFuzzKey(std::string key)
{
    for (char& c : key)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key == "fuzzkey";
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Folder folder;
    const fs::path file = folder.path / "fuzz.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tovex::IniFile ini(file);
    const auto sections = ini.sections();
    const std::string section = sections.empty() ? std::string("set") : sections.front();
    const auto values = ini.sectionValues(section);
    (void)ini.readInt(section, "leftpos", 0);
    (void)ini.readReal(section, "fLong", 120.0);
    (void)ini.readBool("window", "skined", false);

    // Names that cannot be written are refused; otherwise the write must read
    // back and leave the other keys of the section as they were.
    if (ini.writeInt(section, "fuzzKey", 42)) {
        const tovex::IniFile fresh(file);
        check(fresh.readInt(section, "fuzzKey", 0) == 42);
        for (const auto& [key, value] : values)
            if (!isFuzzKey(key))
                check(fresh.readString(section, key, "") == value);
    }
    check(ini.writeString("新节", "名字", "值 ; \"引号\" "));
    check(tovex::IniFile(file).readString("新节", "名字", "") == "值 ; \"引号\" ");
    if (!values.empty())
        check(ini.eraseKey(section, values.front().first) &&
              !tovex::IniFile(file).keyExists(section, values.front().first));
    check(ini.eraseSection("新节") && !ini.sectionExists("新节"));

    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder.path))
        files += entry.path().filename() == "fuzz.ini" ? 1 : 100;
    check(files == 1);
    return 0;
}
