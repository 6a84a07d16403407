/*
 * Renames two checked items through the window, giving a name for one and cancelling the other.
 * The answers are queued before the click, and the names the dialog was asked about are read back
 * afterwards. A change to another folder and back then shows whether the new name lasts.
 */
#include "app/new_name_dialog.h"
#include "two_card_window.h"

class RenameTest : public QObject {
    Q_OBJECT

private slots:
    void theRenameButtonAsksForEachCheckedItemAndTheNameReachesTheCard();
};

void RenameTest::theRenameButtonAsksForEachCheckedItemAndTheNameReachesTheCard()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    QAbstractItemModel& model = *window.list().model();
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(3, 0), Qt::Checked, Qt::CheckStateRole);
    // Answers are used in list order: alpha gets the new name, and the empty answer for bravo
    // stands for a cancelled dialog, so bravo keeps its name.
    CNewNameDlg::queueAnswer(Utf8ToCp932("新しい名前").value());
    CNewNameDlg::queueAnswer(std::nullopt);

    QTest::mouseClick(&window.button("renameButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());

    QCOMPARE(CNewNameDlg::takeAskedNames(), (std::vector<std::string>{"alpha", "bravo"}));
    QCOMPARE(window.column(0),
             QStringList({"delta", QString::fromUtf8("新しい名前"), "charlie", "bravo"}));

    window.clickNode(window.tree().topLevelItem(1));
    QVERIFY(window.waitIdle());
    window.clickNode(window.tree().topLevelItem(0));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0),
             QStringList({"delta", QString::fromUtf8("新しい名前"), "charlie", "bravo"}));
}

QTEST_MAIN(RenameTest)
#include "rename_test.moc"
