/*
 * Opens the name dialog through CNewNameDlg::Ask and checks what it shows, accepts, refuses and
 * returns. Ask blocks until the dialog closes, so each test that opens one first sets up a
 * DialogDriver, whose callback gets the dialog's handle and acts on it while Ask waits. The
 * callback stores what it sees in locals captured by reference, and most checks run after Ask has
 * returned and the driver is gone. The last test queues answers instead, and then no window opens.
 */
#include "core/cp932.h"
#include "dialog_driver.h"
#include "gui_pump.h"
#include "win32app/control_factory.h"
#include "win32app/message_box.h"
#include "win32app/new_name_dialog.h"
#include "win32app/refusal_tip.h"
#include "window/new_name_dialog_template.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The ids are taken by position, so the template table must keep OK, Cancel and the edit field as
// its first three entries.
constexpr int kOk = kNewNameDialogControls[0].id;
constexpr int kCancel = kNewNameDialogControls[1].id;
constexpr int kEdit = kNewNameDialogControls[2].id;

std::string Cp932(std::string_view utf8)
{
    // value() throws when there is no result, so a literal that CP932 cannot hold fails the test
    // at once.
    return Utf8ToCp932(utf8).value();
}

HWND Note(HWND dialog)
{
    // The note is the last control the template makes.
    HWND last = nullptr;
    // GW_CHILD gives the top child and GW_HWNDNEXT goes down the Z order, which follows the
    // template's order. A dialog without children gives null.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        last = child;
    }
    return last;
}

