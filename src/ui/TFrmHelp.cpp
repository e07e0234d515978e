/*
 * Shows two read-only pages of fixed HTML, usage notes and release notes, as tabs of a dialog
 * whose single 关闭 button rejects it. Each page is a QTextBrowser built by page(), which passes its
 * HTML through ScriptDisplay::shown before it is displayed.
 */
#include "ui/TFrmHelp.h"

#include "widgets/MUiFont.h"
#include "widgets/ScriptDisplay.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tovex {

namespace {

const char* const kUsage = R"(<h3>排一个本命盘</h3>
<p>在右边的输入栏填好出生的年、月、日、时、分，选择公历或农历（农历闰月另勾选“农历闰月”）、性别和姓名，再选出生地的省份和县市，然后按“本命盘”（在年份或姓名栏按回车也可以）。命稿显示在“本命盘”页中。</p>
<p>年份按历史纪年输入，没有公元0年：公元前用负数，比如公元前120年就输入 -120。年份旁边的箭头逐年增减。</p>
<h3>出生地</h3>
<p>省份列表的最后一项“未知地”用来输入列表中没有的地点：在弹出的窗口中输入地名和经纬度（度 分，例如 116 30），按“保存”可存为常用地，以后按“&gt;”即可取回。省份下面的“&gt;”按钮可以输入县、市、区名直接查找。</p>
<p>使用真太阳时或地方时排盘时要用到出生地的经度，见“选项 ▸ 排盘设置”。各县市的经纬度可以在“辅助工具 ▸ 经纬度设置”中修改。</p>
<h3>流年</h3>
<p>排盘之后，输入栏中的流年列表列出一生的各个岁数，选一个岁数，命稿就跳到该岁的流年。</p>
<h3>命稿与评语</h3>
<p>在命稿、流年盘和评语上按右键，可以复制、设置选中文字的字体、另存为 RTF 或文本文件、打印（也可打印成 PDF 文件）；本命盘还可以导入以前保存的命稿。“选项 ▸ 命稿设置”改变命稿的字体和背景色，关闭软件时记住。</p>
<h3>设置与外观</h3>
<p>“选项 ▸ 排盘设置”中的排盘设置在下一次排盘时生效；界面字体的增减在重新启动软件后生效。“选项 ▸ 界面风格”选择界面的配色。</p>
<h3>数据文件夹</h3>
<p>设置、地点表、案例数据和评语文件都保存在数据文件夹中（dat、Tovex_f、skins 三个子文件夹）。可以用 --data 参数或环境变量 TOVEX_HOME 指定数据文件夹，也可以直接使用从旧版本复制过来的数据文件夹。</p>
)";

const char* const kHistory = R"(<h3>2.1</h3>
<ul>
<li>在 Linux 桌面上运行的新版本，保留原有的数据文件夹格式：设置文件、地点表、案例数据库和评语文件可以直接沿用。</li>
<li>窗口支持高分辨率屏幕，记住位置、大小和分隔条。</li>
<li>命稿可另存为 RTF 或文本文件，可打印或打印成 PDF 文件。</li>
<li>附带三种界面风格。</li>
</ul>
)";

QTextBrowser* page(const char* html)
{
    auto* b = new QTextBrowser;
    // Links are not followed, so clicking one cannot replace the page's text with the link's
    // target.
    b->setOpenLinks(false);
    // Room between the lines: the Chinese fonts' own spacing is tight for
    // paragraphs of running text.
    b->document()->setDefaultStyleSheet(QStringLiteral("p, li { line-height: 150%; }"));
    // The default style sheet affects only HTML set after it, which is why setHtml comes second.
    b->setHtml(ScriptDisplay::shown(QString::fromUtf8(html))); // markup is ASCII and stays
    return b;
}

} // namespace

TFrmHelp::TFrmHelp(MUiFont* uiFont, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("软件帮助"));
    auto* tabs = new QTabWidget;
    tabs->addTab(page(kUsage), QStringLiteral("使用说明"));
    tabs->addTab(page(kHistory), QStringLiteral("升级改进历史"));
    tabs->setAccessibleName(windowTitle());
    // Each page takes its tab's caption as its accessible name, so screen readers announce the
    // page the same way the tab reads.
    for (int i = 0; i < tabs->count(); ++i)
        tabs->widget(i)->setAccessibleName(tabs->tabText(i));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addWidget(tabs);
    v->addWidget(buttons);
    resize(560, 460);
    // Scaling comes after the resize and after every child exists; with a null uiFont the dialog
    // keeps its inherited font and the 560 by 460 size.
    if (uiFont)
        uiFont->ScaleForm(this);
}

} // namespace tovex
