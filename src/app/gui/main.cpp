#include "platform/AppDir.h"
#include "platform/ui/QtPrompter.h"
#include "ui/AppServices.h"
#include "ui/AppSetup.h"
#include "ui/TFrmMain.h"

#include <QApplication>
#include <QIcon>

#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    // --data DIR chooses the data folder; everything else is Qt's.
    std::string dataDir;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0)
            dataDir = argv[i + 1];
    }

    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("朗岳星衡命谱 " TOVEX_RELEASE));
    QApplication::setApplicationDisplayName(QStringLiteral("朗岳星衡命谱 " TOVEX_RELEASE));
    QApplication::setDesktopFileName(QStringLiteral("tovex"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tovex/tovex.png")));
    tovex::PrepareApplication(app);

    tovex::QtPrompter prompter;
    auto dir = tovex::AppDir::resolve(dataDir, tovex::AppDir::executableDir());
    std::string error;
    if (!tovex::AppDir::prepare(dir, error))
        prompter.message(error, "错误", tovex::Prompter::Icon::Error);
    tovex::AppDir::set(dir);

    // The program-wide objects live longer than the window.
    tovex::AppServices services(dir);
    tovex::TFrmMain window(services, prompter);
    prompter.setParent(&window);
    window.startUp();
    window.show();
    return app.exec();
}