// The control's place in the dialog's client coordinates. GetWindowRect answers in screen
// coordinates, so both corners are mapped in one call, the RECT being read as two points.
RECT ClientRectIn(HWND dialog, HWND control)
{
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int ClientHeight(HWND dialog)
{
    RECT client{};
    ::GetClientRect(dialog, &client);
    // A client rectangle starts at 0, so its bottom is the height.
    return client.bottom;
}

// Replaces the whole text, which gives a case its starting point whatever the one before left;
// TypeAtEnd then adds to it.
void SetEditText(HWND dialog, const std::wstring& text)
{
    ::SendDlgItemMessageW(dialog, kEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Types at the end of the field, as keys would.
void TypeAtEnd(HWND dialog, const std::wstring& text)
{
    ::SendDlgItemMessageW(dialog, kEdit, EM_SETSEL, 0x7FFF, 0x7FFF);
    ::SendDlgItemMessageW(dialog, kEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

TEST(NewNameDialog, ShowsTheNameWithOkFocusedAndOkReturnsTheEditedText)
{
    std::wstring caption;
    std::wstring shown;
    // The two start out different, so the equality check below cannot pass if EM_GETSEL writes
    // nothing.
    DWORD selectionStart = 1;
    DWORD selectionEnd = 0;
    bool okFocused = false;
    std::optional<std::string> answer;
    {
        const DialogDriver driver([&](HWND dialog) {
            caption = WindowText(dialog);
            shown = WindowText(::GetDlgItem(dialog, kEdit));
            ::SendDlgItemMessageW(dialog, kEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                                  reinterpret_cast<LPARAM>(&selectionEnd));
            okFocused = ::GetFocus() == ::GetDlgItem(dialog, kOk);
            TypeAtEnd(dialog, L"2");
            ::SendDlgItemMessageW(dialog, kOk, BM_CLICK, 0, 0);
        });
        answer = CNewNameDlg::Ask(nullptr, Cp932("写真"), 255);
    }
    EXPECT_EQ(caption, L"名前の入力");
    EXPECT_EQ(shown, L"写真");
    // Equal ends mean that no part of the name is selected.
    EXPECT_EQ(selectionStart, selectionEnd);
    EXPECT_TRUE(okFocused);
    EXPECT_EQ(answer, std::optional<std::string>(Cp932("写真2")));
}

// OK, or Enter, on an empty field tells why and leaves the dialog open for a name.
TEST(NewNameDialog, AnEmptyNameKeepsTheDialogOpenWithAMessage)
{
    std::vector<std::wstring> refusals;
    bool openAfterRefusals = false;
    std::optional<std::string> answer;
    {
        const DialogDriver driver([&](HWND dialog) {
            SetEditText(dialog, L"");
            // The first round clicks the button; the second sends the IDOK command that a dialog
            // gets for Enter.
            for (const bool byEnter : {false, true}) {
                ProgramMessageBox::setNextAnswer(IDOK);
                // Puts another text in lastText, so a round in which the dialog says nothing
                // records "between" and not the refusal of the round before.
                ProgramMessageBox::Warning(nullptr, L"between");
                ProgramMessageBox::setNextAnswer(IDOK);
                if (byEnter) {
                    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
                } else {
                    ::SendDlgItemMessageW(dialog, kOk, BM_CLICK, 0, 0);
                }
                refusals.push_back(ProgramMessageBox::lastText());
            }
            openAfterRefusals = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            // The field is still empty after the refusals, so the accepted name is just "x".
            TypeAtEnd(dialog, L"x");
            ::SendDlgItemMessageW(dialog, kOk, BM_CLICK, 0, 0);
        });
        answer = CNewNameDlg::Ask(nullptr, Cp932("写真"), 255);
    }
    // Parentheses matter here: they make two copies of the message, one for each round.
    EXPECT_EQ(refusals, std::vector<std::wstring>(2, L"名前が空です。名前を入力してください。"));
    EXPECT_TRUE(openAfterRefusals);
    EXPECT_EQ(answer, std::optional<std::string>("x"));
}

TEST(NewNameDialog, EnterTakesTheNameUnlessOnCancelAndEscOrTheCloseBoxCancel)
{
    enum class Act { EnterOnOk, EnterInField, EnterOnCancel, Escape, CloseBox, CancelButton };
    const struct {
        Act act;
        bool accepted;
    } cases[] = {
        {Act::EnterOnOk, true},  {Act::EnterInField, true}, {Act::EnterOnCancel, false},
        {Act::Escape, false},    {Act::CloseBox, false},    {Act::CancelButton, false},
    };
    for (const auto& item : cases) {
        // Each case opens a dialog of its own, since the act before has closed the last one.
        std::optional<std::string> answer;
        {
            const DialogDriver driver([&](HWND dialog) {
                // The text is changed in every case, so "abcdef" shows that the edit was taken,
                // and an empty answer that cancelling drops it.
                TypeAtEnd(dialog, L"def");
                const HWND edit = ::GetDlgItem(dialog, kEdit);
                const HWND cancel = ::GetDlgItem(dialog, kCancel);
                switch (item.act) {
                case Act::EnterOnOk:
                    DialogDriver::Focus(dialog, ::GetDlgItem(dialog, kOk));
                    DialogDriver::PressKey(dialog, ::GetFocus(), VK_RETURN);
                    break;
                case Act::EnterInField:
                    DialogDriver::Focus(dialog, edit);
                    DialogDriver::PressKey(dialog, edit, VK_RETURN);
                    break;
                // Enter presses the focused button, so on Cancel it must not count as OK.
                case Act::EnterOnCancel:
                    DialogDriver::Focus(dialog, cancel);
                    DialogDriver::PressKey(dialog, cancel, VK_RETURN);
                    break;
                case Act::Escape: DialogDriver::PressKey(dialog, edit, VK_ESCAPE); break;
                case Act::CloseBox:
                    // The dialog posts itself its cancel, as on the real close box.
                    ::SendMessageW(dialog, WM_CLOSE, 0, 0);
                    // The posted cancel is still in the queue when SendMessage returns; without
                    // delivering it the dialog would still be visible at the check below.
                    DeliverQueued();
                    break;
                case Act::CancelButton: ::SendMessageW(cancel, BM_CLICK, 0, 0); break;
                }
                // Past here the driver would close the dialog itself, cancelling it.
                EXPECT_FALSE(::IsWindowVisible(dialog)) << static_cast<int>(item.act);
            });
            answer = CNewNameDlg::Ask(nullptr, "abc", 255);
        }
        EXPECT_EQ(answer, item.accepted ? std::optional<std::string>("abcdef") : std::nullopt)
            << static_cast<int>(item.act);
    }
}

TEST(NewNameDialog, LengthNoteShowsAndTheDialogGrowsOnlyPastTheLimit)
{
    // The limit is 4 bytes; each Japanese character takes two on the phone.
    const struct {
        // In bytes, "あい" is 2 + 2 = 4 and fits, while "abcあ" is 3 + 2 = 5 and does not, though
        // both it and "abcd" have four characters. The empty text at the end shows that the dialog
        // shrinks back after growing.
        const wchar_t* text;
        bool noteShown;
    } cases[] = {
        {L"abcd", false}, {L"abcde", true}, {L"あい", false}, {L"abcあ", true}, {L"", false},
    };
    std::vector<bool> shown;
    std::vector<int> heights;
    std::wstring noteText;
    RECT note{};
    RECT edit{};
    int grownHeight = 0;
    {
        const DialogDriver driver([&](HWND dialog) {
            // Read before any case runs: the note has its text, with the limit in it, even while
            // hidden.
            noteText = WindowText(Note(dialog));
            for (const auto& item : cases) {
                SetEditText(dialog, item.text);
                shown.push_back(::IsWindowVisible(Note(dialog)) != FALSE);
                heights.push_back(ClientHeight(dialog));
            }
            // The last case left the field empty and the note hidden, so five bytes bring it back
            // to be measured.
            TypeAtEnd(dialog, L"abcde");
            note = ClientRectIn(dialog, Note(dialog));
            edit = ClientRectIn(dialog, ::GetDlgItem(dialog, kEdit));
            grownHeight = ClientHeight(dialog);
        });
        CNewNameDlg::Ask(nullptr, "abcd", 4);
    }
    EXPECT_EQ(noteText, L"携帯には先頭の4バイトまで保存されます");
    // Stops here on a wrong count, as the loop below indexes by case.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(shown[i], cases[i].noteShown) << i;
        // Case 0 fits the limit, so its height is that of the dialog without the note.
        EXPECT_EQ(heights[i] > heights[0], cases[i].noteShown) << i;
    }
    // The note must lie below the field and inside the grown dialog, not be cut off by its edge.
    EXPECT_GT(note.top, edit.bottom);
    EXPECT_LE(note.bottom, grownHeight);
}

TEST(NewNameDialog, TheFieldRefusesWhatCp932CannotHoldWithATipNamingIt)
{
    const std::wstring prefix = L"次の文字はminiSDカードに保存できないため、入力できません: ";
    const struct {
        // A refusal is whole: in the third case the "x" and the omega, which CP932 has, stay out
        // along with the accented letter. That letter occurs twice but is named once. The emoji is
        // two UTF-16 units, yet is named as one code point.
        const wchar_t* typed;
        const wchar_t* expected;
        // The characters the tip names; none when the field took the text.
        const wchar_t* named;
    } cases[] = {
        {L"\uD55C", L"名前", L"「\uD55C」(U+D55C)"},                   // Hangul
        {L"\U0001F4F7", L"名前", L"「\U0001F4F7」(U+1F4F7)"},           // an emoji, a surrogate pair
        // One character outside CP932 refuses the whole paste; each is named once.
        {L"x\u00E9\u03A9\u00E9", L"名前", L"「\u00E9」(U+00E9)"},
        {L"\u30AB\u30E1\u30E9", L"名前カメラ", L""},
        {L"\u301C", L"名前\u301C", L""},                             // the wave dash CP932 holds as its look-alike
    };
    std::vector<std::wstring> results;
    std::vector<std::wstring> tips;
    std::wstring afterChar;
    std::wstring tipAfterChar;
    std::wstring tipAfterMore;
    {
        const DialogDriver driver([&](HWND dialog) {
            const HWND field = ::GetDlgItem(dialog, kEdit);
            for (const auto& item : cases) {
                // Starts each case from the same two characters, so a refused text leaves exactly
                // these.
                SetEditText(dialog, L"名前");
                TypeAtEnd(dialog, item.typed);
                results.push_back(WindowText(field));
                tips.push_back(ShownRefusalTip(field));
            }
            SetEditText(dialog, L"名前");
            ::SendMessageW(field, EM_SETSEL, 0x7FFF, 0x7FFF);
            ::SendMessageW(field, WM_CHAR, 0xD55C, 1);
            // Up to here text came in by EM_REPLACESEL; a single WM_CHAR takes the other way in
            // and must be refused alike.
            afterChar = WindowText(field);
            tipAfterChar = ShownRefusalTip(field);
            // Typing goes on, and the tip goes with the next text the field takes.
            ::SendMessageW(field, WM_CHAR, L'a', 1);
            tipAfterMore = ShownRefusalTip(field);
        });
        CNewNameDlg::Ask(nullptr, "", 255);
    }
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(results[i], cases[i].expected) << i;
        // An empty name list stands for a text that was taken, and then no tip may show, not even
        // the prefix.
        EXPECT_EQ(tips[i], *cases[i].named ? prefix + cases[i].named : L"") << i;
    }
    EXPECT_EQ(afterChar, L"名前");
    EXPECT_EQ(tipAfterChar, prefix + L"「\uD55C」(U+D55C)");
    EXPECT_EQ(tipAfterMore, L"");
}

TEST(NewNameDialog, ControlsShowTheirCaptionsWholeInsideTheDialog)
{
    std::vector<std::string> cut;
    {
        const DialogDriver driver([&](HWND dialog) {
            // A name past the limit shows the note, which must fit too.
            SetEditText(dialog, L"long");
            RECT client{};
            ::GetClientRect(dialog, &client);
            // Counts along with the children, so that a control that does not fit can be named
            // from the template table.
            std::size_t index = 0;
            for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT), ++index) {
                const RECT place = ClientRectIn(dialog, child);
                // A control fails if its caption is wider than itself or if it reaches past the
                // client area's right or bottom edge.
                if (CaptionWidth(child) > place.right - place.left || place.right > client.right
                    || place.bottom > client.bottom) {
                    cut.push_back(kNewNameDialogControls[index].objectName);
                }
            }
            // The names above are right only if there is one child for each table entry.
            EXPECT_EQ(index, kNewNameDialogControls.size());
        });
        // With a limit of 0, the four bytes of "long" are past it.
        CNewNameDlg::Ask(nullptr, "", 0);
    }
    EXPECT_EQ(cut, std::vector<std::string>{});
}

TEST(NewNameDialog, QueuedAnswersAreTakenInOrderWithoutAWindow)
{
    CNewNameDlg::queueAnswer(Cp932("新名"));
    // An empty answer stands for a cancelled dialog.
    CNewNameDlg::queueAnswer(std::nullopt);
    EXPECT_EQ(CNewNameDlg::Ask(nullptr, Cp932("旧名"), 255), std::optional<std::string>(Cp932("新名")));
    // Asked right after the first answer, to show that no dialog was opened for it on this thread.
    EXPECT_EQ(DialogDriver::ThreadDialog(), nullptr);
    EXPECT_EQ(CNewNameDlg::Ask(nullptr, "second", 255), std::nullopt);
    EXPECT_EQ(CNewNameDlg::takeAskedNames(), (std::vector<std::string>{Cp932("旧名"), "second"}));
    // Taking the names also clears them, so a second call finds none.
    EXPECT_TRUE(CNewNameDlg::takeAskedNames().empty());
}

} // namespace

