/*
 * Finds, prepares and holds the program's data folder. resolve picks a folder by precedence, and
 * prepare creates the three subfolders and writes each shipped default file that is not yet on
 * disk. set, get and path share one function-local static path, which starts as the working
 * directory. The intended order is resolve, then prepare, then set; every later lookup goes
 * through path.
 */
#include "platform/AppDir.h"

#include "platform/EmbeddedFile.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tovex::defaults {
// The table of shipped default files and its length, walked by prepare.
const tovex::EmbeddedFile* files();
std::size_t fileCount();
} // namespace tovex::defaults

namespace tovex {

namespace fs = std::filesystem;

namespace {

fs::path& current()
{
    // The static is initialised on the first call, so the working directory is taken then rather
    // than at program start; set overwrites it.
    static fs::path dir = fs::current_path();
    return dir;
}

std::string envText(const char* name)
{
    const char* v = std::getenv(name);
    // An unset variable reads as empty, so callers treat unset and empty alike.
    return v ? std::string(v) : std::string();
}

} // namespace

fs::path AppDir::resolve(const std::string& explicitDir, const fs::path& exeDir)
{
    if (!explicitDir.empty())
        return fs::absolute(explicitDir);
    // An empty TOVEX_HOME is skipped exactly like an unset one.
    if (std::string home = envText("TOVEX_HOME"); !home.empty())
        return fs::absolute(home);
    std::error_code ec;
    // Passing ec keeps an unreadable executable folder from throwing; it then counts as having no
    // dat.
    if (!exeDir.empty() && fs::is_directory(exeDir / "dat", ec))
        return exeDir;
    if (std::string xdg = envText("XDG_DATA_HOME"); !xdg.empty())
        return fs::path(xdg) / "tovex";
    // With HOME unset this gives the relative path .local/share/tovex.
    return fs::path(envText("HOME")) / ".local" / "share" / "tovex";
}

bool AppDir::prepare(const fs::path& dir, std::string& error)
{
    std::error_code ec;
    // Stops at the first subfolder that cannot be made.
    for (const char* sub : {"dat", "Tovex_f", "skins"}) {
        fs::create_directories(dir / sub, ec);
        if (ec) {
            error = "无法建立数据文件夹 " + (dir / sub).string() + "：" + ec.message();
            return false;
        }
    }
    const EmbeddedFile* table = defaults::files();
    for (std::size_t i = 0; i < defaults::fileCount(); ++i) {
        fs::path target = dir / table[i].path;
        // Any existing file is kept, whatever it holds.
        if (fs::exists(target, ec))
            continue;
        // The error here is not checked; a missing parent makes the write below fail instead.
        fs::create_directories(target.parent_path(), ec);
        fs::path temp = target;
        // The bytes go to a sibling such as dat/set.ini.new and are renamed into place, so an
        // interrupted copy never leaves a partial file under the real name.
        temp += ".new";
        {
            std::ofstream out(temp, std::ios::binary);
            out.write(reinterpret_cast<const char*>(table[i].data), static_cast<std::streamsize>(table[i].size));
            if (!out) {
                error = "无法写入 " + target.string();
                fs::remove(temp, ec);
                return false;
            }
        }
        // The inner block has closed the stream before this rename.
        fs::rename(temp, target, ec);
        if (ec) {
            error = "无法写入 " + target.string() + "：" + ec.message();
            return false;
        }
    }
    return true;
}

void AppDir::set(const fs::path& dir)
{
    current() = dir;
}

const fs::path& AppDir::get()
{
    return current();
}

fs::path AppDir::path(std::string_view relative)
{
    return current() / fs::path(relative);
}

fs::path AppDir::executableDir()
{
    std::error_code ec;
    // Uses the Linux /proc link; failure gives an empty path, which resolve treats as no
    // executable folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

} // namespace tovex
