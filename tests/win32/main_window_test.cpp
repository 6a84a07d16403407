/*
 * Runs the whole main window on a demo card and checks it from outside, through the messages a
 * user's input or the system would send and through the text, places and styles its controls then
 * report. Commands run on a worker, so a test starts the window, acts, calls waitIdle and then
 * looks; WorkerGate stretches a command to see what happens meanwhile. Message boxes and name
 * dialogs take answers queued beforehand. Other tests call RunProgram for its exit statuses and
 * read accessible names as a screen reader would get them.
 */
#include "core/cp932.h"
#include "dialog_driver.h"
#include "core/single_instance_lock.h"
#include "core/system_texts.h"
#include "log_capture.h"
#include "ops/drives.h"
#include "ops/program_files.h"
#include "quillfern_version.h"
#include "win32_window.h"
#include "win32app/message_box.h"
#include "win32app/program.h"
#include "win32app/refusal_tip.h"
#include "win32app/accessible_name.h"
#include "win32app/status_bar.h"
#include "window/about_dialog_template.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::wstring Wide(std::string_view utf8)
{
    return Utf8ToWide(utf8);
}

std::wstring TextOf(SystemText text)
{
    return FromCp932(Text(text));
}

// The result is in the parent's client coordinates, the same that GetClientRect gives for the
// frame, so the two can be compared. The rectangle is mapped as two points, left-top and
// right-bottom.
RECT PlaceOf(HWND control)
{
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Shared edges count as inside: a control that ends exactly at the client's right edge still fits.
bool Inside(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

// The text of one part of a status bar.
std::wstring PartText(HWND bar, int part)
{
    // The low word is the length, without the terminating null; the high word holds the drawing
    // style. SB_GETTEXTW writes the null as well, hence one character more until the resize.
    const auto length = LOWORD(::SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0));
    std::wstring text(length + 1u, L'\0');
    ::SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

// What a screen reader hears the control called.
std::wstring AccessibleNameOf(HWND control)
{
    // S_FALSE, for a thread that had COM already, counts as a success and needs its CoUninitialize
    // too; a failure, such as a thread in another apartment mode, must not be paired with one.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring name;
    IAccessible* accessible = nullptr;
    if (SUCCEEDED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                               reinterpret_cast<void**>(&accessible)))) {
        // CHILDID_SELF asks for the control itself and not for one of its items.
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        // get_accName may answer S_FALSE with no string, which is a success code, so the pointer
        // is tested as well; the name then stays empty.
        if (SUCCEEDED(accessible->get_accName(self, &text)) && text != nullptr) {
            name = text;
            ::SysFreeString(text);
        }
        accessible->Release();
    }
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return name;
}

// Rectangles that merely share an edge do not meet: 0 to 10 and 10 to 20 have an empty
// intersection.
bool Meet(const RECT& first, const RECT& second)
{
    RECT common{};
    return ::IntersectRect(&common, &first, &second) != FALSE;
}

// Holds the command worker until released, as a long card command does.
struct WorkerGate {
    std::atomic<bool> open{false};
    // The waiting lambda reads this object, so a test has to set open and let the worker finish
    // before the gate goes out of scope.
    void Hold(CommandRunner& runner, bool disabling)
    {
        auto wait = [this] {
            while (!open) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        disabling ? runner.RunDisabling(wait) : runner.RunAlongside(wait);
    }
};

// The window on a fresh demo card.
struct DemoWindow {
    DemoProgramFolder folder;
    Win32Window window{folder.program, {folder.card}};
};

const std::vector<std::wstring> kDemoPictures = {L"富士山 Mt. Fuji", L"Sunset 夕焼け", L"ねこ the cat"};

} // namespace

TEST(MainWindow, TheFixedStepsLeaveTheCardBytesTheQtWindowLeaves)
{
    DemoWindow demo;
    ASSERT_TRUE(demo.window.start());
    Win32WindowDriver driver(demo.window);

    const std::vector<std::vector<std::string>> names = RunFixedSteps(driver, demo.folder);

    EXPECT_TRUE(driver.allTaken());
    EXPECT_TRUE(demo.window.window.closed());
    EXPECT_EQ(names, FixedStepsNames());
    EXPECT_EQ(ContentDigest(demo.folder), ExpectedContentDigest());
}

