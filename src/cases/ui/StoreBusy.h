#pragma once
#include <QActionGroup>
#include <QObject>
#include <QString>

#include <vector>

namespace tovex {

class TaskControl;

// The one busy state of the case store in the window. While the tree loader
// or a long task (import, tidy, restore, a search …) runs, the store belongs
// to that work: every action that touches the store is in actions() and is
// disabled, and why() says what runs (the window shows it). There is one
// window per process, so there is one busy state.
class StoreBusy : public QObject {
    Q_OBJECT
public:
    static StoreBusy& instance();

    // The actions that touch the store; disabled while busy.
    void addAction(QAction* action) { actions_.addAction(action); }
    const QActionGroup& actions() const { return actions_; }

    bool busy() const { return !work_.empty(); }
    // What runs, e.g. "正在导入案例……"; empty when idle.
    QString why() const { return busy() ? work_.back().why : QString(); }

    // Stops the running long tasks as far as they still can be stopped (the
    // window is being closed); false when one is past its point of no return.
    bool cancelTasks();

    // Marks one piece of work for its lifetime. task: its control, when it
    // is a long task that can be cancelled.
    class Scope {
    public:
        explicit Scope(const QString& why, TaskControl* task = nullptr);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int token_;
    };

signals:
    // The busy state or its reason changed.
    void changed();

private:
    StoreBusy();
    struct Work {
        int token;
        QString why;
        TaskControl* task;
    };
    int begin(const QString& why, TaskControl* task);
    void end(int token);
    void update();

    QActionGroup actions_;
    std::vector<Work> work_;
    int nextToken_ = 1;
};

} // namespace tovex
