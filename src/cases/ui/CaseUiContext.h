#pragma once
#include <functional>

class QWidget;

namespace tovex {

class CaseTreeHost;
class MRecordBase;
class Prompter;

// What every case dialog and case command works with: the store, the one way
// to talk to the user, the case tree of the main window and the window the
// dialogs belong to. fitWindow passes a new dialog through the font scaler
// (may be empty).
struct CaseUiContext {
    MRecordBase& store;
    Prompter& prompter;
    CaseTreeHost& tree;
    QWidget* parent = nullptr;
    std::function<void(QWidget*)> fitWindow;

    void fit(QWidget* dialog) const
    {
        if (fitWindow)
            fitWindow(dialog);
    }
};

} // namespace tovex
