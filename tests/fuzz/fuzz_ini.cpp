// Parses arbitrary bytes as a settings file in a private temporary folder,
// reads and writes keys and checks that writes read back, that untouched
// keys keep their values and that no temporary file is left behind.
#include "FuzzFolder.h"
#include "platform/IniFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

using tovex::fuzz::check;

namespace {

bool isFuzzKey(std::string key)
{
    for (char& c : key)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key == "fuzzkey";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tovex::fuzz::FuzzFolder folder("ini");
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
