#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

// The name dialog: asks for a new display name, showing the current one.
// OK (or Enter) takes the field's text as it stands; "キャンセル", Esc and
// the close box cancel. The field takes only what CP932 holds. While the
// typed name is longer than the phone keeps, a line under the field says so.
class QKeyEvent;

class CNewNameDlg : public QDialog {
    Q_OBJECT
public:
    // maxNameLength: the bytes of a name the phone keeps (CP932).
    CNewNameDlg(QWidget* owner, const QString& name, std::int32_t maxNameLength);

    // The field's text when OK closed the dialog.
    QString name() const;

    // Shows the dialog modally over the owner (call on the GUI thread); the
    // CP932 name, or nothing when the user cancelled. A test answers in advance.
    static std::optional<std::string> Ask(QWidget* owner, const std::string& currentName, std::int32_t maxNameLength);
    // Tests answer in advance: while answers are queued, Ask takes the first
    // (nothing: as if cancelled) without showing anything, and notes the
    // name it was asked with.
    static void queueAnswer(std::optional<std::string> answer);
    // The names of the dialogs answered from the queue since the last call.
    static std::vector<std::string> takeAskedNames();

protected:
    // Enter in the field is the field's own; QDialog would also press a default
    // button, Cancel among them, after an empty name was refused.
    void keyPressEvent(QKeyEvent* event) override;
};
