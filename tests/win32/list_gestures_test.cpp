/*
 * Works the item list with the keys, clicks and context menu a user has, and checks what becomes
 * of the items. Input goes in as window messages, waitIdle lets the commands it starts finish, and
 * the result is then read from the list control, from the item state behind it and in part from
 * the files on the card. The name dialog, the context menu and the shell's file opening are
 * answered by hooks, which must be set before the input that needs them.
 */
#include "core/cp932.h"
#include "win32_window.h"
#include "win32app/item_list_menu.h"
#include "win32app/window_interaction.h"

#include <gtest/gtest.h>

#include <future>

namespace {

// The window on a fresh demo card, whose pictures are 富士山 Mt. Fuji, Sunset 夕焼け and ねこ the cat.
struct DemoWindow {
    // Declared before the window, which takes its paths at construction and is therefore also
    // destroyed before the folder.
    DemoProgramFolder folder;
    Win32Window window{folder.program, {folder.card}};
    std::filesystem::path pictures = folder.card / "PRIVATE/QF_S100/PICTURE";
};

const std::vector<std::wstring> kDemoPictures = {L"富士山 Mt. Fuji", L"Sunset 夕焼け", L"ねこ the cat"};

// The files the window hands to the shell while it lives.
struct OpenedFiles {
    std::vector<std::filesystem::path> files;
    OpenedFiles()
    {
        // The hook holds this object's address, so the destructor has to take it out again;
        // returning true reports the file as opened.
        WindowInteraction::setOpener([this](const std::filesystem::path& file) {
            files.push_back(file);
            return true;
        });
    }
    ~OpenedFiles() { WindowInteraction::setOpener(nullptr); }
};

// A key pressed over the list, Ctrl held or not, through the window's message loop as typed.
void PressKey(Win32Window& window, WPARAM key, bool control = false)
{
    window.pressKey(window.list(), key, control);
}

// A double-click at the point of the list, as the mouse gives it.
void DoubleClickAt(Win32Window& window, POINT point)
{
    const LPARAM where = MAKELPARAM(point.x, point.y);
    // The first click goes through clickAt; the second press arrives as WM_LBUTTONDBLCLK, which
    // Windows sends in place of a second WM_LBUTTONDOWN. The last two messages are posted, so they
    // take effect when the caller next waits.
    window.clickAt(window.list(), point);
    ::PostMessageW(window.list(), WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    ::PostMessageW(window.list(), WM_LBUTTONUP, 0, where);
}

// The point is in the list's client coordinates. The label rectangle keeps column 0 to its text,
// away from the check box; a cell from 40 to 100 gives x = 70.
POINT RowCentre(Win32Window& window, int row, int column)
{
    RECT cell{};
    ListView_GetSubItemRect(window.list(), row, column, LVIR_LABEL, &cell);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// The list's context menu, at the row's centre or (row -1) from the keyboard, as the list asks for it.
void AskForMenu(Win32Window& window, int row)
{
    // WM_CONTEXTMENU carries screen coordinates, and -1 when the menu was asked for from the
    // keyboard.
    LPARAM where = -1;
    if (row >= 0) {
        POINT point = RowCentre(window, row, 1);
        ::ClientToScreen(window.list(), &point);
        where = MAKELPARAM(point.x, point.y);
    }
    ::SendMessageW(window.window.handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.list()), where);
}

std::vector<bool> Checks(const Win32Window& window)
{
    std::vector<bool> checks;
    for (int row = 0; row < window.rows(); ++row) {
        checks.push_back(window.checked(row));
    }
    return checks;
}

// Gives HDF_SORTUP, HDF_SORTDOWN, or 0 for a column without an arrow; the other format bits, such
// as the alignment, are masked off.
int SortArrow(HWND list, int column)
{
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(ListView_GetHeader(list), column, &item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

} // namespace

TEST(ListGestures, EachKeyRunsItsCommandOverTheList)
{
    const std::wstring renamed = L"新しい名前";
    // A case gives the rows to prepare, the key and the state expected afterwards. In the F2,
    // Delete and Return cases the ticked and the selected row differ, so a command that took the
    // wrong one would show.
    const struct {
        const char* name;
        WPARAM key;
        bool control;
        // Rows ticked, then the row selected, before the key.
        std::vector<int> ticked;
        int selected;
        std::vector<std::wstring> names;
        std::vector<bool> checks;
        // The pictures opened, by row at the start.
        std::vector<int> opened;
    } cases[] = {
        {"F2 renames the ticked item", VK_F2, false, {1}, 0, {kDemoPictures[0], renamed, kDemoPictures[2]},
         {false, true, false}, {}},
        {"Delete deletes the ticked item", VK_DELETE, false, {1}, 0, {kDemoPictures[0], kDemoPictures[2]}, {false, false}, {}},
        {"Ctrl+A ticks every item", 'A', true, {}, 0, kDemoPictures, {true, true, true}, {}},
        {"A alone does nothing", 'A', false, {}, 1, kDemoPictures, {false, false, false}, {}},
        {"Space ticks the selected row", VK_SPACE, false, {0}, 2, kDemoPictures, {true, false, true}, {}},
        {"Space unticks the selected row", VK_SPACE, false, {0, 2}, 2, kDemoPictures, {true, false, false}, {}},
        {"Return opens the selected row alone", VK_RETURN, false, {0}, 1, kDemoPictures, {true, false, false}, {1}},
        {"Ctrl+Return does nothing", VK_RETURN, true, {}, 1, kDemoPictures, {false, false, false}, {}},
    };
    for (const auto& c : cases) {
        // A new card for each case, since a rename or a deletion changes the files.
        DemoWindow demo;
        Win32Window& window = demo.window;
        ASSERT_TRUE(window.start());
        for (int row : c.ticked) {
            window.clickCheckBox(row);
            ASSERT_TRUE(window.waitIdle());
        }
        window.selectRow(c.selected);
        ASSERT_TRUE(window.waitIdle());
        // Queued in every case, so that a key which wrongly renamed would be seen in the names.
        CNewNameDlg::queueAnswer(Utf8ToCp932(WideToUtf8(renamed)).value());
        OpenedFiles opened;

        PressKey(window, c.key, c.control);
        ASSERT_TRUE(window.waitIdle()) << c.name;
        // The answer is left over when no name was asked for; it and the recorded question must
        // not reach the next case.
        CNewNameDlg::queueAnswer(std::nullopt);
        CNewNameDlg::takeAskedNames();

        EXPECT_FALSE(window.window.closed()) << c.name;
        EXPECT_EQ(window.column(0), c.names) << c.name;
        EXPECT_EQ(Checks(window), c.checks) << c.name;
        // A typed letter finds no row: the list has no type-to-find, and the selection stays.
        EXPECT_EQ(window.state.items.Selected(), std::optional<int>(c.selected)) << c.name;
        // Compares the item state with the list's ticks: {true, false, true} must mean two checked
        // numbers.
        EXPECT_EQ(window.state.items.CheckedNumbers().size(),
                  static_cast<std::size_t>(std::count(c.checks.begin(), c.checks.end(), true))) << c.name;
        std::vector<std::filesystem::path> expected;
        for (int row : c.opened) {
            // Row 1 stands for PIC0001.png. The same path may be spelt in different ways, so
            // equivalent compares the files themselves.
            expected.push_back(demo.pictures / ("PIC000" + std::to_string(row) + ".png"));
        }
        EXPECT_EQ(opened.files.size(), expected.size()) << c.name;
        for (std::size_t i = 0; i < std::min(expected.size(), opened.files.size()); ++i) {
            EXPECT_TRUE(std::filesystem::equivalent(opened.files[i], expected[i])) << c.name;
        }

        // What the list shows is what reaches the card's MGR file on the way out.
        window.click(MainButton::SaveAndExit);
        ASSERT_TRUE(window.waitIdle());
        ASSERT_TRUE(window.window.closed()) << c.name;
        const std::string mgr = ReadFileBytes(demo.pictures / "PICMGR00.MGR");
        for (const std::wstring& name : kDemoPictures) {
            // A name must be in the file exactly when the list showed it: after F2, Sunset 夕焼け is
            // gone and the new name is there.
            const bool listed = std::find(c.names.begin(), c.names.end(), name) != c.names.end();
            EXPECT_EQ(mgr.find(Utf8ToCp932(WideToUtf8(name)).value()) != std::string::npos, listed) << c.name;
        }
        const bool renamedListed = std::find(c.names.begin(), c.names.end(), renamed) != c.names.end();
        EXPECT_EQ(mgr.find(Utf8ToCp932(WideToUtf8(renamed)).value()) != std::string::npos, renamedListed) << c.name;
        // The deletion case is the one that ends with two names, and there the picture's file must
        // be gone too.
        EXPECT_EQ(std::filesystem::exists(demo.pictures / "PIC0001.png"), c.names.size() == 3) << c.name;
    }
}

TEST(ListGestures, ADoubleClickOpensItsRowButOnItsCheckBoxTicksTwice)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    OpenedFiles opened;

    RECT bounds{};
    ListView_GetItemRect(window.list(), 2, &bounds, LVIR_BOUNDS);
    // The check box is taken to be as wide as a small icon at the window's DPI; with 16 pixels the
    // click lands at bounds.left + 9, near the middle of the box.
    const int box = ::GetSystemMetricsForDpi(SM_CXSMICON, ::GetDpiForWindow(window.list()));
    DoubleClickAt(window, {bounds.left + box / 2 + 1, (bounds.top + bounds.bottom) / 2});
    ASSERT_TRUE(window.waitIdle());
    EXPECT_TRUE(opened.files.empty());
    // Two clicks on the box cancel out: ticked, then unticked.
    EXPECT_EQ(Checks(window), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(window.state.items.CheckedNumbers().empty());

    DoubleClickAt(window, RowCentre(window, 2, 1));
    ASSERT_TRUE(window.waitIdle());
    ASSERT_EQ(opened.files.size(), 1U);
    EXPECT_TRUE(std::filesystem::equivalent(opened.files[0], demo.pictures / "PIC0002.png"));
    EXPECT_FALSE(window.window.closed());
}

TEST(ListGestures, AClickBesideTheNameSelectsTheRowWithoutTickingIt)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());

    // The number serves as row and column alike: first row 1 in column 1, then row 2 in column 2.
    for (int column : {1, 2}) {
        window.clickAt(window.list(), RowCentre(window, column, column));
        ASSERT_TRUE(window.waitIdle());
        EXPECT_EQ(window.state.items.Selected(), std::optional<int>(column)) << column;
    }
    EXPECT_EQ(Checks(window), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(window.state.items.CheckedNumbers().empty());
}

TEST(ListGestures, ReturnAndADoubleClickOverTheUserFoldersOpenThatFolder)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    // An ASSERT in the lambda leaves the lambda alone, not the test. The nodes are asked for anew
    // at each call, as the tree may have been refilled.
    const auto chooseUserFolders = [&] {
        window.clickNode(window.topNodes().at(2));
        ASSERT_TRUE(window.waitIdle());
        ASSERT_EQ(window.rows(), 2);
    };
    const auto chosenFolder = [&] {
        HTREEITEM selected = TreeView_GetSelection(window.tree());
        // The opened folder is a child of the user folders' node, so a selection that stayed on
        // the list of folders fails here.
        EXPECT_EQ(TreeView_GetParent(window.tree(), selected), window.topNodes().at(2));
        return window.nodeText(selected);
    };

    chooseUserFolders();
    window.selectRow(1);
    ASSERT_TRUE(window.waitIdle());
    PressKey(window, VK_RETURN);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_NE(chosenFolder().find(L"仕事"), std::wstring::npos);
    EXPECT_FALSE(window.window.closed());

    chooseUserFolders();
    DoubleClickAt(window, RowCentre(window, 0, 1));
    ASSERT_TRUE(window.waitIdle());
    EXPECT_NE(chosenFolder().find(L"旅行"), std::wstring::npos);
}

TEST(ListGestures, TheContextMenuOffersTheButtonsAndActsAsThey)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    window.clickCheckBox(1);
    ASSERT_TRUE(window.waitIdle());
    window.selectRow(2);
    ASSERT_TRUE(window.waitIdle());

