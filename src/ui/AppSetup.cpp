#include "ui/AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace tovex {

void PrepareApplication(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // The program asks for 宋体 as its Windows version did; these are the
    // Chinese serif fonts of Linux distributions that take its place.
    const QStringList serif = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                               QStringLiteral("Source Han Serif CN"), QStringLiteral("AR PL UMing CN"),
                               QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), serif);

    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5); // 14 pixels at 96 dots per inch
    QApplication::setFont(font);
}

} // namespace tovex
