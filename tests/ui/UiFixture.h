#pragma once
#include "platform/AppDir.h"
#include "platform/IniFile.h"
#include "platform/ScriptedPrompter.h"
#include "ui/AppServices.h"
#include "ui/TFrmMain.h"
#include "widgets/PaneDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace tovex::test {

// Font, colour and printer dialogs answering from queues; an empty queue cancels.
class ScriptedPaneDialogs : public PaneDialogs {
public:
    std::deque<FontChoice> fonts;
    std::deque<QColor> colors;
    std::string pdfFile; // printer set-up prints to this PDF file; empty cancels
    std::vector<FontChoice> fontInitials;
    std::vector<QColor> colorInitials;

    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice& initial) override
    {
        fontInitials.push_back(initial);
        if (fonts.empty())
            return std::nullopt;
        FontChoice c = fonts.front();
        fonts.pop_front();
        return c;
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor& initial) override
    {
        colorInitials.push_back(initial);
        if (colors.empty())
            return std::nullopt;
        QColor c = colors.front();
        colors.pop_front();
        return c;
    }
    bool setUpPrinter(QWidget*, QPrinter& printer) override
    {
        if (pdfFile.empty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfFile));
        return true;
    }
};

// Runs fn on the next modal dialog once its event loop runs (call before
// the action that opens it).
inline void OnNextModal(std::function<void(QDialog*)> fn)
{
    QTimer::singleShot(0, [fn] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal dialog open";
        fn(dialog);
    });
}

// The child widget of this object name; a missing one fails the test.
template <typename T> T* Find(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The first item of a menu with this caption; a missing one fails the test.
inline QAction* MenuItem(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    ADD_FAILURE() << "no item " << caption.toStdString() << " in " << menu->objectName().toStdString();
    return nullptr;
}

// A fresh data folder filled with the shipped defaults, the program's data
// folder for the test; removed afterwards.
class DataFolder : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("tovex-ui-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::string error;
        ASSERT_TRUE(AppDir::prepare(dir, error)) << error;
        AppDir::set(dir);
    }
    void TearDown() override
    {
        window.reset();
        services.reset();
        std::filesystem::remove_all(dir);
    }

    IniFile ini(const char* name) const { return IniFile(dir / "dat" / name); }

    // The main window after its start-up, with scripted prompts and dialogs.
    TFrmMain& Start()
    {
        window.reset();
        services = std::make_unique<AppServices>(dir);
        window = std::make_unique<TFrmMain>(*services, prompter);
        window->setPaneDialogs(&dialogs);
        window->startUp();
        return *window;
    }
    // Closes the window, agreeing to the question.
    void Close()
    {
        prompter.answers.push_front(Prompter::Answer::Yes);
        ASSERT_TRUE(window->close());
    }

    template <typename T> T* child(const char* name) const { return Find<T>(window.get(), name); }

    // Types a birth moment into the main window's input panel.
    void enter(const char* year, int month, int day, int hour, int minute, bool lunar = false, bool leap = false)
    {
        child<QLineEdit>("EdtYear")->setText(QString::fromUtf8(year));
        child<QComboBox>("CboM")->setCurrentIndex(month - 1);
        child<QComboBox>("CboD")->setCurrentIndex(day - 1);
        child<QComboBox>("CboH")->setCurrentIndex(hour);
        child<QComboBox>("CboMinute")->setCurrentIndex(minute);
        (lunar ? child<QRadioButton>("RdoNong") : child<QRadioButton>("RdoGong"))->setChecked(true);
        child<QCheckBox>("ChkRun")->setChecked(leap);
    }

    ScriptedPrompter prompter;
    ScriptedPaneDialogs dialogs;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<TFrmMain> window;
};

} // namespace tovex::test