    // The ticked item goes, not the one under the mouse.
    ItemListMenu::setNextChoice(MainButton::Delete);
    AskForMenu(window, 2);
    ASSERT_TRUE(window.waitIdle());
    std::vector<std::wstring> captions;
    for (const MainButton button : {MainButton::Rename, MainButton::Delete, MainButton::Open, MainButton::SaveToPc,
                                    MainButton::CheckAll, MainButton::UncheckAll, MainButton::MoveUp, MainButton::MoveDown}) {
        captions.push_back(WindowText(window.button(button)));
    }
    EXPECT_EQ(ItemListMenu::lastCaptions(), captions);
    EXPECT_EQ(captions[0], L"名前の変更");
    EXPECT_EQ(window.column(0), (std::vector<std::wstring>{kDemoPictures[0], kDemoPictures[2]}));

    // From the keyboard; a move acts on the selected row, as its button does.
    window.selectRow(1);
    ASSERT_TRUE(window.waitIdle());
    // After the deletion row 1 holds ねこ the cat, and moving it up puts it before 富士山 Mt. Fuji.
    ItemListMenu::setNextChoice(MainButton::MoveUp);
    AskForMenu(window, -1);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(window.column(0), (std::vector<std::wstring>{kDemoPictures[2], kDemoPictures[0]}));

