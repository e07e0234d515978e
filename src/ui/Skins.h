#pragma once
#include <QString>
#include <QStringList>

namespace tovex {

// Skins are Qt style sheets in files skins/*.skn of the data folder; a skin
// is named by its file name up to the first ".".

// The names of the skin files in the folder, in file-name order.
QStringList SkinNames(const QString& skinsDir);
// The file of a skin name.
QString SkinFile(const QString& skinsDir, const QString& name);

enum class SkinLoad {
    Applied,
    Unreadable,    // the file is missing or cannot be read
    NotAStyleSheet // the file is not a Qt style sheet (a file in some other format)
};
// Applies the style sheet of the file to the whole program. Unless it is
// applied, the program's look stays as it was.
SkinLoad ApplySkin(const QString& file);
// Back to the platform's own look.
void ClearSkin();

} // namespace tovex
