/*
 * Grabs each case dialog and a progress dialog as PNG pictures, once at the plain font and once
 * with a font offset of 10. Records are added through the fixture first, so the dialogs have names
 * and classes to show.
 */
#include "CaseDialogsFixture.h"
#include "cases/ui/TFrmEditClass.h"
#include "cases/ui/TFrmExportClass.h"
#include "cases/ui/TFrmRepeatRecord.h"
#include "cases/ui/TFrmSameName.h"
#include "cases/ui/TFrmSearch.h"
#include "ui/MUiFont.h"
#include <QProgressDialog>
using namespace tovex;
using namespace tovex::test;
class Shots : public CaseDialogs {};
TEST_F(Shots, All)
{
    add("张三", "家人"); add("张三", "家人"); add("李四", "亲戚朋友");
    for (int offset : {0, 10}) {
        // Forms are scaled only when the offset is non-zero, so offset 0 gives the plain layout.
        MUiFont font(offset, false);
        auto shot = [&](QWidget* w, const char* name) {
            if (offset) font.ScaleForm(w);
            w->show(); w->adjustSize(); QApplication::processEvents();
            // The file name joins the dialog name and the offset, for example editclass_10.png.
            w->grab().save(QStringLiteral("/tmp/shots/%1_%2.png").arg(name).arg(offset));
            w->hide();
        };
        { TFrmEditClass d(*store, prompter); shot(&d, "editclass"); }
        TSearchCriteria c; { TFrmSearch d(*store, prompter, c, {"家人"}); shot(&d, "search"); }
        { TFrmSameName d(prompter, {"张三 1980-5-12 8:30  家人", "李四 1980-5-12 8:30  亲戚朋友"}); shot(&d, "samename"); }
        { TFrmRepeatRecord d(*store, prompter, {}); d.find(); shot(&d, "repeat"); }
        { TFrmExportClass d(prompter, {"家人", "亲戚朋友", "临时保存"}); shot(&d, "export"); }
        { QProgressDialog d(QStringLiteral("导入进度：40％"), QStringLiteral("取消"), 0, 100); d.setValue(40); shot(&d, "progress"); }
    }
}