    // A dismissed menu does nothing.
    ItemListMenu::setNextChoice(std::nullopt);
    AskForMenu(window, 0);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(window.column(0), (std::vector<std::wstring>{kDemoPictures[2], kDemoPictures[0]}));
    EXPECT_FALSE(window.window.closed());
}

TEST(ListGestures, KeysAndTheMenuWaitWhileACommandHoldsTheControls)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    window.clickCheckBox(1);
    ASSERT_TRUE(window.waitIdle());
    window.selectRow(1);
    ASSERT_TRUE(window.waitIdle());
    OpenedFiles opened;
    std::promise<void> release;
    // A shared_future can be copied into the command's lambda, where a plain future could only be
    // moved.
    std::shared_future<void> released = release.get_future().share();
    window.window.commandRunner().RunDisabling([released] { released.wait(); });
    // pump and not waitIdle: the command cannot end before release is set, so waiting for idle
    // would not succeed.
    window.pump();
    ASSERT_FALSE(::IsWindowEnabled(window.list()));

    // These keys would delete, rename, tick or open if they were acted on; row 1 is both ticked
    // and selected, so they have something to work on.
    for (const auto& [key, control] : {std::pair{WPARAM{VK_DELETE}, false}, std::pair{WPARAM{VK_F2}, false},
                                       std::pair{WPARAM{'A'}, true}, std::pair{WPARAM{VK_SPACE}, false},
                                       std::pair{WPARAM{VK_RETURN}, false}}) {
        PressKey(window, key, control);
    }
    DoubleClickAt(window, RowCentre(window, 0, 1));
    window.pump();
    ItemListMenu::setNextChoice(MainButton::Delete);
    AskForMenu(window, 1);
    // Released after the keys, the clicks and the menu request, so that they met the held command.
    release.set_value();
    ASSERT_TRUE(window.waitIdle());

    EXPECT_EQ(window.column(0), kDemoPictures);
    EXPECT_EQ(Checks(window), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(opened.files.empty());
    EXPECT_TRUE(CNewNameDlg::takeAskedNames().empty());
    EXPECT_FALSE(window.window.closed());
    // The answer the held menu left is taken by a menu shown now, dismissed.
    ItemListMenu::setNextChoice(std::nullopt);
    AskForMenu(window, 1);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(window.column(0), kDemoPictures);
}

TEST(ListGestures, TheHeaderShowsAnArrowOnTheSortedColumn)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(SortArrow(window.list(), column), 0) << column;
    }

    // A second click on the same column turns the order round; a click on another column starts
    // upwards again.
    const struct {
        int clicked;
        int arrow;
    } clicks[] = {{0, HDF_SORTUP}, {0, HDF_SORTDOWN}, {2, HDF_SORTUP}};
    for (const auto& click : clicks) {
        window.clickHeader(click.clicked);
        ASSERT_TRUE(window.waitIdle());
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(SortArrow(window.list(), column), column == click.clicked ? click.arrow : 0)
                << click.clicked << " " << column;
        }
    }

    // Another folder's items are in the card's order, which no arrow stands for.
    window.clickNode(window.topNodes().at(1));
    ASSERT_TRUE(window.waitIdle());
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(SortArrow(window.list(), column), 0) << column;
    }
}
