#pragma once

class QApplication;

namespace tovex {

// Prepares the application object for the windows: its name, Chinese texts
// in the platform's dialogs (when the translations are installed), "宋体"
// standing for an installed Chinese serif font, and the window font.
void PrepareApplication(QApplication& app);

} // namespace tovex
