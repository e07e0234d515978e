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

const fs::path& folder()
{
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "tovex-fuzz-ini-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path file = folder() / "fuzz.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tovex::IniFile ini(file);
    const auto sections = ini.sections();
    std::string section = sections.empty() ? std::string("set") : sections.front();
    const auto values = ini.sectionValues(section);
    (void)ini.readInt(section, "leftpos", 0);
    (void)ini.readReal(section, "fLong", 120.0);
    (void)ini.readBool("window", "skined", false);

    // Names that cannot be written are refused; otherwise the write must read back.
    if (ini.writeInt(section, "fuzzKey", 42)) {
        tovex::IniFile fresh(file);
        check(fresh.readInt(section, "fuzzKey", 0) == 42);
        for (const auto& [key, value] : values)
            if (key != "fuzzKey" && tovex::IniFile(file).keyExists(section, key))
                check(fresh.readString(section, key, "") == value);
    }
    check(ini.writeString("新节", "名字", "值 ; \"引号\" "));
    check(tovex::IniFile(file).readString("新节", "名字", "") == "值 ; \"引号\" ");
    if (!values.empty())
        check(ini.eraseKey(section, values.front().first) &&
              !tovex::IniFile(file).keyExists(section, values.front().first));
    check(ini.eraseSection("新节") && !ini.sectionExists("新节"));

    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder()))
        files += entry.path().filename() == "fuzz.ini" ? 1 : 100;
    check(files == 1);
    return 0;
}
