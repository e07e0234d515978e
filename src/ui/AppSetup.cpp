#include "ui/AppSetup.h"

#include "widgets/WindowConstants.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

// The resources are compiled into a static library: they must be named once
// so that the linker keeps them. Outside any namespace, as the macro needs.
static void InitResources()
{
    Q_INIT_RESOURCE(tovex);
}

namespace tovex {

void PrepareApplication(QApplication& app)
{
    InitResources();
    QApplication::setApplicationName(QStringLiteral("朗岳星衡命谱 " TOVEX_RELEASE));
    QApplication::setApplicationDisplayName(QString::fromUtf8(kAppCaption));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // The program asks for 宋体 as its Windows version did. The reports line
    // up their columns with blanks, so the stand-in must draw Latin letters
    // and blanks at exactly half the width of a Chinese character, as 宋体
    // does: a Ming face with such Latin letters first, then a monospaced
    // one, and a proportional serif face only when nothing else is there.
    const QStringList serif = {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL New Sung"),
                               QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                               QStringLiteral("Source Han Serif SC"), QStringLiteral("WenQuanYi Zen Hei Mono")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), serif);

    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(kWindowFontPt);
    QApplication::setFont(font);
}

} // namespace tovex
