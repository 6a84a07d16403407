/*
 * Drives the name dialog, both through the static Ask and as directly built instances, and checks
 * what it shows, accepts, refuses and returns. Ask blocks in a modal loop, so the tests that need
 * its result post the user's actions to the event loop before calling it. The other tests build
 * the dialog themselves and watch its widgets or its finished signal. Names pass through Ask in
 * CP932 while the widgets hold Unicode, so the expected texts are converted to match. Answers for
 * message boxes and for Ask are static state and have to be set before the action that uses them.
 */
#include "app/control_factory.h"
#include "app/message_box.h"
#include "app/new_name_dialog.h"
#include "core/cp932.h"
#include "window/new_name_dialog_template.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace {

// The conversion is unwrapped with value(), so the literals passed here have to be ones CP932 can
// hold.
std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

// The length goes along because a string_view need not end in a null character.
QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Found by object name, so renaming the widget in the template gives null here, and the callers
// dereference the result without a check.
QLineEdit* Edit(const QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>("nameEdit");
}

QLabel* Note(const QDialog& dialog)
{
    return dialog.findChild<QLabel*>("nameLengthNote");
}

// Asks through the real modal dialog, letting the user act on it once it is up.
std::optional<std::string> AskWhileUserActs(const std::string& currentName, std::function<void(QDialog&)> act)
{
    // A zero timer fires only when an event loop runs, here the one inside Ask, so it has to be
    // started before the call that blocks.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed QVERIFY returns from this lambda only; the test function itself goes on.
        QVERIFY(dialog != nullptr);
        act(*dialog);
        // An action that leaves the dialog open would keep Ask waiting forever. The result -1 is
        // neither Accepted (1) nor Rejected (0), so such an ending differs from both real ones.
        if (dialog->isVisible()) {
            dialog->done(-1);
        }
    });
    return CNewNameDlg::Ask(nullptr, currentName, 255);
}

} // namespace

class NewNameDialogTest : public QObject {
    Q_OBJECT
private slots:
    void controlsShowTheirCaptionsWhole();
    void fieldShowsTheNameAndOkReturnsTheEditedText();
    void enterTakesTheNameUnlessOnCancel();
    void escapeCancels();
    void anEmptyNameKeepsTheDialogOpenWithAMessage();
    void lengthNoteShowsOnlyPastTheLimit();
    void whatCp932CannotHoldIsRefusedWithATipNamingIt();
    void queuedAnswersAreTakenInOrderWithoutAWindow();
};

void NewNameDialogTest::controlsShowTheirCaptionsWhole()
{
    // With a limit of 0 the one byte of "x" is already too long, which brings up the length note
    // so that it can be measured with the other controls.
    CNewNameDlg dialog(nullptr, QStringLiteral("x"), 0);
    QCOMPARE(dialog.windowTitle(), Utf8("名前の入力"));
    // The dialog is never shown in this test, so isVisible() would be false; isVisibleTo asks
    // whether the note would appear along with the dialog.
    QVERIFY(Note(dialog)->isVisibleTo(&dialog));
    for (const ControlTemplate& control : kNewNameDialogControls) {
        auto* widget = dialog.findChild<QWidget*>(control.objectName);
        QVERIFY2(widget != nullptr, control.objectName);
        QVERIFY2(CaptionWidth(widget) <= widget->width(), control.objectName);
        // right() is x + width - 1, hence the strict comparison: a control at x 10 with width 20
        // has right() 29 and just fits a dialog 30 wide.
        QVERIFY2(widget->geometry().right() < dialog.width(), control.objectName);
        QVERIFY2(widget->geometry().bottom() < dialog.height(), control.objectName);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), Utf8(control.text));
            QVERIFY(!button->isDefault());
        }
    }
    QCOMPARE(Note(dialog)->text(), Utf8("携帯には先頭の0バイトまで保存されます"));
    QVERIFY(!Edit(dialog)->accessibleName().isEmpty());
    // Tab order follows the template: OK, キャンセル, the field.
    QCOMPARE(dialog.findChild<QWidget*>("nameOkButton")->nextInFocusChain()->objectName(), QString("nameCancelButton"));
    QCOMPARE(dialog.findChild<QWidget*>("nameCancelButton")->nextInFocusChain()->objectName(), QString("nameEdit"));
}

