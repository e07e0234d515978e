// tovex-cli cases export | import | backup | restore | tidy.
#include "cli/CasesCli.h"

#include "cases/Maintenance.h"
#include "platform/LocalClock.h"

#include <algorithm>
#include <ostream>
#include <system_error>

namespace tovex::cli::cases {

namespace fs = std::filesystem;

namespace {

// The one path an action takes; false after a usage message.
bool onePath(Context& c, const char* action, const char* what, fs::path& out)
{
    // The path is the second positional word. Any other count, whether the path is missing or
    // there are extra words, prints the usage line, and the caller turns that into exit code 2.
    if (c.args.positional().size() != 2) {
        c.io.err << "tovex-cli cases " << action << ": give one " << what << "\n";
        return false;
    }
    out = c.args.positional()[1];
    return true;
}

} // namespace

int exportCases(Context& c)
{
    fs::path path;
    if (!onePath(c, "export", "file (or folder) to write", path))
        return 2;
    // Every --class given must name an existing class before anything is written. With no --class
    // at all, classes stays empty and the store is told to export every class.
    std::vector<std::string> known;
    if (!c.store.ReadClassList(known))
        return refuse(c, c.store.LastError().empty() ? "无法读取案例类别！" : c.store.LastError());
    std::vector<std::string> classes = c.args.values("--class");
    for (const auto& cls : classes)
        if (std::find(known.begin(), known.end(), cls) == known.end())
            return refuse(c, "没有这个类别：" + cls);
    std::error_code ec;
    // A folder gets a file named after the current local time, so two exports in the same moment
    // collide and the second is refused. A plain path that already exists is never overwritten.
    // The error_code overloads make a failed filesystem query read as false instead of throwing.
    if (fs::is_directory(path, ec)) {
        path = ExportFilePath(path, LocalNow());
        if (fs::exists(path, ec))
            return refuse(c, "当前时间的数据库文件已经存在，请稍后再导出！");
    } else if (fs::exists(path, ec)) {
        return refuse(c, "导出文件已经存在：" + path.string());
    }
    int n = c.store.ExportDatabase(path, classes, classes.empty(), progressOnTerminal(c.io));
    // A count of zero means nothing was exported, so it is treated like a failure. The store's own
    // error is appended on a new line only when it has one.
    if (n <= 0)
        return refuse(c, "没有可以导出的案例，或者无法创建导出数据库，导出失败，请重启软件再次试试！"
                             + (c.store.LastError().empty() ? std::string() : "\n" + c.store.LastError()));
    c.io.out << " " << n << " 个案例生日文件已经保存到：" << path.string() << "\n";
    return 0;
}

int importCases(Context& c)
{
    fs::path path;
    if (!onePath(c, "import", "case database file to import", path))
        return 2;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return refuse(c, "不存在这个数据库文件，无法导入！");
    int n = c.store.ImportDatabase(path, progressOnTerminal(c.io));
    if (n <= 0)
        return refuse(c, c.store.LastError());
    c.io.out << "共导入 " << n << " 个案例！请重启软件！\n";
    if (!c.store.LastError().empty())
        c.io.out << c.store.LastError() << "\n"; // what was repaired on the way
    return 0;
}

int backup(Context& c)
{
    fs::path folder;
    if (!onePath(c, "backup", "folder to put the backup in", folder))
        return 2;
    // The backup folder is named after the current local time under the given folder, so a second
    // backup in the same moment is refused rather than merged.
    const fs::path target = folder / BackupFolderName(LocalNow());
    std::error_code ec;
    if (fs::exists(target, ec))
        return refuse(c, "当前时间的文件夹已经存在，请稍后再备份！");
    fs::create_directories(target, ec);
    if (ec)
        return refuse(c, "无法建立文件夹 " + target.string() + "：" + ec.message());
    if (!c.store.Backup(target)) {
        // No half-made backup is left to be mistaken for a whole one.
        fs::remove_all(target, ec);
        return refuse(c, c.store.LastError());
    }
    c.io.out << "成功备份，已保存到" << target.string() << "目录下\n";
    return 0;
}

int restore(Context& c)
{
    fs::path folder;
    if (!onePath(c, "restore", "backup folder (holding Tovex.db and Tovex_f)", folder))
        return 2;
    // The question is asked before the folder is inspected, and declining returns 1. Both Tovex.db
    // and the Tovex_f folder must exist before the store is asked to restore.
    if (!confirm(c, "执行此操作将覆盖现有的案例数据，要继续吗？"))
        return 1;
    std::error_code ec;
    if (!fs::is_regular_file(folder / "Tovex.db", ec))
        return refuse(c, "没有要还原的的db数据文件！");
    if (!fs::is_directory(folder / "Tovex_f", ec))
        return refuse(c, "没有要还原的评语文件夹！");
    if (!c.store.Restore(folder, nullptr, progressOnTerminal(c.io)))
        return refuse(c, c.store.LastError());
    c.io.out << "成功还原，请重新打开软件！\n";
    return 0;
}

int tidy(Context& c)
{
    if (!confirm(c, "只有数据库案例较多，并且经过频繁删除、改名等操作，才需要整理数据。确定要整理吗？"))
        return 1;
    int n = c.store.Compact(progressOnTerminal(c.io));
    // A zero count with no store error is not a failure: it is printed as a result, for example "
    // 0 个案例已经整理出来！".
    if (n <= 0 && !c.store.LastError().empty())
        return refuse(c, c.store.LastError());
    c.io.out << " " << n << " 个案例已经整理出来！\n";
    return 0;
}

} // namespace tovex::cli::cases
