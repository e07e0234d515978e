#pragma once
#include "cases/RecordData.h"

#include <QString>

class QWidget;

namespace tovex {

// What the case commands need from the window that shows the current case:
// its record, its chart and its input panel. The main window implements it.
class CaseScreen {
public:
    virtual ~CaseScreen() = default;

    // The case on screen (the chart input and its case fields).
    virtual TRecordData& currentRecord() = 0;
    // A natal chart was computed for the current record.
    virtual bool chartValid() const = 0;
    // Puts a stored case into the input controls and the current record,
    // its stored place included.
    virtual void showCaseInputs(const TRecordData& record) = 0;
    // Computes the natal chart of the current record with every after-chart
    // step; on failure the engine's message has been shown. True on success.
    virtual bool chartCurrentRecord() = 0;
    // The input panel still shows the birth data of the chart on screen.
    virtual bool inputsMatchChart() const = 0;
    // 本命盘: the current record takes the input panel's birth data and its
    // chart is computed. True when a chart is on screen afterwards.
    virtual bool chartFromInputs() = 0;
    // Empties the natal report; no chart is valid afterwards.
    virtual void clearChart() = 0;
    // The new-case state of 新建, without its question.
    virtual void resetToNewCase() = 0;
    // Brings the natal report tab to the front.
    virtual void showFirstPage() = 0;
    // Applies the window state read at start-up, once.
    virtual void applyPendingState() = 0;
    // Stores the tree's display style and sort order in the settings.
    virtual void storeTreeDisplay(int showStyle, int sortOrder) = 0;
    // Passes a dialog through the window's font scaling.
    virtual void scaleDialog(QWidget* dialog) = 0;
    // The window caption (progress of long tree work).
    virtual void setCaption(const QString& caption) = 0;
    // A note about the listed cases, shown where it is never saved with a
    // comment (empty text removes it).
    virtual void showCaseNote(const QString& text) = 0;
};

} // namespace tovex