// The question comes from the command, through the window's own box.
TEST(MainWindow, SavingToThePcKeepsTheFileThereAndAsksToOpenTheFolder)
{
    DemoWindow demo;
    ASSERT_TRUE(demo.window.start());
    Win32WindowDriver driver(demo.window);
    const std::filesystem::path saved = demo.folder.pc / "saved";
    // Differs from the saved picture's name in case alone, which Windows takes for the same file.
    // The save must therefore pick the name with (2) and leave these four bytes as they are.
    const std::filesystem::path mine = demo.folder.dir.WriteFile(
        std::filesystem::path(u8"pc/saved/富士山 MT. FUJI.PNG"), "mine");

    driver.Tick(0);
    driver.AnswerFolder(saved);
    driver.AnswerQuestion(false);
    driver.Press(MainButton::SaveToPc);

    EXPECT_TRUE(driver.allTaken());
    EXPECT_EQ(ReadFileBytes(mine), "mine");
    EXPECT_EQ(ReadFileBytes(saved / u8"富士山 Mt. Fuji (2).png"),
              ReadFileBytes(demo.folder.card / "PRIVATE/QF_S100/PICTURE/PIC0000.png"));
    EXPECT_EQ(ProgramMessageBox::lastText(),
              L"1個のファイルを" + saved.wstring() + L"に保存しました。フォルダを開きますか？");
}

TEST(MainWindow, StartsWithTheModelsTheCardByItsVolumeNameAndTheFirstFolder)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());

    HWND models = window.control("modelList");
    ASSERT_EQ(::SendMessageW(models, CB_GETCOUNT, 0, 0), 2);
    wchar_t model[64] = {};
    ::SendMessageW(models, CB_GETLBTEXT, ::SendMessageW(models, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(model));
    EXPECT_STREQ(model, L"QF-S100");
    EXPECT_EQ(window.window.cardList().ShownText(), CardVolumeName(demo.folder.card).wstring());
    // The tip over the box names the whole path.
    NMTTDISPINFOW tip{};
    // The window is asked as the tooltip control would ask: with TTF_IDISHWND, idFrom is a
    // control's handle and not an id. lpszText starts as null, so a window that does not answer is
    // caught.
    tip.hdr.code = TTN_GETDISPINFOW;
    tip.hdr.idFrom = reinterpret_cast<UINT_PTR>(window.control("driveList"));
    tip.uFlags = TTF_IDISHWND;
    ::SendMessageW(window.window.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip.lpszText, nullptr);
    EXPECT_EQ(std::filesystem::path(tip.lpszText), demo.folder.card);
    std::vector<std::wstring> sections;
    for (HTREEITEM node : window.topNodes()) {
        sections.push_back(window.nodeText(node));
    }
    EXPECT_EQ(sections, (std::vector<std::wstring>{L"画像", L"着信音", Wide("ﾕｰｻﾞｰﾌｫﾙﾀﾞ")}));
    EXPECT_EQ(TreeView_GetSelection(window.tree()), window.topNodes().front());
    EXPECT_EQ(window.column(0), kDemoPictures);
    EXPECT_EQ(window.column(1), (std::vector<std::wstring>{L"0", L"1", L"2"}));
    // The amount depends on the disk the demo card lies on, so the test looks at the end of the
    // text alone.
    const std::wstring freeSpace = WindowText(window.control("freeSpaceText"));
    EXPECT_TRUE(freeSpace.ends_with(L"MB空き")) << WideToUtf8(freeSpace);
    EXPECT_EQ(WindowText(window.button(MainButton::Open)), TextOf(SystemText::OpenButton));
}

