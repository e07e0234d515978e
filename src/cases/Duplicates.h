#pragma once
#include "calendar/DateTime.h"

#include <string>
#include <vector>

namespace tovex {

class MRecordBase;
class TaskControl;

// One case as the duplicate finder sees it.
struct TRepeatData {
    int id = 0;
    std::string name;
    TDateTimeRec date; // as stored
    bool lunar = false;
    bool leap = false;
    std::string remark; // remarkText
    bool grouped = false;
};

// One line of the finder's list: a case of a group, checked for deletion.
struct DuplicateLine {
    int id = 0;
    std::string text;
    bool checked = false;
};

// Every case with an id from 1 to LastId, in id order, read in one batch.
// error is empty when every case was read; otherwise it says why the list is
// incomplete (a damaged file, a cancel).
struct RepeatScan {
    std::vector<TRepeatData> cases;
    std::string error;
};
[[nodiscard]] RepeatScan LoadRepeatData(MRecordBase& store, const TaskControl* task = nullptr);

// Groups the cases that share the name (byName) and/or the lunar flag, the
// leap flag of a lunar date, and year, month, day and hour (byDate). Groups
// come in the order of their first case; inside a group the later cases come
// first and the first case last, then all are ordered by the GBK byte length
// of their remark with an exchange sort, the default remark of a new case and
// a blank one counting as none. Every line but the last of a group (the
// longest remark) is checked. Marks the grouped cases.
std::vector<DuplicateLine> GroupDuplicates(std::vector<TRepeatData>& cases, bool byName, bool byDate);

// "张三 1980-05-12 08:30(公)(8字评语)": name, stored date, calendar, remark length.
std::string DuplicateLineText(const TRepeatData& c);

// "共有 %d个重复的案例！" with the number of lines, or "没有重复的案例！".
std::string DuplicatesSummary(std::size_t lines);

// Deletes the cases of the checked lines in one batch; the number deleted.
[[nodiscard]] int DeleteCheckedDuplicates(MRecordBase& store, const std::vector<DuplicateLine>& lines);

} // namespace tovex
