#include "cases/ui/LongTask.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>

#include <atomic>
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

} // namespace

void SetLongTaskWatcher(LongTaskWatcher w)
{
    watcher() = std::move(w);
}

bool RunLongTask(MRecordBase& store, QWidget* parent, const QString& label, bool percent,
                 const std::function<void(const ProgressFn&)>& work)
{
    std::atomic<bool> cancel{false};
    QProgressDialog dialog(label, QStringLiteral("取消"), 0, percent ? 100 : 0, parent);
    dialog.setObjectName(QStringLiteral("FrmProgress"));
    dialog.setWindowTitle(QStringLiteral("请稍候"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // Short work finishes before the dialog would flash up.
    dialog.setMinimumDuration(400);
    dialog.setValue(0);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        cancel = true;
        dialog.setLabelText(QStringLiteral("正在取消，请稍候……"));
        if (auto* button = dialog.findChild<QPushButton*>())
            button->setEnabled(false);
    });

    QEventLoop loop;
    const LongTaskWatcher watch = watcher();
    const ProgressFn progress = [&dialog, &watch](const std::string& text) {
        if (watch)
            watch(text);
        QMetaObject::invokeMethod(
            &dialog,
            [&dialog, t = QString::fromStdString(text)] {
                if (dialog.wasCanceled())
                    return;
                dialog.setLabelText(t);
                if (int p = shareOf(t); p >= 0 && dialog.maximum() > 0)
                    dialog.setValue(p);
            },
            Qt::QueuedConnection);
    };
    store.SetCancelFlag(&cancel);
    std::thread worker([&] {
        if (watch)
            watch(label.toStdString());
        work(progress);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    store.SetCancelFlag(nullptr);
    return !cancel;
}

} // namespace tovex
