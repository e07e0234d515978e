#pragma once
#include "chart/ChartRequest.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovex {

// One stored case: the chart request as it was entered, followed by the case
// fields. Copied by value. Every text is UTF-8.
struct TRecordData : ChartRequest {
    std::int32_t id = 0;     // primary key; 0 while never stored
    std::string className;   // class the case is filed under (no spaces)
    std::string remarkText;  // plain text of the user's comment
    std::string remarkFile;  // base name of the comment file in Tovex_f (no folder, no ".rtf")
    // Further indexes of the place selection; -1 marks an empty slot and the
    // filled slots come first.
    std::array<std::int32_t, 5> placeExtra{-1, -1, -1, -1, -1};
};

// The class list of a new database, in picker order.
inline const std::vector<std::string>& DefaultClasses()
{
    static const std::vector<std::string> classes = {
        "家人", "亲戚朋友", "富商巨贾", "政界名人", "社会名流", "影视明星", "命理学者", "IT名人",
        "宗教人士", "历史人物", "军事家", "文学家", "科学家", "刑事犯罪", "临时保存"};
    return classes;
}

// Texts the store puts in place of empty columns.
inline constexpr const char* kDefaultClassName = "临时保存";
inline constexpr const char* kDefaultRemarkText = "输入自己的评语：";

// Limits of a stored case, in characters (code points).
inline constexpr int kNameMaxChars = 10;
inline constexpr int kClassMaxChars = 10;
inline constexpr int kPlaceMaxChars = 150;
// Widths of the fixed name fields of the record, in GBK bytes without the NUL.
inline constexpr int kNameMaxGbkBytes = 21;
inline constexpr int kPlaceMaxGbkBytes = 303;

// The database kind every exchange file must carry in case_extra.baseType.
inline constexpr const char* kBaseType = "birthData";

} // namespace tovex
