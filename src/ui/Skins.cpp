#include "ui/Skins.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace tovex {

QStringList SkinNames(const QString& skinsDir)
{
    QStringList names;
    const QStringList files =
        QDir(skinsDir).entryList({QStringLiteral("*.skn")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files)
        names << file.section(QLatin1Char('.'), 0, 0);
    return names;
}

QString SkinFile(const QString& skinsDir, const QString& name)
{
    return QDir(skinsDir).filePath(name + QStringLiteral(".skn"));
}

bool ApplySkin(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
    return true;
}

void ClearSkin()
{
    qApp->setStyleSheet(QString());
}

} // namespace tovex
