/*
 * Drives the Qt window through a fixed series of steps and compares the names seen on the way and
 * the digest of the resulting content with expected values. The driver turns each abstract step
 * into clicks, model changes or prepared dialog answers, and waits for the command runner to
 * become idle after steps that can start a command. Failures are gathered in one flag, which the
 * test reads at the end.
 */
#include "app/folder_chooser.h"
#include "app/message_box.h"
#include "app/new_name_dialog.h"
#include "two_card_window.h"
#include "window_steps.h"

#include <QAbstractItemModel>

namespace {

// The fixed steps through the Qt window's own widgets and dialog hooks.
class QtWindowDriver : public WindowDriver {
public:
    explicit QtWindowDriver(WindowOverCards& window)
        : m_window(window)
    {
    }

    void Press(MainButton button) override
    {
        // The enum value is the index into the names, so both have to keep the same order.
        m_window.button(kMainButtonNames[static_cast<std::size_t>(button)]).click();
        Settle();
    }
    void Tick(int row) override
    {
        // A click on the box selects the row too.
        Select(row);
        QAbstractItemModel& model = *m_window.list().model();
        const QModelIndex cell = model.index(row, 0);
        const bool checked = cell.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        model.setData(cell, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        Settle();
    }
    void Select(int row) override
    {
        QTableView& list = m_window.list();
        // Column 1 is clicked because the check box sits in column 0; the row gets selected and
        // its tick stays as it was.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 1)).center());
        Settle();
    }
    // Once a step has failed the flag stays false, and the short circuit skips further header
    // clicks, drops and waits.
    void ClickHeader(int column) override { m_result = m_result && m_window.clickHeader(column); }
    void ChooseSection(int index) override
    {
        m_window.clickNode(m_window.tree().topLevelItem(index));
        Settle();
    }
    void Drop(const std::vector<std::filesystem::path>& paths) override
    {
        m_result = m_result && DropFiles(m_window.dialog, paths);
        Settle();
    }
    // This and the next two only leave an answer for a dialog that opens later, so there is
    // nothing to settle.
    void AnswerName(const std::string& name) override { CNewNameDlg::queueAnswer(name); }
    void AnswerFolder(const std::filesystem::path& folder) override { FolderChooser::setNextAnswer(folder); }
    void AnswerQuestion(bool yes) override { MessageBox::setNextAnswer(yes ? QMessageBox::Yes : QMessageBox::No); }
    std::vector<std::string> Names() override
    {
        std::vector<std::string> names;
        for (const QString& name : m_window.column(0)) {
            names.push_back(name.toStdString());
        }
        return names;
    }

    // False when a step did not reach the window or it never became idle again.
    bool allTaken() const { return m_result; }

private:
    void Settle()
    {
        // Waiting processes events, which lets this thread serve the worker's calls; a timeout
        // turns the flag false.
        m_result = m_result && QTest::qWaitFor([this] { return !m_window.dialog.commandRunner().IsBusy(); });
    }

    WindowOverCards& m_window;
    bool m_result = true;
};

} // namespace

class FixedStepsTest : public QObject {
    Q_OBJECT

private slots:
    void theStepsLeaveTheCardBytesBothWindowsAreHeldTo();
};

void FixedStepsTest::theStepsLeaveTheCardBytesBothWindowsAreHeldTo()
{
    DemoProgramFolder folder;
    WindowOverCards window(folder.program, {folder.card});
    QVERIFY(window.startShown());
    QtWindowDriver driver(window);

    const std::vector<std::vector<std::string>> names = RunFixedSteps(driver, folder);

    QVERIFY(driver.allTaken());
    // The steps finish by closing the window, so the digest is taken of what it left behind.
    QVERIFY(!window.dialog.isVisible());
    QVERIFY(names == FixedStepsNames());
    QCOMPARE(ContentDigest(folder), ExpectedContentDigest());
}

QTEST_MAIN(FixedStepsTest)
#include "fixed_steps_test.moc"
