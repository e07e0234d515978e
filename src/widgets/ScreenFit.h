#pragma once
#include <QRect>

#include <algorithm>

namespace tovex {

// A window's frame brought onto a screen's available area: no larger than
// the area, and moved so that it lies wholly on it.
inline QRect FittedInto(QRect frame, const QRect& area)
{
    frame.setSize(frame.size().boundedTo(area.size()).expandedTo(QSize(1, 1)));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    return frame;
}

} // namespace tovex
