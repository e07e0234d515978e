/*
 * Keeps one process-wide list of running store work. A Scope adds an entry under a fresh token,
 * and its destructor removes that entry. After each change, the store actions are enabled only
 * when the list is empty, and changed() is emitted.
 */
#include "cases/ui/StoreBusy.h"

#include "cases/TaskControl.h"

#include <algorithm>

namespace tovex {

StoreBusy& StoreBusy::instance()
{
    static StoreBusy busy;
    return busy;
}

StoreBusy::StoreBusy() : actions_(nullptr)
{
    // With no exclusion, the grouped actions are only switched on and off together and are never
    // made mutually checked.
    actions_.setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

bool StoreBusy::cancelTasks()
{
    bool all = true;
    for (const Work& w : work_)
        if (w.task && !w.task->RequestCancel())
            all = false;
    return all;
}

int StoreBusy::begin(const QString& why, TaskControl* task)
{
    const int token = nextToken_++;
    work_.push_back({token, why, task});
    update();
    return token;
}

void StoreBusy::end(int token)
{
    std::erase_if(work_, [token](const Work& w) { return w.token == token; });
    update();
}

void StoreBusy::update()
{
    actions_.setEnabled(!busy());
    emit changed();
}

StoreBusy::Scope::Scope(const QString& why, TaskControl* task) : token_(instance().begin(why, task)) {}

StoreBusy::Scope::~Scope()
{
    instance().end(token_);
}

} // namespace tovex