TEST(MainWindow, EveryControlShowsWholeApartAndInTemplateOrder)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    HWND frame = window.window.handle();

    EXPECT_EQ(WindowText(frame), Wide(kMainDialogCaption));
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(frame, GWL_STYLE));
    EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_THICKFRAME));
    RECT client{};
    ::GetClientRect(frame, &client);
    // The template's width is in dialog units, which toPixelsX turns into pixels.
    EXPECT_EQ(client.right, window.window.dialogUnits().toPixelsX(kMainDialogWidth));
    // Starts as null, so the first template control must also be the first child; after that the
    // window before a control must be the one the loop just left.
    HWND previous = nullptr;
    for (const ControlTemplate& control : kMainDialogControls) {
        HWND hwnd = window.control(control.objectName);
        ASSERT_NE(hwnd, nullptr) << control.objectName;
        // The tab order is the template's.
        EXPECT_EQ(::GetWindow(hwnd, GW_HWNDPREV), previous) << control.objectName;
        previous = hwnd;
        EXPECT_TRUE(Inside(client, PlaceOf(hwnd))) << control.objectName;
        const RECT place = PlaceOf(hwnd);
        if (control.id != 1009) {
            EXPECT_LE(CaptionWidth(hwnd), place.right - place.left) << control.objectName;
        }
        if (control.kind == ControlKind::Tree || control.kind == ControlKind::List) {
            EXPECT_FALSE(WindowText(hwnd).empty()) << control.objectName << " has no accessible name";
        }
    }
    // Controls meet only where a group box holds the controls drawn inside it.
    for (const ControlTemplate& first : kMainDialogControls) {
        // Goes over ordered pairs, so a pair comes up twice and a control meets itself, which the
        // check below lets through.
        for (const ControlTemplate& second : kMainDialogControls) {
            const RECT a = PlaceOf(window.control(first.objectName));
            const RECT b = PlaceOf(window.control(second.objectName));
            const auto isGroup = [](const ControlTemplate& c) {
                return c.kind == ControlKind::GroupBox || c.kind == ControlKind::CentredGroupBox;
            };
            // A closed combo box is as tall as its line; its template height is the opened list's.
            RECT closedA = a;
            RECT closedB = b;
            if (first.kind == ControlKind::ComboBox) {
                COMBOBOXINFO info{};
                info.cbSize = sizeof info;
                ::GetComboBoxInfo(window.control(first.objectName), &info);
                // rcItem is the text part of the closed box, and its top margin is added again for
                // the bottom: with rcItem from 3 to 19 the height is 19 + 3 = 22.
                closedA.bottom = closedA.top + info.rcItem.bottom + info.rcItem.top;
            }
            if (second.kind == ControlKind::ComboBox) {
                COMBOBOXINFO info{};
                info.cbSize = sizeof info;
                ::GetComboBoxInfo(window.control(second.objectName), &info);
                closedB.bottom = closedB.top + info.rcItem.bottom + info.rcItem.top;
            }
            // A group box must hold the other control completely; one that sticks out over its
            // frame still fails.
            const bool grouped = (isGroup(first) && Inside(a, b)) || (isGroup(second) && Inside(b, a));
            EXPECT_TRUE(&first == &second || grouped || !Meet(closedA, closedB))
                << first.objectName << " / " << second.objectName;
        }
    }
    const auto treeStyle = static_cast<DWORD>(::GetWindowLongPtrW(window.tree(), GWL_STYLE));
    EXPECT_EQ(treeStyle & (TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS),
              static_cast<DWORD>(TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS));
    const auto listStyle = static_cast<DWORD>(::GetWindowLongPtrW(window.list(), GWL_STYLE));
    EXPECT_EQ(listStyle & (LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL),
              static_cast<DWORD>(LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL));
    HWND header = ListView_GetHeader(window.list());
    const auto columns = static_cast<int>(kItemListColumns.size());
    ASSERT_EQ(Header_GetItemCount(header), columns);
    for (int column = 0; column < columns; ++column) {
        wchar_t title[64] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.pszText = title;
        item.cchTextMax = 64;
        Header_GetItem(header, column, &item);
        EXPECT_EQ(title, Wide(kItemListColumns[static_cast<std::size_t>(column)]));
        EXPECT_GE(item.cxy, TextExtent(reinterpret_cast<HFONT>(::SendMessageW(window.list(), WM_GETFONT, 0, 0)),
                                       Wide(kItemListColumnSamples[static_cast<std::size_t>(column)])).cx);
    }
}

