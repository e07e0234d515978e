#pragma once
#include "chart/ChartRequest.h"
#include "input/PastedPillars.h"
#include "input/QuickInput.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tovex {

class MUiFont;
class Prompter;

// The fast input dialog (快速输入): text typed or pasted into one box, read
// one of three ways: a compact date code (快速输入), free text confirmed from
// a summary (模糊输入), or four pillars (八字输入). It closes with what it
// read; the main window acts on the result after it has closed.
class TFrmFastDate : public QDialog {
    Q_OBJECT
public:
    TFrmFastDate(Prompter& prompter, MUiFont* uiFont, QWidget* parent = nullptr);

    void Paste();        // ∨
    void ShowHelp();     // the help button
    void ReadQuick();    // 快速输入
    void ReadFuzzy();    // 模糊输入
    void ReadPillars();  // 八字输入

    // What was read: None until one reading succeeds and closes the dialog.
    FastInputKind Kind() const { return kind_; }
    const QuickDate& Date() const { return date_; }           // Kind Date
    const ChartRequest& Parsed() const { return parsed_; }    // Kind Parsed
    const PillarChars& Pillars() const { return pillars_; }   // Kind Pillars

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Pastes when the box is empty, so that a reading can start from the clipboard.
    void pasteIfEmpty();
    void finish(FastInputKind kind);

    Prompter& prompter_;
    FastInputKind kind_ = FastInputKind::None;
    QuickDate date_;
    ChartRequest parsed_;
    PillarChars pillars_;

    QPlainTextEdit* MeoIn = nullptr;
    QToolButton* BtnHelp = nullptr;
    QToolButton* pasteButton = nullptr;
    QPushButton* quickInputButton = nullptr;
    QPushButton* pillarsInputButton = nullptr;
    QPushButton* fuzzyInputButton = nullptr;
    QPushButton* backButton = nullptr;
};

} // namespace tovex
