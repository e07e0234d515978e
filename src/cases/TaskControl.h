#pragma once
#include <atomic>
#include <functional>

namespace tovex {

// The control of one long store operation, shared by the operation (on its
// worker thread) and by whoever may stop it (the window). A cancel request
// belongs to this one task and never to the store.
//
// An operation that changes the case data has a point of no return (tidy's
// rename, restore's swap, import's commit). Before it, a cancel request makes
// the operation undo what it did; at it the operation calls
// PassPointOfNoReturn(), and from then on cancel requests are refused and the
// operation runs to its end. So after the task, "cancelled" is exactly what
// happened: either a cancel came before the point of no return and nothing
// changed, or it did not and the work is done.
class TaskControl {
public:
    TaskControl() = default;
    TaskControl(const TaskControl&) = delete;
    TaskControl& operator=(const TaskControl&) = delete;

    // Asks the task to stop. False when it is past its point of no return
    // (the request is then ignored).
    bool RequestCancel()
    {
        int running = kRunning;
        return state_.compare_exchange_strong(running, kCancelling) || running == kCancelling;
    }
    // True once a stop was asked for in time: the operation must stop and undo.
    bool CancelRequested() const { return state_.load() == kCancelling; }

    // Called by the operation just before its change takes effect. True: no
    // cancel can stop it any more, go on. False: a cancel came first, undo.
    [[nodiscard]] bool PassPointOfNoReturn()
    {
        int running = kRunning;
        if (!state_.compare_exchange_strong(running, kCommitted))
            return running == kCommitted;
        if (onPointOfNoReturn_)
            onPointOfNoReturn_();
        return true;
    }
    bool PastPointOfNoReturn() const { return state_.load() == kCommitted; }

    // Called on the operation's thread once it passes its point of no return
    // (the window disables its 取消 then). Set before the task starts.
    void SetOnPointOfNoReturn(std::function<void()> fn) { onPointOfNoReturn_ = std::move(fn); }

private:
    static constexpr int kRunning = 0;
    static constexpr int kCancelling = 1;
    static constexpr int kCommitted = 2;
    std::atomic<int> state_{kRunning};
    std::function<void()> onPointOfNoReturn_;
};

// True when the task (which may be absent) was asked to stop.
inline bool Cancelled(const TaskControl* task)
{
    return task && task->CancelRequested();
}

// Passes the task's point of no return; true without a task.
[[nodiscard]] inline bool PassPointOfNoReturn(TaskControl* task)
{
    return !task || task->PassPointOfNoReturn();
}

} // namespace tovex
