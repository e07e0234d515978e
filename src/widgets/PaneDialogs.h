#pragma once
#include <QColor>
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace tovex {

// A font with its colour and style, as the font dialog edits it.
struct FontChoice {
    QString family = QStringLiteral("宋体");
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

// The common dialogs the report panes use besides the prompts: font, colour
// and printer set-up. The window uses the Qt dialogs; tests pass their own.
class PaneDialogs {
public:
    virtual ~PaneDialogs() = default;
    // Nothing when cancelled.
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
    // Lets the user choose and set up a printer (or a PDF file); false when cancelled.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The desktop program's dialogs.
class QtPaneDialogs : public PaneDialogs {
public:
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;
};

} // namespace tovex
