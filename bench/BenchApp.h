// The one application object of a window benchmark, on the offscreen platform.
#pragma once
#include "ui/AppSetup.h"

#include <QApplication>

namespace tovex::bench {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "tovex_bench";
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
