#pragma once
#include "cases/ui/CaseUiContext.h"

#include <cstdint>
#include <random>
#include <string>

namespace tovex {

// The case commands of the file menu: restore, backup and delete all, the
// duplicate finder and tidy, import and export. Long work runs off the UI
// thread with a progress dialog and can be cancelled, leaving the case data
// as it was. Commands that replace the case data under the open window
// (import, restore, delete all, tidy, deleting duplicates) first offer to
// save a changed comment, then reopen the store and rebuild the tree in place.
class CaseFileCommands {
public:
    // seed: for the deletion code (the main window passes the clock).
    CaseFileCommands(CaseUiContext context, std::uint32_t seed) : ctx_(std::move(context)), random_(seed) {}

    void restore();    // 还原案例数据
    void backup();     // 备份案例数据
    void deleteAll();  // 删除案例数据
    void duplicates(); // 整理数据 ▸ 查找重复
    void tidy();       // 整理数据 ▸ 打扫数据
    void importDb();   // 导入导出 ▸ 添加db文件
    void exportDb();   // 导入导出 ▸ 导出db文件

    // The deletion code: four decimal digits from the generator.
    static std::string DeletionCode(std::mt19937& random);

private:
    void tell(const std::string& text, bool error = false) const;
    // Reopens the store and rebuilds the tree after the case data changed, and tells so.
    void reloadAndTell(const std::string& text);

    CaseUiContext ctx_;
    std::mt19937 random_;
};

} // namespace tovex
