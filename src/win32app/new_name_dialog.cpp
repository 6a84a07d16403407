#include "win32app/new_name_dialog.h"

#include "win32app/control_factory.h"
#include "win32app/message_box.h"
#include "win32app/template_dialog.h"
#include "window/name_answers.h"
#include "window/new_name_dialog_template.h"
#include "window/new_name_note.h"

#include <utility>

namespace {

constexpr int kOk = kNewNameDialogControls[0].id;
constexpr int kCancel = kNewNameDialogControls[1].id;
constexpr int kEdit = kNewNameDialogControls[2].id;
constexpr std::size_t kNoteIndex = 4;

// One showing of the dialog: what it was asked and, once OK closed it, the name.
struct NameDialogState {
    NameDialogState(const std::string& name, std::int32_t maxLength)
        : currentName(name)
        , maxNameLength(maxLength)
    {
    }

    const std::string& currentName;
    std::int32_t maxNameLength;
    FontHandle font;
    HWND edit = nullptr;
    HWND note = nullptr;
    DialogUnits units{0, 0};
    std::optional<std::string> answer;
};

void ShowNoteWhenTooLong(HWND dialog, const NameDialogState& state)
{
    // The bytes the phone would store: the name as CP932, which the field guarantees.
    const std::size_t bytes = ToCp932(WindowText(state.edit)).value_or(std::string()).size();
    const bool tooLong = NewNameIsTooLong(bytes, state.maxNameLength);
    ::ShowWindow(state.note, tooLong ? SW_SHOWNA : SW_HIDE);
    SetClientSize(dialog, state.units, kNewNameDialogWidth, NewNameDialogHeight(tooLong));
}

void Start(HWND dialog, NameDialogState& state)
{
    ::SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    ::SetWindowTextW(dialog, Utf8ToWide(kNewNameDialogCaption).c_str());
    state.font = DialogFont(WindowDpi(dialog));
    const std::vector<HWND> windows = CreateTemplateControls(dialog, kNewNameDialogControls, state.font.get());
    state.edit = windows[2];
    state.note = windows[kNoteIndex];
    // The note is sized with the limit in it, so its longest form is never cut.
    ::SetWindowTextW(state.note, Utf8ToWide(NewNameLengthNoteText(state.maxNameLength)).c_str());
    ::SetWindowTextW(state.edit, FromCp932(state.currentName).c_str());

    state.units = WidenedToFitCaptions(DialogUnitsOf(state.font.get()), windows, kNewNameDialogControls);
    PlaceTemplateControls(windows, kNewNameDialogControls, state.units);
    ShowNoteWhenTooLong(dialog, state);
    CentreOverOwner(dialog);
    ::SetFocus(windows[0]);
}

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<NameDialogState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        Start(dialog, *reinterpret_cast<NameDialogState*>(lParam));
        // The focus is set: OK has it, as in the Qt window.
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kOk:
            // Enter in the field lands here too, since the dialog's default command is IDOK.
            state->answer = ToCp932(WindowText(state->edit));
            if (const std::optional<std::string> refusal = NewNameRefusal(state->answer.value_or("").size())) {
                ProgramMessageBox::Warning(dialog, Utf8ToWide(*refusal));
                return TRUE;
            }
            ::EndDialog(dialog, IDOK);
            return TRUE;
        case kCancel:
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        case kEdit:
            if (HIWORD(wParam) == EN_CHANGE) {
                ShowNoteWhenTooLong(dialog, *state);
            }
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

std::optional<std::string> CNewNameDlg::Ask(HWND owner, const std::string& currentName, std::int32_t maxNameLength)
{
    if (std::optional<std::optional<std::string>> answer = NameAnswers::Take(currentName)) {
        return *answer;
    }
    NameDialogState state(currentName, maxNameLength);
    const INT_PTR closedBy = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), EmptyDialogTemplate(), owner,
                                                       &NameDialogProc, reinterpret_cast<LPARAM>(&state));
    if (closedBy != IDOK) {
        return std::nullopt;
    }
    return state.answer;
}

void CNewNameDlg::queueAnswer(std::optional<std::string> answer)
{
    NameAnswers::Queue(std::move(answer));
}

std::vector<std::string> CNewNameDlg::takeAskedNames()
{
    return NameAnswers::TakeAskedNames();
}
