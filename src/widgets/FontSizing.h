#pragma once

class QAbstractItemView;
class QFont;
class QWidget;

namespace tovex {

// Sizes that follow the font a widget has now, whatever the font scaler
// (界面字号) or the user's desktop made of it. The Chinese characters often
// come from a fallback face taller and wider than the requested one, so the
// sizes are measured on Chinese text rather than taken from the font's own
// metrics.

// Height in pixels of a line of Chinese text in the font, glyphs of
// fallback faces included.
int ChineseLineHeight(const QFont& font);

// Keeps a field at least wide enough to show this many Chinese characters,
// now and after every change of its font.
void FitCharacters(QWidget* field, int characters);

// Gives the rows of an item view the height of a line of Chinese text in its
// font with some air above and below, whatever font it gets, so that a
// selected row's characters are not clipped.
void FitRowsToFont(QAbstractItemView* view);

} // namespace tovex
