#include "platform/AppDir.h"
#include "platform/DisplayScript.h"
#include "ui/AppServices.h"
#include "ui/AppSetup.h"
#include "ui/TFrmMain.h"
#include "widgets/QtPrompter.h"
#include "widgets/ScriptDisplay.h"
#include "widgets/WidgetScript.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const kUsage =
    "Usage: tovex [--data DIR] [Qt options]\n"
    "The desktop program of 朗岳星衡命谱: natal charts, the case database and the perpetual calendar.\n\n"
    "  --data DIR   the data folder (dat/, Tovex_f/, skins/); else TOVEX_HOME, else the folder of\n"
    "               the program when it holds dat/, else $XDG_DATA_HOME/tovex\n"
    "  --help       this text\n"
    "  --version    the version\n\n"
    "See also: man tovex, tovex-cli --help\n";

// --help and --version answer on the terminal without opening a window.
bool answeredOnTerminal(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tovex %s\n", TOVEX_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (answeredOnTerminal(argc, argv))
        return 0;

    // --data DIR chooses the data folder; everything else is Qt's.
    std::string dataDir;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0)
            dataDir = argv[i + 1];
    }

    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("tovex"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tovex/tovex.png")));
    tovex::PrepareApplication(app);

    tovex::QtPrompter prompter;
    auto dir = tovex::AppDir::resolve(dataDir, tovex::AppDir::executableDir());
    std::string error;
    if (!tovex::AppDir::prepare(dir, error))
        prompter.message(error, "错误", tovex::Prompter::Icon::Error);
    tovex::AppDir::set(dir);
    // The display script: stored in set.ini; at the first start, the locale's.
    tovex::ScriptDisplay::instance().setScript(
        tovex::readDisplayScript(tovex::AppDir::path("dat/set.ini"), tovex::scriptOfEnvironment()));
    tovex::WidgetScript::install(app);

    // The program-wide objects live longer than the window.
    tovex::AppServices services(dir);
    tovex::TFrmMain window(services, prompter);
    prompter.setParent(&window);
    window.startUp();
    window.show();
    return app.exec();
}
