#pragma once
// Looks up the texts a drawing placed on its canvas.
#include "platform/CanvasLayout.h"

#include <string>

namespace tovex::test {

// The first text item of the picture showing exactly this text, or nullptr.
inline const CanvasItem* FindText(const CanvasImage& image, const std::string& text)
{
    for (const CanvasItem& item : image.items)
        if (item.kind == CanvasItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

} // namespace tovex::test
