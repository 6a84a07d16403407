/*
 * Runs the main window on a fresh demo card and checks that undo takes back deletes, by Ctrl+Z and
 * by the system menu's entry. Each test starts the window, deletes rows through DemoWindow, asks
 * for undo and compares the list with what it should hold. Commands are followed by waitIdle, and
 * the list is read only after that.
 */
#include "core/cp932.h"
#include "core/system_texts.h"
#include "tree_bytes.h"
#include "win32_window.h"
#include "win32app/message_box.h"
#include "win32app/win32_text.h"
#include "window/window_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::wstring> kDemoPictures = {L"富士山 Mt. Fuji", L"Sunset 夕焼け", L"ねこ the cat"};

// The window on a fresh demo card.
struct DemoWindow {
    // The folder comes first because the window is built from its paths; members are destroyed in
    // reverse, so the window goes before the folder.
    DemoProgramFolder folder;
    Win32Window window{folder.program, {folder.card}};

    // Deletes the row's item with the button, as the user does.
    bool deleteRow(int row)
    {
        // The row counts in the list as it stands now, so earlier deletes shift it.
        window.clickCheckBox(row);
        if (!window.waitIdle()) {
            return false;
        }
        window.click(MainButton::Delete);
        return window.waitIdle();
    }
    // The system menu's undo entry as it opens: its text and whether it may be chosen.
    std::pair<std::wstring, bool> undoEntry()
    {
        // FALSE asks for the window's own menu; TRUE would reset it to the default one.
        HMENU menu = ::GetSystemMenu(window.window.handle(), FALSE);
        ::SendMessageW(window.window.handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, MainWindow::kUndoCommandId, text, 128, MF_BYCOMMAND);
        // A missing entry gives all bits set, which reads as not choosable.
        const UINT state = ::GetMenuState(menu, MainWindow::kUndoCommandId, MF_BYCOMMAND);
        return {text, (state & (MF_GRAYED | MF_DISABLED)) == 0};
    }
};

} // namespace

TEST(MainWindowUndo, CtrlZPutsTheLastDeleteBackAsTheCardHadIt)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    const auto cardBytes = FilesBelow(demo.folder.card);
    // Row 1 takes Sunset; row 0 then takes Mt. Fuji, leaving only the cat.
    ASSERT_TRUE(demo.deleteRow(1));
    ASSERT_TRUE(demo.deleteRow(0));
    ASSERT_EQ(window.column(0), std::vector<std::wstring>{kDemoPictures[2]});

    // Two undos for two deletes, one with the key sent to the list and one to the tree, so both
    // must pass it on.
    for (HWND target : {window.list(), window.tree()}) {
        window.pressKey(target, 'Z', true);
        ASSERT_TRUE(window.waitIdle());
    }

    EXPECT_EQ(window.column(0), kDemoPictures);
    EXPECT_EQ(DifferingPaths(FilesBelow(demo.folder.card), cardBytes), std::vector<std::string>{});
}

TEST(MainWindowUndo, ZWithoutCtrlOrInAnEditIsNoUndo)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    ASSERT_TRUE(demo.deleteRow(1));

    window.pressKey(window.list(), 'Z', false);
    ASSERT_TRUE(window.waitIdle());
    window.pressKey(window.control("findEdit"), 'Z', true);
    ASSERT_TRUE(window.waitIdle());

    EXPECT_EQ(window.column(0), (std::vector<std::wstring>{kDemoPictures[0], kDemoPictures[2]}));
}

TEST(MainWindowUndo, TheSystemMenuOffersUndoOnlyWhenThereIsSomethingAndSaysWhenThereIsNot)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    // The tab sets the shortcut off in the menu's right-hand column.
    const std::wstring text = Utf8ToWide(kUndoMenuText) + L"\t" + Utf8ToWide(kUndoShortcutText);
    EXPECT_EQ(demo.undoEntry(), std::make_pair(text, false));
    ProgramMessageBox::setNextAnswer(IDOK);
    window.pressKey(window.list(), 'Z', true);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(ProgramMessageBox::lastText(), FromCp932(Text(SystemText::NothingToUndo)));

    ASSERT_TRUE(demo.deleteRow(2));
    EXPECT_EQ(demo.undoEntry(), std::make_pair(text, true));
    ::SendMessageW(window.window.handle(), WM_SYSCOMMAND, MainWindow::kUndoCommandId, 0);
    ASSERT_TRUE(window.waitIdle());

    EXPECT_EQ(window.column(0), kDemoPictures);
    // The only delete has been undone, so nothing is left to offer.
    EXPECT_FALSE(demo.undoEntry().second);
}
