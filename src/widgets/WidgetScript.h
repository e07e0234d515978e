#pragma once
#include <QObject>

class QApplication;
class QComboBox;
class QWidget;

namespace tovex {

// Shows the captions of every window in the display script: window titles,
// labels, buttons, group boxes, tabs, menus and their items, tool tips. A
// widget's texts are converted when it is shown, when it paints a text its
// code changed, and when the script changes. Texts that hold the user's data
// (edit fields, lists, drop-down lists, text panes, tree items) are left
// alone, as is any widget or menu item marked with keepItsText.
//
// The program's own text of each caption is kept with it, so switching back
// to simplified restores it exactly; code that reads a caption back reads
// what is shown.
class WidgetScript : public QObject {
    Q_OBJECT
public:
    // Follows the display script in every window of the application.
    static void install(QApplication& app);

    // Converts the captions of the widget and everything inside it now.
    static void apply(QWidget* root);

    // Marks a widget or menu item whose caption is data the code reads back
    // (a skin's file name): it keeps its text in every script.
    static void keepItsText(QObject* object);

    // Marks a drop-down list whose items are the program's own words, read
    // back by position only (the hour list "8时辰"): its items follow the
    // script. Other lists hold data (provinces, classes) and keep their text.
    static void programList(QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WidgetScript(QObject* parent) : QObject(parent) {}
};

} // namespace tovex
