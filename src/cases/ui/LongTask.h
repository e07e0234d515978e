#pragma once
#include "cases/MRecordBase.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace tovex {

// Runs a long store operation off the UI thread. A modal progress dialog
// shows the operation's progress texts ("导入进度：40％") and offers 取消,
// which sets the store's cancel flag; the window keeps repainting meanwhile.
// Returns false when the user cancelled (the operation then undid itself).
// The store must not be used by anything else while the task runs.
// percent: the progress texts end in a share that moves the bar; otherwise
// the bar only shows that work goes on.
// Sees, on the worker thread and before the window does, the label of every
// long task as its work starts and then each of its progress texts; the work
// waits while it runs. Tests use it to press 取消 at a chosen point of the
// work. Empty (the default) turns it off.
using LongTaskWatcher = std::function<void(const std::string& text)>;
void SetLongTaskWatcher(LongTaskWatcher watcher);

bool RunLongTask(MRecordBase& store, QWidget* parent, const QString& label, bool percent,
                 const std::function<void(const ProgressFn&)>& work);

} // namespace tovex
