/*
 * Builds two stacked arrow buttons that step a clamped position. The up button calls step(1) and
 * the down button step(-1). step clamps through setPosition and then emits clicked with the
 * result.
 */
#include "widgets/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tovex {

namespace {

QToolButton* arrow(Qt::ArrowType type)
{
    auto* b = new QToolButton;
    b->setArrowType(type);
    // Auto-repeat makes a held button emit clicked again and again, so the position keeps stepping
    // while it is pressed.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setFixedWidth(16);
    return b;
}

} // namespace

UpDown::UpDown(int min, int max, QWidget* parent) : QWidget(parent), min_(min), max_(max), position_(min)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QToolButton* up = arrow(Qt::UpArrow);
    QToolButton* down = arrow(Qt::DownArrow);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    v->addWidget(up);
    v->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
}

void UpDown::step(int delta)
{
    setPosition(position_ + delta);
    // clicked is emitted even when clamping left the position unchanged; for example, stepping up
    // at max reports max again.
    emit clicked(position_);
}

} // namespace tovex
