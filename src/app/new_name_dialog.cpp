/*
 * Builds a modal dialog from a control template and runs it to get one name. Ask first takes an
 * answer queued in advance, and otherwise shows the dialog and converts the field's text to CP932.
 * Inside, each text change is measured in bytes to show or hide the length note, while OK and
 * Enter share one check that can refuse the name. That check is not given the length limit, so the
 * note informs without blocking.
 */
#include "app/new_name_dialog.h"

#include "app/control_factory.h"
#include "app/dialog_units.h"
#include "app/message_box.h"
#include "app/qt_text.h"
#include "window/name_answers.h"
#include "window/new_name_dialog_template.h"
#include "window/new_name_note.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The bytes the phone would store: the name as CP932, which the field's validator guarantees.
std::size_t Cp932Length(const QString& text)
{
    return ToCp932(text).value_or(std::string()).size();
}

} // namespace

CNewNameDlg::CNewNameDlg(QWidget* owner, const QString& name, std::int32_t maxNameLength)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("newNameDialog"));
    setWindowTitle(Utf8(kNewNameDialogCaption));
    setFont(DialogFont());
    setModal(true);

    std::vector<QWidget*> widgets;
    for (const ControlTemplate& control : kNewNameDialogControls) {
        // Keeps the template's order, since the loops below pair widgets[i] with
        // kNewNameDialogControls[i].
        widgets.push_back(CreateControl(control, this));
    }
    auto* ok = findChild<QPushButton*>(QStringLiteral("nameOkButton"));
    auto* cancel = findChild<QPushButton*>(QStringLiteral("nameCancelButton"));
    auto* edit = findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    auto* note = findChild<QLabel*>(QStringLiteral("nameLengthNote"));
    // The note is sized with the limit in it, so its longest form is never cut.
    note->setText(Utf8(NewNameLengthNoteText(maxNameLength)));
    edit->setAccessibleName(Utf8(kNewNameDialogControls[3].text));
    edit->setText(name);

    DialogUnits units = DialogUnitsOf(font());
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        // All captions widen the units before anything is placed, so every control and the dialog
        // itself share one final scale.
        units = units.widenedToFit(CaptionWidth(widgets[i]), kNewNameDialogControls[i].width);
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        PlaceControl(widgets[i], kNewNameDialogControls[i], units);
    }

    // Captures by value because it runs on later text changes, after the constructor's locals are
    // gone. The fixed size is set again each time, as the height depends on whether the note
    // shows.
    const auto showNoteWhenTooLong = [this, edit, note, units, maxNameLength] {
        // Bytes count, not characters: three kanji are 6.
        const bool tooLong = NewNameIsTooLong(Cp932Length(edit->text()), maxNameLength);
        note->setVisible(tooLong);
        setFixedSize(units.toPixelsX(kNewNameDialogWidth), units.toPixelsY(NewNameDialogHeight(tooLong)));
    };
    // Needed once by hand: the field got its text before the signal was connected.
    showNoteWhenTooLong();
    connect(edit, &QLineEdit::textChanged, this, showNoteWhenTooLong);
    const auto acceptUnlessRefused = [this, edit] {
        if (const std::optional<std::string> refusal = NewNameRefusal(Cp932Length(edit->text()))) {
            MessageBox::warning(this, Utf8(*refusal));
            // Returning without accept keeps the dialog open with the text still in the field.
            return;
        }
        accept();
    };
    connect(ok, &QPushButton::clicked, this, acceptUnlessRefused);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing is the default button, so Enter in the field would otherwise go nowhere.
    connect(edit, &QLineEdit::returnPressed, this, acceptUnlessRefused);
    ok->setFocus();
}

void CNewNameDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The field's returnPressed has already run the check by the time the key gets here; other
    // keys, Esc included, go on to QDialog.
    if (enter && focusWidget() == findChild<QLineEdit*>(QStringLiteral("nameEdit"))) {
        return;
    }
    QDialog::keyPressEvent(event);
}

QString CNewNameDlg::name() const
{
    return findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text();
}

std::optional<std::string> CNewNameDlg::Ask(QWidget* owner, const std::string& currentName, std::int32_t maxNameLength)
{
    // The outer optional says whether an answer was queued, the inner one whether it is a name or
    // a cancel.
    if (std::optional<std::optional<std::string>> answer = NameAnswers::Take(currentName)) {
        return *answer;
    }
    CNewNameDlg dialog(owner, FromCp932(currentName), maxNameLength);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ToCp932(dialog.name());
}

void CNewNameDlg::queueAnswer(std::optional<std::string> answer)
{
    NameAnswers::Queue(std::move(answer));
}

std::vector<std::string> CNewNameDlg::takeAskedNames()
{
    return NameAnswers::TakeAskedNames();
}
