#pragma once
#include "cases/MRecordBase.h"
#include "cases/ui/CaseTreeHost.h"
#include "platform/AppDir.h"

#include <QTabWidget>

#include <functional>

namespace tovex {

// The main window's case side until the case tree is in place: it lists
// nothing, and reloading reopens the case store.
class CaseTreeStandIn : public CaseTreeHost {
public:
    CaseTreeStandIn(MRecordBase& store, QTabWidget* pages) : store_(store), pages_(pages) {}

    bool treeLoading() const override { return false; }
    void showCases(const std::vector<int>&) override {}
    std::vector<int> collectShownIds() const override { return {}; }
    bool selectAndViewCase(int) override { return false; }
    void offerCommentSave() override {}
    void reloadStore() override { store_.Open(AppDir::path("dat/Tovex.db"), true); }
    void showFirstPage() override { pages_->setCurrentIndex(0); }

private:
    MRecordBase& store_;
    QTabWidget* pages_;
};

} // namespace tovex
