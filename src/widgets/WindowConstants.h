#pragma once

namespace tovex {

// The window font: 宋体 14 pixels high, 10.5 points at 96 dots per inch.
inline constexpr double kWindowFontPt = 10.5;

// The caption of the main window, trailing blank included. It is also the
// application's display name, which Qt appends to every window title that
// does not already end with it.
inline constexpr const char* kAppCaption = "朗岳星衡命谱 " TOVEX_RELEASE " ";

} // namespace tovex
