// tovex-cli cases add: a new case from chart options, checked and cleaned as
// the desktop program does when it computes a chart and saves it.
#include "cli/CasesCli.h"
#include "cli/ChartOptions.h"
#include "cli/CliText.h"

#include "cases/CaseTree.h"
#include "chart/MTovexPan.h"
#include "platform/RichDoc.h"

#include <algorithm>
#include <ostream>

namespace tovex::cli::cases {

namespace {

constexpr const char* kUnknownClassMessage =
    "请输入已经存在的类别名！如果要增加一个新的类别，请到案例列表上按鼠标右键-增加类别！";

// The class of the options; 0, or the exit code after a message.
int readClass(Context& c, TRecordData& r)
{
    r.className = c.args.value("--class", kDefaultClassName);
    std::vector<std::string> classes;
    if (!c.store.ReadClassList(classes))
        return refuse(c, c.store.LastError().empty() ? "无法读取案例类别！" : c.store.LastError());
    if (std::find(classes.begin(), classes.end(), r.className) == classes.end())
        return refuse(c, kUnknownClassMessage);
    return 0;
}

} // namespace

int add(Context& c)
{
    TRecordData r;
    if (int rc = ReadChartRequest(c.args, c.io, "cases add", r))
        return rc;
    // The window saves only a case whose chart it could compute.
    MTovexPan pan;
    if (!pan.Calculate(r))
        return refuse(c, pan.Message());
    if (int rc = readClass(c, r))
        return rc;
    const std::string comment = c.args.value("--comment", kDefaultRemarkText);
    r.remarkText = comment;
    std::erase(r.remarkText, '\'');
    if (c.store.InsertCaseWithComment(r, RichDoc::fromPlainText(comment, CharFormat{})) == -1)
        return refuse(c, c.store.LastError());
    if (c.json)
        c.io.out << caseJson(r).dump() << "\n";
    else
        c.io.out << r.id << "  " << visibleText(CaseCaption(r)) << "  " << visibleText(r.className) << "\n";
    return 0;
}

} // namespace tovex::cli::cases
