#include "app/dialog_units.h"
#include "app/message_box.h"
#include "app/new_name_dialog.h"
#include "two_card_window.h"
#include "window/main_dialog_template.h"

#include <QLabel>
#include <QStatusBar>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Folder A, whose items have data files but bravo.
struct StatusWindow : FolderAWindow {
    StatusWindow()
        : FolderAWindow({0, 1, 2})
    {
    }
    QString part(const char* name) { return window.child<QLabel>(name).text(); }
};

} // namespace

class StatusBarTest : public QObject {
    Q_OBJECT

private slots:
    void liesBelowTheTemplateAndTheWindowGrowsByIt();
    void countsTheItemsAndTheTicksAsTheyChange();
    void tellsHowTheLastCommandEnded();
};

void StatusBarTest::liesBelowTheTemplateAndTheWindowGrowsByIt()
{
    StatusWindow fixture;
    QVERIFY(fixture.window.startShown());
    CMainDlg& dialog = fixture.window.dialog;
    auto& bar = fixture.window.child<QStatusBar>("statusBar");

    const int templateBottom = dialog.dialogUnits().toPixelsY(kMainDialogHeight);
    QCOMPARE(bar.geometry().top(), templateBottom);
    QCOMPARE(bar.geometry().bottom() + 1, dialog.height());
    QCOMPARE(bar.width(), dialog.width());
    QVERIFY(bar.height() >= bar.fontMetrics().height());
    QCOMPARE(bar.accessibleName(), Utf8("ステータスバー"));
    // No control of the template reaches into the bar.
    for (const ControlTemplate& control : kMainDialogControls) {
        QVERIFY2(dialog.findChild<QWidget*>(control.objectName)->geometry().bottom() < templateBottom, control.objectName);
    }
    for (const char* part : {"statusItems", "statusTicked", "statusResult"}) {
        QVERIFY2(bar.geometry().contains(fixture.window.child<QLabel>(part).geometry().translated(bar.pos())), part);
    }
}

void StatusBarTest::countsTheItemsAndTheTicksAsTheyChange()
{
    StatusWindow fixture;
    QVERIFY(fixture.window.startShown());
    QCOMPARE(fixture.part("statusItems"), Utf8("項目: 4件"));
    QCOMPARE(fixture.part("statusTicked"), Utf8("チェック: 0件"));
    QCOMPARE(fixture.part("statusResult"), QString());

    fixture.tick(1);
    fixture.tick(3);
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.part("statusTicked"), Utf8("チェック: 2件"));

    QTest::mouseClick(&fixture.window.button("checkAllButton"), Qt::LeftButton);
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.part("statusTicked"), Utf8("チェック: 4件"));

    // Another folder: its own items, and the last result no longer stands for what is shown.
    fixture.window.clickNode(fixture.window.tree().topLevelItem(1));
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.part("statusItems"), Utf8("項目: 1件"));
    QCOMPARE(fixture.part("statusTicked"), Utf8("チェック: 0件"));
}

void StatusBarTest::tellsHowTheLastCommandEnded()
{
    StatusWindow fixture;
    QVERIFY(fixture.window.startShown());

    fixture.tick(1);
    QTest::mouseClick(&fixture.window.button("deleteButton"), Qt::LeftButton);
    QVERIFY(fixture.window.waitIdle());
    // The delete went into the trash, so the bar offers to take it back.
    QCOMPARE(fixture.part("statusResult"), Utf8("1件を削除しました。「元に戻す」(Ctrl+Z)で元に戻せます"));
    QCOMPARE(fixture.part("statusItems"), Utf8("項目: 3件"));
    QCOMPARE(fixture.part("statusTicked"), Utf8("チェック: 0件"));

    // A cancelled rename did nothing, and says so.
    fixture.tick(0);
    CNewNameDlg::queueAnswer(std::nullopt);
    QTest::mouseClick(&fixture.window.button("renameButton"), Qt::LeftButton);
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.part("statusResult"), Utf8("何も行いませんでした"));

    // bravo has no data file to open: the message names it, and the bar says the command fell short.
    QTest::mouseClick(&fixture.window.button("uncheckAllButton"), Qt::LeftButton);
    QVERIFY(fixture.window.waitIdle());
    fixture.tick(2);
    QVERIFY(fixture.window.waitIdle());
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(&fixture.window.button("openButton"), Qt::LeftButton);
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.part("statusResult"), Utf8("開けない項目がありました"));
    QVERIFY(MessageBox::lastText().contains("bravo"));

    // The delete is still the last removal, and taking it back says so.
    QTest::keyClick(&fixture.window.list(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.part("statusResult"), Utf8("1件を元に戻しました"));
    QCOMPARE(fixture.part("statusItems"), Utf8("項目: 4件"));
    CNewNameDlg::takeAskedNames();
}

QTEST_MAIN(StatusBarTest)
#include "status_bar_test.moc"
