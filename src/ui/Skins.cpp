#include "ui/Skins.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace tovex {

namespace {

// Set while a style sheet is tried: Qt reports a text it cannot parse only
// as a warning on the message log.
bool parseFailed = false;
QtMessageHandler previousHandler = nullptr;

void noteParseFailure(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("Could not parse")))
        parseFailed = true;
    else if (previousHandler)
        previousHandler(type, context, message);
}

// Whether Qt reads the text as a style sheet: it is tried on a widget that
// is never shown.
bool IsStyleSheet(const QString& text)
{
    parseFailed = false;
    previousHandler = qInstallMessageHandler(noteParseFailure);
    {
        QWidget probe;
        probe.setStyleSheet(text);
        probe.ensurePolished();
    }
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    return !parseFailed;
}

} // namespace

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

SkinLoad ApplySkin(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return SkinLoad::Unreadable;
    const QString sheet = QString::fromUtf8(f.readAll());
    if (!IsStyleSheet(sheet))
        return SkinLoad::NotAStyleSheet;
    qApp->setStyleSheet(sheet);
    return SkinLoad::Applied;
}

void ClearSkin()
{
    qApp->setStyleSheet(QString());
}

} // namespace tovex
