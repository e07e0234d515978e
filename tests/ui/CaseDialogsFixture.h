#pragma once
#include "UiFixture.h"

#include "cases/MRecordBase.h"
#include "cases/ui/CaseTreeHost.h"
#include "cases/ui/CaseUiContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovex::test {

// The case tree as the case dialogs see it: a list of ids, and a log of
// what was asked of it.
class FakeCaseTree : public CaseTreeHost {
public:
    bool loading = false;
    std::vector<int> shown;
    std::vector<std::string> calls;
    int viewed = 0;

    bool treeLoading() const override { return loading; }
    void showCases(const std::vector<int>& ids) override
    {
        calls.push_back("showCases");
        shown = ids;
    }
    std::vector<int> collectShownIds() const override { return shown; }
    bool selectAndViewCase(int id) override
    {
        viewed = id;
        return true;
    }
    void followStoredCase() override { calls.push_back("followStoredCase"); }
    void offerCommentSave() override { calls.push_back("offerCommentSave"); }
    void reloadStore() override { calls.push_back("reloadStore"); }
    void showFirstPage() override { calls.push_back("showFirstPage"); }
};

// Runs fn on the top-level dialog of this object name as soon as it is
// shown (call before the action that opens it; several may wait at once).
inline void WhenShown(const char* objectName, std::function<void(QDialog*)> fn)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    const QString name = QString::fromUtf8(objectName);
    QObject::connect(timer, &QTimer::timeout, [timer, name, fn] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                fn(qobject_cast<QDialog*>(w));
                return;
            }
        }
    });
    timer->start();
}

inline void Click(QWidget* parent, const char* name)
{
    Find<QAbstractButton>(parent, name)->click();
}

// A data folder with an open case store and a fake tree, for the case dialogs.
class CaseDialogs : public DataFolder {
protected:
    std::unique_ptr<MRecordBase> store;
    FakeCaseTree tree;

    void SetUp() override
    {
        DataFolder::SetUp();
        store = std::make_unique<MRecordBase>(dir);
        ASSERT_EQ(store->Open(dir / "dat" / "Tovex.db", true), 0);
    }
    void TearDown() override
    {
        store.reset();
        DataFolder::TearDown();
    }

    CaseUiContext context() { return CaseUiContext{*store, prompter, tree, nullptr, {}}; }

    // A stored Gregorian case with a comment file.
    int add(const std::string& name, const std::string& className, int year = 1980, int hour = 8,
            const std::string& remark = "评语", bool lunar = false)
    {
        TRecordData r;
        r.name = name;
        r.className = className;
        r.date = {static_cast<std::int16_t>(year), 5, 12, static_cast<std::int16_t>(hour), 30};
        r.lunar = lunar;
        r.placeName = "未知地";
        r.province = 34;
        r.remarkText = remark;
        r.remarkFile = name + "_" + std::to_string(store->LastId() + 1);
        const int id = store->InsertCase(r);
        std::ofstream(dir / "Tovex_f" / (r.remarkFile + ".rtf")) << "{\\rtf1 " << name << "}";
        return id;
    }

    std::vector<std::string> classList()
    {
        std::vector<std::string> list;
        EXPECT_TRUE(store->ReadClassList(list));
        return list;
    }
    std::string classOf(int id)
    {
        TRecordData r;
        return store->LoadCase(id, r) ? r.className : "<none>";
    }
};

} // namespace tovex::test
