#include "cases/ui/LongTask.h"

#include "cases/ui/StoreBusy.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>

#include <thread>

namespace tovex {

namespace {

// The share at the end of a progress text ("导出进度：40％" → 40), or -1.
int shareOf(const QString& text)
{
    static const QRegularExpression share(QStringLiteral("(\\d+)％$"));
    const auto m = share.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

LongTaskWatcher& watcher()
{
    static LongTaskWatcher w;
    return w;
}

// The progress dialog of a long task. It closes only when the task has
// ended: 取消, Escape and the window's close button ask the task to stop.
class TaskDialog : public QProgressDialog {
public:
    TaskDialog(TaskControl& task, const QString& label, bool percent, QWidget* parent)
        : QProgressDialog(label, QStringLiteral("取消"), 0, percent ? 100 : 0, parent), task_(task)
    {
        setObjectName(QStringLiteral("FrmProgress"));
        setWindowTitle(QStringLiteral("请稍候"));
        setWindowModality(Qt::WindowModal);
        setAutoClose(false);
        setAutoReset(false);
        // Short work finishes before the dialog would flash up.
        setMinimumDuration(400);
        setValue(0);
        // The dialog's own cancel hides it at once; the task decides instead.
        // (QProgressDialog makes that connection by name, so it is undone by name.)
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
        connect(this, &QProgressDialog::canceled, this, &TaskDialog::askToStop);
    }

    void showProgress(const QString& text)
    {
        if (settled_)
            return;
        setLabelText(text);
        if (int p = shareOf(text); p >= 0 && maximum() > 0)
            setValue(p);
    }

    // The task passed its point of no return.
    void settle(const QString& text)
    {
        settled_ = true;
        setLabelText(text);
        if (auto* button = findChild<QPushButton*>())
            button->setEnabled(false);
    }

    void reject() override { askToStop(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        askToStop();
    }

private:
    void askToStop()
    {
        if (!settled_)
            settle(QString::fromUtf8(task_.RequestCancel() ? kCancellingText : kPastCancelText));
    }

    TaskControl& task_;
    bool settled_ = false;
};

} // namespace

void SetLongTaskWatcher(LongTaskWatcher w)
{
    watcher() = std::move(w);
}

TaskOutcome RunLongTask(QWidget* parent, const QString& label, bool percent, const LongTaskWork& work)
{
    TaskControl task;
    StoreBusy::Scope busy(label, &task);
    TaskDialog dialog(task, label, percent, parent);
    QPointer<TaskDialog> shown(&dialog);
    const LongTaskWatcher watch = watcher();
    const auto post = [shown](std::function<void(TaskDialog&)> change) {
        QMetaObject::invokeMethod(
            shown.data(), [shown, change = std::move(change)] {
                if (shown)
                    change(*shown);
            },
            Qt::QueuedConnection);
    };
    const ProgressFn progress = [&watch, &post](const std::string& text) {
        if (watch)
            watch(text);
        post([t = QString::fromStdString(text)](TaskDialog& d) { d.showProgress(t); });
    };
    task.SetOnPointOfNoReturn([&watch, &post] {
        if (watch)
            watch(kPastCancelText);
        post([](TaskDialog& d) { d.settle(QString::fromUtf8(kPastCancelText)); });
    });

    QEventLoop loop;
    std::thread worker([&] {
        if (watch)
            watch(label.toStdString());
        work(progress, task);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return task.CancelRequested() ? TaskOutcome::Cancelled : TaskOutcome::Done;
}

} // namespace tovex
