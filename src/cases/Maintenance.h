#pragma once
#include "cases/MRecordBase.h"
#include "platform/LocalClock.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace tovex {

// The progress rule of import, export and tidy: after each case taken into
// account, p = written × 100 / total (integer division); whenever p is a
// multiple of 10 the progress text becomes prefix + p + "％". A text is
// reported once, not again for every case that leaves it as it is.
class ProgressSteps {
public:
    ProgressSteps(std::string prefix, long long total, const ProgressFn& report)
        : prefix_(std::move(prefix)), total_(total), report_(report)
    {
    }
    void step(long long written);
    void done(); // prefix + "100％"

private:
    std::string prefix_;
    long long total_;
    const ProgressFn& report_;
    long long shown_ = -1; // the share shown last

    void show(long long p);
};

// "朗岳星衡命谱_备份_2024年3月5日8时7分9秒": the backup folder made at a local
// time (LocalNow() for one made now).
std::string BackupFolderName(const std::tm& local);
// folder / "朗岳星衡命谱_2024年3月5日8时7分9秒.db": the export file made at a local time.
std::filesystem::path ExportFilePath(const std::filesystem::path& folder, const std::tm& local);

} // namespace tovex
