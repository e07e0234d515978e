#pragma once
#include <QFont>
#include <QSizeF>
#include <QStringList>

#include <filesystem>

class QWidget;

namespace tovex {

// The font scaler: enlarges or shrinks the fonts and fixed sizes of a window
// by a number of points chosen in the settings dialog. One instance is made
// before any window; it reads its two settings (iFontSizeVar, bChangeMenuSize
// in section set of dat/set.ini) once, so a change acts from the next start.
class MUiFont {
public:
    // Reads the settings from the given set.ini (a missing file or key reads 0).
    explicit MUiFont(const std::filesystem::path& setIni);
    MUiFont(int offsetPt, bool scaleMenus) : offset_(offsetPt), scaleMenus_(scaleMenus) {}

    int offset() const { return offset_; }
    bool scaleMenus() const { return scaleMenus_; }

    // Scales the window and every control in it. A control with child
    // controls takes its own font size plus the offset and passes that size to
    // its children; a control without children takes the size passed to it.
    // Fixed widths and heights (and a window's own size) are multiplied by the
    // ratio of the width and height of "国" at the new size to those at the
    // old. Controls named in leaveOut keep their own size and font (their
    // insides too: they are panes whose content has its own fonts). Menus are
    // scaled only with bChangeMenuSize; tooltips always take the new font.
    // False, changing nothing, when the offset is 0 or the window's font plus
    // the offset would lie outside 3 … 100 points.
    bool ScaleForm(QWidget* form, const QStringList& leaveOut = {});

    // The offset that makes "国" at the dialog's font size as wide, relative
    // to the screen, as it is on a screen 1920 pixels wide.
    int Recommend(const QWidget* dialog) const;
    // The same for a font size in points and a screen width in pixels.
    static int Recommend(double fontPt, int screenWidth);

    // Width and height in pixels of "国" in 宋体 at a size in points.
    static QSizeF MeasureGuo(double pointSize);

private:
    struct Factors {
        double x = 1, y = 1;
    };
    // Factors from size s to s + offset; false when s + offset lies outside 3 … 100.
    bool factorsFor(double sizePt, Factors& out) const;
    void scaleWidget(QWidget* w, Factors f, double newSizePt) const;

    int offset_ = 0;
    bool scaleMenus_ = false;
    QStringList leaveOut_;
};

} // namespace tovex
