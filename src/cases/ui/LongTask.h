#pragma once
#include "cases/MRecordBase.h"
#include "cases/TaskControl.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace tovex {

// What became of a long task: it ran to its end, or a cancel came before its
// point of no return and it undid what it did.
enum class TaskOutcome { Done, Cancelled };

// The texts the progress dialog shows after 取消.
inline constexpr const char* kCancellingText = "正在取消，请稍候……";
inline constexpr const char* kPastCancelText = "即将完成，已经不能取消，请稍候……";

// Sees, on the worker thread and before the window does, the label of every
// long task as its work starts, then each of its progress texts, and
// kPastCancelText when the task passes its point of no return; the work waits
// while it runs. Tests use it to press 取消 at a chosen point of the work.
// Empty (the default) turns it off.
using LongTaskWatcher = std::function<void(const std::string& text)>;
void SetLongTaskWatcher(LongTaskWatcher watcher);

// The work of a long task: it reports progress texts ("导入进度：40％") and
// hands the task's control to the store operation it runs.
using LongTaskWork = std::function<void(const ProgressFn& progress, TaskControl& task)>;

// Runs a long store operation off the UI thread while the store is busy
// (StoreBusy) and a modal progress dialog shows its progress texts. 取消
// asks the task to stop; the dialog then says kCancellingText and stays until
// the worker has really stopped. From the task's point of no return on, 取消
// is disabled. The result says what happened, never what was asked.
// percent: the progress texts end in a share that moves the bar; otherwise
// the bar only shows that work goes on.
TaskOutcome RunLongTask(QWidget* parent, const QString& label, bool percent, const LongTaskWork& work);

} // namespace tovex
