#pragma once
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tovex {

// Shows the selected rows of a list in a blue dark enough for white text to
// read on it (a contrast of at least 4.5 to 1, which the platform's lighter
// blue misses). A skin's own selection colours take its place.
inline void UseReadableSelection(QWidget* list)
{
    QPalette p = list->palette();
    p.setColor(QPalette::Highlight, QColor(0x2b, 0x6c, 0xb0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    list->setPalette(p);
}

} // namespace tovex
