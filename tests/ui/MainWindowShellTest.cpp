/*
 * Builds the main window directly with a scripted prompter and no data folder, and checks its
 * caption, tab titles, the fixed hour, province and minute lists, the close confirmation and which
 * menu actions are enabled. The prompter records each message it shows and returns the answers
 * queued in it, so a close can be answered No and then Yes.
 */
#include "platform/ScriptedPrompter.h"
#include "ui/TFrmMain.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <gtest/gtest.h>

using tovex::Prompter;
using tovex::ScriptedPrompter;
using tovex::TFrmMain;

TEST(MainWindowShell, CaptionTabsAndLists)
{
    ScriptedPrompter prompter;
    TFrmMain w(prompter);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("朗岳星衡命谱 2.1 "));
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("PageMain"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("本命盘"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("流年盘"));

    auto* hours = w.findChild<QComboBox*>(QStringLiteral("CboH"));
    // One entry for each hour from 0 to 23; hours 0 and 23 both carry 子.
    ASSERT_EQ(hours->count(), 24);
    EXPECT_EQ(hours->itemText(0), QStringLiteral("0时子"));
    EXPECT_EQ(hours->itemText(2), QStringLiteral("2时丑"));
    EXPECT_EQ(hours->itemText(23), QStringLiteral("23时子"));
    auto* provinces = w.findChild<QComboBox*>(QStringLiteral("CboProv"));
    ASSERT_EQ(provinces->count(), 35);
    EXPECT_EQ(provinces->itemText(34), QStringLiteral("未知地"));
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("CboMinute"))->itemText(59), QStringLiteral("59分"));
}

TEST(MainWindowShell, CloseAsksAndNoKeepsTheWindowOpen)
{
    ScriptedPrompter prompter;
    TFrmMain w(prompter);
    w.show();
    prompter.answers = {Prompter::Answer::No};
    // close() returns false when the question is answered No, and the window stays shown.
    EXPECT_FALSE(w.close());
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.log[0].text, "确定要关闭软件吗？");
    EXPECT_EQ(prompter.log[0].title, "关闭");
    EXPECT_TRUE(w.isVisible());

    prompter.answers = {Prompter::Answer::Yes};
    EXPECT_TRUE(w.close());
}

TEST(MainWindowShell, UnbuiltFeaturesAreDisabledAndShortcutsSet)
{
    ScriptedPrompter prompter;
    TFrmMain w(prompter);
    EXPECT_TRUE(w.action(QStringLiteral("MnuExit"))->isEnabled());
    // The backup command is disabled in this window built without a data folder.
    EXPECT_FALSE(w.action(QStringLiteral("MnuBackup"))->isEnabled());
    EXPECT_EQ(w.action(QStringLiteral("MnuSaveCase"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w.action(QStringLiteral("MnuYiJing"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
}
