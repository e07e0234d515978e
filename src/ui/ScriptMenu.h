#pragma once
#include <filesystem>

class QMenu;

namespace tovex {

class Prompter;

// 选项 ▸ 文字: 简体, 繁體（臺灣）, 繁體（香港）. Choosing one shows every
// window in that script at once and stores it in set.ini (key iScript).
// The items are named MnuScriptHans, MnuScriptHant, MnuScriptHantHk.
void AddScriptMenu(QMenu* options, const std::filesystem::path& setIni, Prompter& prompter);

} // namespace tovex
