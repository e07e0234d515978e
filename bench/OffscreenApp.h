#pragma once
#include "ui/AppSetup.h"

#include <QApplication>

namespace tovex::bench {

// The one application object of a window benchmark, on the offscreen
// platform, made on first use.
inline QApplication& OffscreenApp()
{
    static int argc = 1;
    static char name[] = "tovex-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        PrepareApplication(*a);
        return a;
    }();
    return *app;
}

} // namespace tovex::bench