void NewNameDialogTest::fieldShowsTheNameAndOkReturnsTheEditedText()
{
    QString shown;
    // Starts out non-empty so that the comparison with an empty string below also proves that the
    // lambda ran.
    QString selected = QStringLiteral("unread");
    QString focused;
    const std::optional<std::string> answer = AskWhileUserActs(Cp932("写真"), [&](QDialog& dialog) {
        shown = Edit(dialog)->text();
        selected = Edit(dialog)->selectedText();
        focused = dialog.focusWidget()->objectName();
        // Moves the cursor behind the old name, so that the typed digit is appended and 写真 becomes
        // 写真2.
        QTest::keyClick(Edit(dialog), Qt::Key_End);
        QTest::keyClicks(Edit(dialog), QStringLiteral("2"));
        QTest::mouseClick(dialog.findChild<QPushButton*>("nameOkButton"), Qt::LeftButton);
    });
    QCOMPARE(shown, Utf8("写真"));
    QCOMPARE(selected, QString());
    QCOMPARE(focused, QString("nameOkButton"));
    QCOMPARE(answer, std::optional<std::string>(Cp932("写真2")));
}

void NewNameDialogTest::enterTakesTheNameUnlessOnCancel()
{
    // The results the dialog finished with, once each, after Enter on the control.
    const auto resultsOfEnterOn = [](const char* focusName) {
        CNewNameDlg dialog(nullptr, QStringLiteral("abc"), 255);
        // A list rather than a single value: a dialog that finished twice on one key press would
        // leave two entries and fail the comparison.
        QList<int> results;
        connect(&dialog, &QDialog::finished, &dialog, [&results](int result) { results.append(result); });
        dialog.show();
        // When the window never becomes active no key is sent, and the empty list fails the
        // caller's comparison.
        if (QTest::qWaitForWindowActive(&dialog)) {
            auto* target = dialog.findChild<QWidget*>(focusName);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
        }
        return results;
    };
    QCOMPARE(resultsOfEnterOn("nameOkButton"), QList<int>{QDialog::Accepted});
    QCOMPARE(resultsOfEnterOn("nameEdit"), QList<int>{QDialog::Accepted});
    QCOMPARE(resultsOfEnterOn("nameCancelButton"), QList<int>{QDialog::Rejected});
}

