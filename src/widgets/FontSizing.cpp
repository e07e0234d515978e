#include "widgets/FontSizing.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <functional>

#include <algorithm>
#include <cmath>

namespace tovex {

namespace {

const QString kSample = QStringLiteral("国");
// Air above and below the text of a row, as a share of the line height.
constexpr double kRowAir = 0.3;

// Calls fit now and again whenever the watched widget's font changes.
class FontWatcher : public QObject {
public:
    FontWatcher(QWidget* watched, std::function<void()> fit) : QObject(watched), fit_(std::move(fit))
    {
        watched->installEventFilter(this);
        fit_();
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            fit_();
        return false;
    }

private:
    std::function<void()> fit_;
};

class ChineseRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Measured once per font: a long list asks for every row.
        if (option.font != measuredFont_ || rowHeight_ == 0) {
            measuredFont_ = option.font;
            const int line = ChineseLineHeight(option.font);
            rowHeight_ = line + static_cast<int>(std::ceil(kRowAir * line));
        }
        size.setHeight(std::max(size.height(), rowHeight_));
        return size;
    }

private:
    mutable QFont measuredFont_;
    mutable int rowHeight_ = 0;
};

} // namespace

int ChineseLineHeight(const QFont& font)
{
    QTextLayout layout(kSample, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return std::max(QFontMetrics(font).height(), static_cast<int>(std::ceil(line.height())));
}

void FitCharacters(QWidget* field, int characters)
{
    new FontWatcher(field, [field, characters] {
        const QFontMetrics metrics(field->font());
        // The text, the frame and the inner margins on both sides.
        const int padding = 2 * metrics.horizontalAdvance(QLatin1Char('x'));
        field->setMinimumWidth(metrics.horizontalAdvance(QString(characters, kSample[0])) + padding);
    });
}

void FitRowsToFont(QAbstractItemView* view)
{
    // The view lays its rows out again by itself when its font changes.
    view->setItemDelegate(new ChineseRows(view));
}

} // namespace tovex
