/*
 * Scales a window's fonts and fixed sizes by a point offset read once from the settings. ScaleForm
 * checks the window's size range, then walks the widget tree through scaleWidget, which handles a
 * control's children before the control itself. Fixed sizes are multiplied by the ratio of the
 * width and height of the measuring glyph in the screen family at the new size to those at the
 * old. leaveOut_ is set only for the length of one ScaleForm call. Recommend steps point by point
 * to the offset whose glyph width matches the screen's share of 1920 pixels.
 */
#include "widgets/MUiFont.h"

#include "platform/IniFile.h"
#include "widgets/WindowConstants.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include <cmath>

namespace tovex {

namespace {

const QString kMeasureText = QStringLiteral("国");
const QString kScreenFamily = QStringLiteral("宋体");

QFont songFont(double pointSize)
{
    QFont font(kScreenFamily);
    font.setPointSizeF(pointSize);
    return font;
}

bool isFixed(int min, int max)
{
    // A size counts as fixed when minimum equals maximum and is not the unbounded QWIDGETSIZE_MAX.
    return min == max && max < QWIDGETSIZE_MAX;
}

// Child controls in child order; windows of their own (dialogs, popup menus)
// and the menu bar are not controls of the window.
QList<QWidget*> childControls(const QWidget* w)
{
    QList<QWidget*> out;
    // Direct children only; scaleWidget's recursion goes further down the tree.
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !qobject_cast<QMenuBar*>(child))
            out.push_back(child);
    }
    return out;
}

} // namespace

MUiFont::MUiFont(const std::filesystem::path& setIni)
{
    IniFile ini(setIni);
    offset_ = ini.readInt("set", "iFontSizeVar", 0);
    scaleMenus_ = ini.readBool("set", "bChangeMenuSize", false);
}

QSizeF MUiFont::MeasureGuo(double pointSize)
{
    const QFontMetrics m(songFont(pointSize));
    return QSizeF(m.horizontalAdvance(kMeasureText), m.height());
}

bool MUiFont::factorsFor(double sizePt, Factors& out) const
{
    const double target = sizePt + offset_;
    // With size 9 and offset 3 the factors run from 9 to 12 points; a failure leaves out
    // unchanged.
    if (target < 3 || target > 100 || sizePt <= 0)
        return false;
    const QSizeF from = MeasureGuo(sizePt);
    const QSizeF to = MeasureGuo(target);
    if (from.width() <= 0 || from.height() <= 0)
        return false;
    out = {to.width() / from.width(), to.height() / from.height()};
    return true;
}

bool MUiFont::ScaleForm(QWidget* form, const QStringList& leaveOut)
{
    if (offset_ == 0 || !form)
        return false;
    const double s = form->font().pointSizeF();
    // The window font plus the offset must lie above 2 and at most 100 points, and nothing changes
    // otherwise.
    if (s <= 0 || s + offset_ <= 2 || s + offset_ > 100)
        return false;
    leaveOut_ = leaveOut;
    Factors f;
    factorsFor(s, f); // between 2 and 3 points the sizes stay and only fonts change
    scaleWidget(form, f, s + offset_);

    const QFont font = songFont(s + offset_);
    QToolTip::setFont(font);
    if (scaleMenus_) {
        QApplication::setFont(font, "QMenu");
        QApplication::setFont(font, "QMenuBar");
        for (QMenuBar* bar : form->findChildren<QMenuBar*>())
            bar->setFont(font);
    }
    leaveOut_.clear();
    return true;
}

void MUiFont::scaleWidget(QWidget* w, Factors f, double newSizePt) const
{
    // A control named in leaveOut is skipped whole, its children included.
    if (leaveOut_.contains(w->objectName()))
        return;
    const QList<QWidget*> children = childControls(w);
    // A control with children recomputes the factors and the size from its own font; with a window
    // at 9, a group box at 12 and offset 2, the box's children take 14.
    if (!children.isEmpty()) {
        const double own = w->font().pointSizeF();
        if (own > 0) {
            factorsFor(own, f); // keeps the factors passed in when it fails
            newSizePt = own + offset_;
        }
        for (QWidget* child : children)
            scaleWidget(child, f, newSizePt);
    }

    if (w->isWindow()) {
        // A window scales its whole size: 400×300 with factors 1.25 and 1.2 becomes 500×360,
        // truncated to whole pixels.
        w->resize(int(w->width() * f.x), int(w->height() * f.y));
    } else {
        if (isFixed(w->minimumWidth(), w->maximumWidth()))
            w->setFixedWidth(int(w->maximumWidth() * f.x));
        if (isFixed(w->minimumHeight(), w->maximumHeight()))
            w->setFixedHeight(int(w->maximumHeight() * f.y));
    }
    QFont font = w->font();
    font.setPointSizeF(newSizePt);
    w->setFont(font);
}

int MUiFont::Recommend(const QWidget* dialog) const
{
    const QScreen* screen = dialog && dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // Without any screen the width falls back to 1920, which usually recommends 0.
    const int width = screen ? screen->geometry().width() : 1920;
    const double size = dialog ? dialog->font().pointSizeF() : kWindowFontPt;
    return Recommend(size, width);
}

int MUiFont::Recommend(double fontPt, int screenWidth)
{
    const double w = MeasureGuo(fontPt).width();
    // The glyph width scaled by the screen's share of 1920: a width of 12 on a 2560-pixel screen
    // gives 16.
    const double target = std::trunc(screenWidth * w / 1920.0);
    // The search walks down on screens up to 1920 wide and up on wider ones.
    const int step = screenWidth <= 1920 ? -1 : 1;
    double v = fontPt;
    while (v > 2 && v < 100) {
        v += step;
        const double width = MeasureGuo(v).width();
        if ((step > 0 && width > target) || (step < 0 && width < target))
            break;
    }
    // v has gone one step past the last size that fits, so one step is taken back: from 9 with
    // step 1, a break at 13 gives 13 − 9 − 1 = 3.
    return static_cast<int>(std::lround(v - fontPt - step));
}

} // namespace tovex