void NewNameDialogTest::anEmptyNameKeepsTheDialogOpenWithAMessage()
{
    CNewNameDlg dialog(nullptr, QStringLiteral("abc"), 255);
    QList<int> results;
    connect(&dialog, &QDialog::finished, &dialog, [&results](int result) { results.append(result); });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* ok = dialog.findChild<QPushButton*>("nameOkButton");
    Edit(dialog)->clear();
    const QString refusal = Utf8("名前が空です。名前を入力してください。");

    // Set ahead of the click because the refusal comes up while the click is being handled.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(MessageBox::lastText(), refusal);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Replaces the remembered text, so that the second comparison can only pass if Enter in the
    // field brought up the refusal again.
    MessageBox::warning(nullptr, QStringLiteral("between"));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    Edit(dialog)->setFocus();
    QTest::keyClick(Edit(dialog), Qt::Key_Return);
    QCOMPARE(MessageBox::lastText(), refusal);
    QVERIFY(results.isEmpty());
    QVERIFY(dialog.isVisible());

    // The dialog has to be usable after two refusals: the field is still empty, so one typed
    // letter makes the whole name.
    QTest::keyClicks(Edit(dialog), QStringLiteral("x"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(results, QList<int>{QDialog::Accepted});
    QCOMPARE(dialog.name(), QStringLiteral("x"));
}

void NewNameDialogTest::escapeCancels()
{
    // Text is typed before Escape to show that cancelling gives nullopt, neither the edited name
    // nor the one passed in.
    const std::optional<std::string> answer = AskWhileUserActs("abc", [](QDialog& dialog) {
        QTest::keyClicks(Edit(dialog), QStringLiteral("def"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(answer, std::nullopt);
}

void NewNameDialogTest::lengthNoteShowsOnlyPastTheLimit()
{
    // "abcd" is exactly 4 bytes, so this starts at the limit, where the note must still be hidden.
    CNewNameDlg dialog(nullptr, QStringLiteral("abcd"), 4);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int shortHeight = dialog.height();
    QVERIFY(!Note(dialog)->isVisible());

    QTest::keyClicks(Edit(dialog), QStringLiteral("e"));
    QVERIFY(Note(dialog)->isVisible());
    QCOMPARE(Note(dialog)->text(), Utf8("携帯には先頭の4バイトまで保存されます"));
    // The dialog grows to make room for the note, which has to lie wholly inside it and below the
    // field.
    QVERIFY(dialog.height() > shortHeight);
    QVERIFY(Note(dialog)->geometry().bottom() < dialog.height());
    QVERIFY(Note(dialog)->geometry().top() > Edit(dialog)->geometry().bottom());

    // Each Japanese character takes two bytes on the phone.
    Edit(dialog)->setText(Utf8("あい"));
    // Two characters of two bytes make 4, back at the limit: the note goes and the dialog returns
    // to its first height.
    QVERIFY(!Note(dialog)->isVisible());
    QCOMPARE(dialog.height(), shortHeight);
    // Four characters but 3 + 2 = 5 bytes, so a limit counted in characters would miss this one.
    Edit(dialog)->setText(Utf8("abcあ"));
    QVERIFY(Note(dialog)->isVisible());

    // Removes the two-byte character and leaves 3 bytes, this time by a key press instead of
    // setText.
    QTest::keyClick(Edit(dialog), Qt::Key_Backspace);
    QVERIFY(!Note(dialog)->isVisible());
    QCOMPARE(dialog.height(), shortHeight);
}

void NewNameDialogTest::whatCp932CannotHoldIsRefusedWithATipNamingIt()
{
    CNewNameDlg dialog(nullptr, QStringLiteral("ab"), 255);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* edit = Edit(dialog);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    const QString prefix = Utf8("次の文字はminiSDカードに保存できないため、入力できません: ");

    // Typed through an input method: the character stays out, the tip names it, and typing goes on.
    QInputMethodEvent typed;
    // This character lies outside the 16-bit range and takes two QChars, yet the tip has to name
    // it as one code point.
    typed.setCommitString(Utf8("😀"));
    QApplication::sendEvent(edit, &typed);
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    QCOMPARE(QToolTip::text(), prefix + Utf8("「😀」(U+1F600)"));
    QTest::keyClicks(edit, QStringLiteral("c"));
    QCOMPARE(edit->text(), QStringLiteral("abc"));

    // Pasted: the whole paste stays out, and each character it could not take is named once.
    QApplication::clipboard()->setText(Utf8("東京é—Ωé"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QCOMPARE(QToolTip::text(), prefix + Utf8("「é」(U+00E9)"));
    // In a full run the tests before this one have called Ask with no answer queued, so an empty
    // list shows that such calls are not recorded.
    QCOMPARE(CNewNameDlg::takeAskedNames(), std::vector<std::string>{});
}

void NewNameDialogTest::queuedAnswersAreTakenInOrderWithoutAWindow()
{
    CNewNameDlg::queueAnswer(Cp932("新名"));
    // A queued nullopt stands for a user who cancels, and it is a queue entry like any name.
    CNewNameDlg::queueAnswer(std::nullopt);
    QCOMPARE(CNewNameDlg::Ask(nullptr, Cp932("旧名"), 255), std::optional<std::string>(Cp932("新名")));
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(CNewNameDlg::Ask(nullptr, "second", 255), std::nullopt);
    // The current names passed to Ask are recorded in call order and in CP932, for the cancelled
    // call too.
    QCOMPARE(CNewNameDlg::takeAskedNames(), (std::vector<std::string>{Cp932("旧名"), "second"}));
    // Taking the names also empties the list, so one test's calls do not reach the next.
    QVERIFY(CNewNameDlg::takeAskedNames().empty());
}

QTEST_MAIN(NewNameDialogTest)
#include "new_name_dialog_test.moc"
