/*
 * Checks how WindowInteraction asks, warns, chooses folders and opens files. Some tests queue an
 * answer first and make the call through OnWorker, where no dialog may appear. Others let a real
 * message box open and work it from a DialogDriver callback. Texts go in as CP932 and are compared
 * as wide strings.
 */
#include "core/cp932.h"
#include "dialog_driver.h"
#include "gui_pump.h"
#include "temp_dir.h"
#include "win32app/control_factory.h"
#include "win32app/folder_chooser.h"
#include "win32app/gui_calls.h"
#include "win32app/message_box.h"
#include "win32app/window_interaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

std::string Cp932(std::string_view utf8)
{
    // value() throws for text without a CP932 form, so a bad literal fails the test instead of
    // reaching a box altered.
    return Utf8ToCp932(utf8).value();
}

// The name the test program's boxes carry: its file's name.
std::wstring ThisProgramsName()
{
    wchar_t file[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, file, MAX_PATH);
    // stem() drops folder and extension: C:\build\tests.exe gives "tests".
    return std::filesystem::path(file).stem().wstring();
}

class WindowInteractionTest : public testing::Test {
protected:
    // Declared before ui, which is built from it.
    GuiCalls calls;
    WindowInteraction ui{calls};
};

TEST_F(WindowInteractionTest, AnsweredBoxesShowNothingAndKeepTheirText)
{
    const struct {
        int answer;
        bool yes;
    } cases[] = {{IDYES, true}, {IDNO, false}};
    for (const auto& item : cases) {
        ProgramMessageBox::setNextAnswer(item.answer);
        // Starts as the opposite of the expected answer, so a call that leaves it alone fails.
        bool yes = !item.yes;
        OnWorker([&] { yes = ui.AskYesNo(Cp932("保存しますか?")); });
        EXPECT_EQ(yes, item.yes);
        EXPECT_EQ(ProgramMessageBox::lastText(), L"保存しますか?");
    }
    ProgramMessageBox::setNextAnswer(IDOK);
    OnWorker([&] { ui.ShowMessage(Cp932("カードがありません")); });
    EXPECT_EQ(ProgramMessageBox::lastText(), L"カードがありません");
    EXPECT_EQ(DialogDriver::ThreadDialog(), nullptr);
}

TEST_F(WindowInteractionTest, TheQuestionIsCaptionedWithTheProgramAndDefaultsToNoInJapanese)
{
    std::wstring caption;
    std::wstring yes;
    std::wstring no;
    bool noFocused = false;
    // Starts true, so the false expected below has to come from the box.
    bool answer = true;
    {
        // The driver must be in place before AskYesNo, which does not return until the box is
        // answered. The callback reads captions and focus while the box is still open.
        const DialogDriver driver([&](HWND box) {
            caption = WindowText(box);
            yes = WindowText(::GetDlgItem(box, IDYES));
            no = WindowText(::GetDlgItem(box, IDNO));
            noFocused = ::GetFocus() == ::GetDlgItem(box, IDNO);
            // Return goes to whichever control has the focus, so the answer shows which button is
            // the default.
            DialogDriver::PressKey(box, ::GetFocus(), VK_RETURN);
        });
        answer = ui.AskYesNo(Cp932("削除しますか?"));
    }
    EXPECT_EQ(caption, ThisProgramsName());
    EXPECT_EQ(yes, L"はい");
    EXPECT_EQ(no, L"いいえ");
    EXPECT_TRUE(noFocused);
    EXPECT_FALSE(answer);
    EXPECT_EQ(ProgramMessageBox::lastText(), L"削除しますか?");
}

TEST_F(WindowInteractionTest, TheWarningShowsItsTextUnderTheProgramsName)
{
    std::wstring caption;
    bool textShown = false;
    {
        const DialogDriver driver([&](HWND box) {
            caption = WindowText(box);
            // The text is looked for among all the box's children, so the test needs no id for it;
            // the || keeps a match found earlier.
            for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
                textShown = textShown || WindowText(child) == L"転送できませんでした";
            }
            ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
        // Returns once the callback has clicked OK.
        ui.ShowMessage(Cp932("転送できませんでした"));
    }
    EXPECT_EQ(caption, ThisProgramsName());
    EXPECT_TRUE(textShown);
}

TEST_F(WindowInteractionTest, TheFolderChooserAnsweredInAdvanceShowsNothing)
{
    const std::filesystem::path chosen = L"C:\\Users\\user\\保存先";
    FolderChooser::setNextAnswer(chosen);
    std::optional<std::filesystem::path> first;
    OnWorker([&] { first = ui.ChooseFolder(Cp932("保存先を選んでください"), L"C:\\"); });
    EXPECT_EQ(first, chosen);

    FolderChooser::setNextAnswer(std::nullopt);
    // Starts with a folder, so the empty result must come from the call.
    std::optional<std::filesystem::path> second = chosen;
    OnWorker([&] { second = ui.ChooseFolder("title", L"C:\\"); });
    EXPECT_EQ(second, std::nullopt);
    EXPECT_EQ(DialogDriver::ThreadDialog(), nullptr);
}

TEST_F(WindowInteractionTest, OpeningAFileNothingCanOpenSaysSo)
{
    const TempDir folder;
    bool opened = true;
    OnWorker([&] { opened = ui.OpenWithAssociatedProgram(folder.path() / "missing.jpg"); });
    EXPECT_FALSE(opened);
    // This file exists, so opening it must fail because of its kind, not because it is missing as
    // above.
    const std::filesystem::path unknownKind = folder.WriteFile("item.quillfern-unknown-kind", "x");
    OnWorker([&] { opened = ui.OpenWithAssociatedProgram(unknownKind); });
    EXPECT_FALSE(opened);
}

} // namespace
