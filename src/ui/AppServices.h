#pragma once
#include "cases/MRecordBase.h"
#include "chart/MTovexPan.h"
#include "ui/MAppTools.h"
#include "ui/MUiFont.h"

#include <filesystem>

namespace tovex {

// The program-wide objects, made before the main window and destroyed after
// it in reverse order: the case store, the font scaler (which reads
// dat/set.ini now), the chart engine and the application tools with the
// custom place.
struct AppServices {
    explicit AppServices(const std::filesystem::path& appDir)
        : records(appDir), uiFont(appDir / "dat" / "set.ini")
    {
    }

    MRecordBase records;
    MUiFont uiFont;
    MTovexPan engine;
    MAppSpace::MAppTools appTools;
};

} // namespace tovex
