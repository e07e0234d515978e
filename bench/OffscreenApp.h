#pragma once
// The application object of the window benchmarks, made once, on the
// offscreen platform.
#include "ui/AppSetup.h"

#include <QApplication>

namespace tovex::bench {

inline QApplication& OffscreenApp()
{
    static int argc = 1;
    static char name[] = "bench_ui";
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
