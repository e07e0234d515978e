#pragma once
#include "cases/MRecordBase.h"
#include "chart/MTovexPan.h"
#include "charts/MXianLiuPan.h"
#include "ui/MAppTools.h"
#include "widgets/MUiFont.h"

#include <filesystem>

namespace tovex {

// The program-wide objects, made before the main window and destroyed after
// it in reverse order: the case store, the font scaler (which reads
// dat/set.ini now), the flow chart grid, the chart engine and the application
// tools with the custom place.
struct AppServices {
    explicit AppServices(const std::filesystem::path& appDir)
        : records(appDir), uiFont(appDir / "dat" / "set.ini")
    {
    }

    MRecordBase records;
    MUiFont uiFont;
    MXianLiuPan flowGrid;
    MTovexPan engine;
    MAppSpace::MAppTools appTools;
};

} // namespace tovex
