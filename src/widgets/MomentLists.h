#pragma once

class QComboBox;

namespace tovex {

// Fills the drop-down lists of a typed moment: "1月" … "12月", "1日" …
// "31日", "0时子" … "23时子" (each hour with the branch of its double hour)
// and "0分" … "59分". The item index is the month − 1, the day − 1, the hour
// and the minute.
void FillMomentLists(QComboBox* month, QComboBox* day, QComboBox* hour, QComboBox* minute);

} // namespace tovex