TEST(MainWindow, ANewDpiLaysTheWindowOutAgainInItsFont)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    const RECT before = PlaceOf(window.button(MainButton::Rename));
    const UINT dpi = ::GetDpiForWindow(window.window.handle());
    RECT suggested{0, 0, 100, 100};

    ::SendMessageW(window.window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi * 2, dpi * 2), reinterpret_cast<LPARAM>(&suggested));

    const RECT after = PlaceOf(window.button(MainButton::Rename));
    // Doubling the DPI should nearly double the sizes; 9/5 leaves room for rounding and for font
    // widths that do not scale exactly. A button 75 pixels wide must come out at 135 or more,
    // where exact doubling gives 150.
    EXPECT_GE(after.right - after.left, (before.right - before.left) * 9 / 5);
    EXPECT_GE(after.left, before.left * 9 / 5);
    EXPECT_LE(CaptionWidth(window.button(MainButton::Rename)), after.right - after.left);
    RECT client{};
    ::GetClientRect(window.window.handle(), &client);
    // The instruction text has to lie within the new client area, so the frame must have grown
    // along with its controls.
    EXPECT_TRUE(Inside(client, PlaceOf(window.control("instructionText"))));
}

TEST(MainWindow, OptionControlsFollowTheRewriteCheckAndTakeOnlyCp932)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    HWND find = window.control("findEdit");
    ASSERT_FALSE(::IsWindowEnabled(find));

    ::SendMessageW(window.control("rewriteCheck"), BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowEnabled(find));
    EXPECT_TRUE(::IsWindowEnabled(window.control("backupCheck")));
    EXPECT_TRUE(::IsWindowEnabled(window.control("replaceEdit")));
    ::SendMessageW(find, WM_CHAR, L'あ', 1);
    ::SendMessageW(find, WM_CHAR, 0xD55C, 1); // a Hangul syllable, which CP932 lacks
    // The one refused is named under the field.
    EXPECT_EQ(ShownRefusalTip(find), L"次の文字はminiSDカードに保存できないため、入力できません: 「\uD55C」(U+D55C)");
    ::SendMessageW(find, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x€"));
    ::SendMessageW(find, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\uD55Cx"));
    ::SendMessageW(find, WM_CHAR, L'b', 1);
    // Follows the input through: あ goes in, the Hangul syllable is refused, x€ and the text set
    // with WM_SETTEXT are refused whole, since neither x arrives, and b goes in.
    EXPECT_EQ(WindowText(find), L"あb");
    // With b accepted last, the tip for the refused text is gone.
    EXPECT_EQ(ShownRefusalTip(find), L"");
    const RewriteOptions options = window.window.Options().rewrite;
    EXPECT_TRUE(options.rewrite);
    // The options carry CP932 bytes, not UTF-8 or wide text, so the expected value is converted
    // before the comparison.
    EXPECT_EQ(options.find, Utf8ToCp932("あb").value());

    ::SendMessageW(window.control("rewriteCheck"), BM_CLICK, 0, 0);
    EXPECT_FALSE(::IsWindowEnabled(find));
}

TEST(MainWindow, EveryExitGestureSavesAndExits)
{
    const struct {
        const char* gesture;
        // Plain function pointers are enough, as the lambdas capture nothing. The close and the
        // keys are posted so that they pass through the message loop, which a sent message would
        // bypass.
        void (*make)(Win32Window&);
    } cases[] = {
        {"save button", [](Win32Window& w) { w.click(MainButton::SaveAndExit); }},
        {"close box", [](Win32Window& w) { ::PostMessageW(w.window.handle(), WM_CLOSE, 0, 0); }},
        {"escape", [](Win32Window& w) { ::PostMessageW(w.list(), WM_KEYDOWN, VK_ESCAPE, 1); }},
        {"enter", [](Win32Window& w) { ::PostMessageW(w.control("findEdit"), WM_KEYDOWN, VK_RETURN, 1); }},
    };
    for (const auto& c : cases) {
        DemoWindow demo;
        Win32Window& window = demo.window;
        ASSERT_TRUE(window.start());
        CNewNameDlg::queueAnswer(Utf8ToCp932("新しい名前").value());
        // Rename works on the ticked item, and the tick is set in the item state directly. The new
        // name gives the exit something to save, so a gesture that merely closed the window would
        // fail below.
        window.state.items.SetChecked(0, true);
        window.click(MainButton::Rename);
        ASSERT_TRUE(window.waitIdle());

        c.make(window);
        ASSERT_TRUE(window.waitIdle()) << c.gesture;

        EXPECT_TRUE(window.window.closed()) << c.gesture;
        // The name reached the card's MGR file on the way out.
        const std::string mgr = ReadFileBytes(demo.folder.card / "PRIVATE/QF_S100/PICTURE/PICMGR00.MGR");
        EXPECT_NE(mgr.find(Utf8ToCp932("新しい名前").value()), std::string::npos) << c.gesture;
    }
}

TEST(MainWindow, CloseBoxAndEscapeWaitWhileACommandRuns)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    WorkerGate gate;
    gate.Hold(window.window.commandRunner(), true);

    ::SendMessageW(window.window.handle(), WM_CLOSE, 0, 0);
    ::PostMessageW(window.list(), WM_KEYDOWN, VK_ESCAPE, 1);
    // Takes the posted Escape while the command is still held; opening the gate first could let it
    // arrive at an idle window.
    window.pump();
    gate.open = true;
    ASSERT_TRUE(window.waitIdle());

    // The two gestures are dropped and not kept for later: the window stays open once idle, and a
    // new WM_CLOSE is needed to end it.
    EXPECT_FALSE(window.window.closed());
    ::SendMessageW(window.window.handle(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_TRUE(window.window.closed());
}

TEST(MainWindow, FilesDroppedWhileACommandRunsAreRefused)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    WorkerGate gate;
    gate.Hold(window.window.commandRunner(), false);
    ProgramMessageBox::setNextAnswer(IDOK);

    window.drop({demo.folder.picture});
    window.pump();
    // Checked while the gate is still shut: the refusal comes at once, not after the command.
    EXPECT_EQ(ProgramMessageBox::lastText(), TextOf(SystemText::DropWhileBusy));
    gate.open = true;
    ASSERT_TRUE(window.waitIdle());

    EXPECT_EQ(window.column(0), kDemoPictures);
    const std::vector<std::string> log = ReadLogTexts(demo.folder.program / "log.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), Text(SystemText::DropRefusedWhileBusy));

    // The same file is taken once the worker is free, so the refusal came from the running command
    // and not from the file.
    window.drop({demo.folder.picture});
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(window.column(0).back(), L"夜景 night");
}

TEST(MainWindow, TicksSelectionAndSortsReachTheItems)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());

    window.clickCheckBox(2);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_TRUE(window.checked(2));
    // CheckedNumbers holds row numbers counted from 0, in ascending order: after Space on row 0 it
    // is {0, 2}, though 2 was ticked first.
    EXPECT_EQ(window.state.items.CheckedNumbers(), std::vector<int>{2});
    window.selectRow(0);
    ::SendMessageW(window.list(), WM_KEYDOWN, VK_SPACE, 1);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(window.state.items.Selected(), std::optional<int>(0));
    EXPECT_EQ(window.state.items.CheckedNumbers(), (std::vector<int>{0, 2}));
    window.clickCheckBox(2);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(window.state.items.CheckedNumbers(), std::vector<int>{0});

    window.clickHeader(0);
    ASSERT_TRUE(window.waitIdle());
    const std::vector<std::wstring> ascending = window.column(0);
    // Names sort by their CP932 bytes, so the check converts both sides; comparing the wide
    // strings could order kana and kanji differently.
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end(), [](const std::wstring& a, const std::wstring& b) {
        return Utf8ToCp932(WideToUtf8(a)).value() < Utf8ToCp932(WideToUtf8(b)).value();
    }));
    window.clickHeader(0);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(window.column(0), std::vector<std::wstring>(ascending.rbegin(), ascending.rend()));
    window.click(MainButton::CheckAll);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_TRUE(window.checked(0) && window.checked(1) && window.checked(2));
    window.click(MainButton::UncheckAll);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_FALSE(window.checked(0) || window.checked(1) || window.checked(2));
}

