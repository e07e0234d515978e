#include "platform/AppDir.h"
#include "platform/DisplayScript.h"
#include "ui/AppServices.h"
#include "ui/AppSetup.h"
#include "ui/TFrmMain.h"
#include "widgets/QtPrompter.h"
#include "widgets/ScriptDisplay.h"
#include "widgets/WidgetScript.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QRegularExpression>

#include <cstdio>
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

// Qt's own options of a widget program (taken by QApplication), with a value
// and without: accepted here so that they pass on to it.
const char* const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                       "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style",
                                       "stylesheet", "name", "title", "qmljsdebugger"};
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// What the words of the command line ask for.
struct Arguments {
    std::string dataDir;
    int exitCode = -1; // -1: start the window; else end at once with this status
};

int refuseArguments(const QString& why)
{
    std::fprintf(stderr, "tovex: %s (see tovex --help)\n", why.toLocal8Bit().constData());
    return 2;
}

// Reads the words before anything else is done, so that words the program
// does not understand are refused without a window and without a display.
// --help and --version answer on the terminal.
Arguments readArguments(int argc, char** argv)
{
    QCommandLineParser parser;
    // "-platform xcb" as Qt writes its options: one dash, a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({data, help, version});
    for (const char* name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("VALUE")));
    for (const char* name : kQtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);

    Arguments result;
    if (!parser.parse(words))
        result.exitCode = refuseArguments(parser.errorText().remove(QRegularExpression(QStringLiteral("\\.$"))));
    else if (!parser.positionalArguments().isEmpty())
        result.exitCode = refuseArguments(QStringLiteral("unexpected word '%1'").arg(parser.positionalArguments()[0]));
    else if (parser.values(data).size() > 1)
        result.exitCode = refuseArguments(QStringLiteral("--data given more than once"));
    else if (parser.isSet(data) && parser.value(data).isEmpty())
        result.exitCode = refuseArguments(QStringLiteral("--data needs a folder"));
    else if (parser.isSet(help))
        result.exitCode = std::fputs(kUsage, stdout) < 0 ? 1 : 0;
    else if (parser.isSet(version))
        result.exitCode = std::printf("tovex %s\n", TOVEX_VERSION) < 0 ? 1 : 0;
    result.dataDir = parser.value(data).toLocal8Bit().toStdString();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const Arguments arguments = readArguments(argc, argv);
    if (arguments.exitCode >= 0)
        return arguments.exitCode;
    const std::string& dataDir = arguments.dataDir;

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