TEST(MainWindow, TheUserFolderListShowsItsFoldersAndTurnsOpenIntoCreate)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    window.clickNode(window.topNodes().at(2));
    ASSERT_TRUE(window.waitIdle());

    // The tree may have been filled again since the click, with new nodes for the same folders.
    const HTREEITEM userFolders = window.topNodes().at(2);
    EXPECT_EQ(TreeView_GetSelection(window.tree()), userFolders);
    EXPECT_EQ(WindowText(window.button(MainButton::Open)), TextOf(SystemText::CreateFolderButton));
    std::vector<std::wstring> inside;
    for (HTREEITEM node = TreeView_GetChild(window.tree(), userFolders); node != nullptr;
         node = TreeView_GetNextSibling(window.tree(), node)) {
        inside.push_back(window.nodeText(node));
    }
    ASSERT_EQ(inside.size(), 2U);
    EXPECT_NE(inside[0].find(L"旅行"), std::wstring::npos);
    EXPECT_NE(inside[1].find(L"仕事"), std::wstring::npos);
    window.clickNode(TreeView_GetChild(window.tree(), userFolders));
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(WindowText(window.button(MainButton::Open)), TextOf(SystemText::OpenButton));
}

TEST(MainWindow, TheVersionBoxOpensFromTheSystemMenuOverTheWindow)
{
    DemoWindow demo;
    ASSERT_TRUE(demo.window.start());
    HMENU menu = ::GetSystemMenu(demo.window.window.handle(), FALSE);
    wchar_t text[128] = {};
    // Returns the length, or 0 when the system menu has no such command. The id 16 is 0x10, with
    // the low four bits clear, as Windows uses those itself in WM_SYSCOMMAND.
    ASSERT_GT(::GetMenuStringW(menu, 16, text, 128, MF_BYCOMMAND), 0);
    EXPECT_EQ(text, Wide(kAboutMenuText));
    std::wstring caption;
    HWND owner = nullptr;
    {
        // Must exist before the command is sent: SendMessageW returns after the modal box has
        // closed, and the box closes because this callback presses OK. The caption and the owner
        // are read first, while the box is still there.
        const DialogDriver driver([&](HWND box) {
            caption = WindowText(box);
            owner = ::GetWindow(box, GW_OWNER);
            ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
        ::SendMessageW(demo.window.window.handle(), WM_SYSCOMMAND, 16, 0);
    }
    EXPECT_EQ(caption, Wide(kAboutCaption));
    EXPECT_EQ(owner, demo.window.window.handle());
}

TEST(MainWindowProgram, EndsWithTheStatusOfHowItEnded)
{
    const TempDir empty;
    EXPECT_EQ(RunProgram({"--other"}, empty.path()), kExitUsage);
    EXPECT_EQ(RunProgram({"--card"}, empty.path()), kExitUsage);
    EXPECT_EQ(RunProgram({"--version"}, empty.path()), kExitDone);
    // Started from Explorer or a shortcut, the window has nowhere to write an answer to: a box shows it.
    const struct {
        // handle names the standard stream taken away, text what the box must show in its place.
        DWORD handle;
        std::vector<std::string> arguments;
        int status;
        std::wstring text;
    } unwritten[] = {
        {STD_OUTPUT_HANDLE, {"--version"}, kExitDone, std::filesystem::path("quillfern " QUILLFERN_VERSION).wstring()},
        {STD_ERROR_HANDLE, {"--other"}, kExitUsage,
         L"quillfern: unknown or incomplete argument: --other\nusage: quillfern [--card FOLDER]... | --version | --help"},
    };
    for (const auto& c : unwritten) {
        // Kept so that the stream can be given back right after the run, before the next case or a
        // later check.
        const HANDLE handle = ::GetStdHandle(c.handle);
        ::SetStdHandle(c.handle, nullptr);
        ProgramMessageBox::setNextAnswer(IDOK);
        const int status = RunProgram(c.arguments, empty.path());
        ::SetStdHandle(c.handle, handle);
        EXPECT_EQ(status, c.status) << c.arguments[0];
        EXPECT_EQ(ProgramMessageBox::lastText(), c.text) << c.arguments[0];
    }
    ProgramMessageBox::setNextAnswer(IDOK);
    // Without arguments the program tries to start, and the empty folder has no model file.
    EXPECT_EQ(RunProgram({}, empty.path()), kExitStartupFailed);
    EXPECT_EQ(ProgramMessageBox::lastText(), TextOf(SystemText::NoModelFile));

    // A copy running on the folder keeps this one out before it touches anything.
    DemoProgramFolder demo;
    const std::filesystem::path lockDir = LocateProgramFiles(demo.program).lockDir;
    std::filesystem::create_directories(lockDir);
    // Stays in scope to the end of the test, so the lock is held while RunProgram tries to take
    // it.
    SingleInstanceLock running(lockDir);
    ASSERT_EQ(running.TryLock(), SingleInstanceLock::Result::Taken);
    ProgramMessageBox::setNextAnswer(IDOK);
    EXPECT_EQ(RunProgram({"--card", WideToUtf8(demo.card.wstring())}, demo.program), kExitStartupFailed);
    EXPECT_EQ(ProgramMessageBox::lastText(), TextOf(SystemText::AnotherCopyRunning));
    // A log file would show that the second copy had begun to write into the folder although it
    // was locked out.
    EXPECT_FALSE(std::filesystem::exists(demo.program / "log.txt"));
}

TEST(MainWindow, TheFocusComesBackWithTheControls)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    ::ShowWindow(window.window.handle(), SW_SHOW);
    ::SetForegroundWindow(window.window.handle());
    ::SetActiveWindow(window.window.handle());
    // Focus belongs to the active window, so the test stops here if the system did not let the
    // frame become active.
    ASSERT_EQ(::GetActiveWindow(), window.window.handle());
    ::SetFocus(window.list());

    window.click(MainButton::Shuffle);
    ASSERT_TRUE(window.waitIdle());

    // A control that is disabled during a command cannot keep the focus by itself, so the window
    // has to give it back.
    EXPECT_EQ(::GetFocus(), window.list());
}

TEST(MainWindow, TheStatusBarLiesBelowTheTemplateCountsTheItemsAndTellsTheLastResult)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    HWND bar = window.window.statusBar();

    RECT client{};
    ::GetClientRect(window.window.handle(), &client);
    const RECT place = PlaceOf(bar);
    const int templateBottom = window.window.dialogUnits().toPixelsY(kMainDialogHeight);
    // The bar starts where the template ends and fills the rest of the client area, so the two
    // share the edge templateBottom without overlapping.
    EXPECT_EQ(place.top, templateBottom);
    EXPECT_EQ(place.bottom, client.bottom);
    EXPECT_EQ(place.right - place.left, client.right);
    EXPECT_GE(place.bottom - place.top, TextExtent(reinterpret_cast<HFONT>(::SendMessageW(bar, WM_GETFONT, 0, 0)), L"0").cy);
    for (const ControlTemplate& control : kMainDialogControls) {
        EXPECT_LE(PlaceOf(window.control(control.objectName)).bottom, templateBottom) << control.objectName;
    }
    // Part 0 counts the items, part 1 the ticked ones, and part 2 holds the last result, empty
    // before the first command.
    EXPECT_EQ(PartText(bar, 0), L"項目: 3件");
    EXPECT_EQ(PartText(bar, 1), L"チェック: 0件");
    EXPECT_EQ(PartText(bar, 2), L"");

    window.clickCheckBox(1);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(PartText(bar, 1), L"チェック: 1件");

    window.click(MainButton::Delete);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(PartText(bar, 0), L"項目: 2件");
    // The deleted item was the ticked one, so its tick goes with it: from 3 items and 1 tick to 2
    // and 0.
    EXPECT_EQ(PartText(bar, 1), L"チェック: 0件");
    EXPECT_EQ(PartText(bar, 2), L"1件を削除しました。「元に戻す」(Ctrl+Z)で元に戻せます");

    // Another folder: its own items, and the last result no longer stands for what is shown.
    window.clickNode(window.topNodes()[1]);
    ASSERT_TRUE(window.waitIdle());
    EXPECT_EQ(PartText(bar, 2), L"");
    EXPECT_EQ(PartText(bar, 0), L"項目: " + std::to_wstring(window.rows()) + L"件");
}

TEST(MainWindow, TheStatusBarAndTheBoxesAndEditsHaveAccessibleNamesOfTheirOwn)
{
    DemoWindow demo;
    ASSERT_TRUE(demo.window.start());
    HWND bar = demo.window.window.statusBar();
    // Named again to learn whether the system keeps such names: Wine's accessibility layer does not.
    if (!SetAccessibleName(bar, L"ステータスバー")) {
        GTEST_SKIP() << "this system keeps no accessible names of a program's own (Wine); Windows does";
    }
    // Read back through the accessibility interface, since the success of SetAccessibleName alone
    // does not show that a reader gets the name.
    EXPECT_EQ(AccessibleNameOf(bar), L"ステータスバー");
    for (const AccessibleName& accessible : kMainDialogAccessibleNames) {
        EXPECT_EQ(AccessibleNameOf(demo.window.control(accessible.objectName)), Utf8ToWide(accessible.name))
            << accessible.objectName;
    }
}
