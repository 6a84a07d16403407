/*
 * Runs the window over temporary cards and checks its settings across an exit: first the exact
 * file a fresh start leaves behind, then that a second window over the same cards comes up as the
 * first was left. Both tests leave through the save-and-exit button.
 */
#include "drop_recorder.h"
#include "fixture_state.h"
#include "two_card_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void firstRunWritesTheDefaultsAtExit();
    void secondStartFindsTheWindowAsItWasLeft();
};

void SettingsTest::firstRunWritesTheDefaultsAtExit()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());

    QTest::mouseClick(&window.button("saveAndExitButton"), Qt::LeftButton);

    QTRY_VERIFY(!window.dialog.isVisible());
    // Compared byte for byte: a section with an empty name, keys in alphabetical order and CRLF
    // line ends. Fitting pictures is the one switch that is on by default.
    QCOMPARE(ReadFileBytes(cards.programDir.path() / "Setting.ini"),
             "[]\r\nALLOW_DUPLICATES=0\r\nCHECKBOX0=0\r\nCHECKBOX1=0\r\nDRIVE=" + cards.first.root().string()
                 + "\r\nEDIT0=\r\nEDIT1=\r\nFIT_PICTURES=1\r\nFOLDER=A\r\nMACHINE=FIXTURE\r\n");
}

void SettingsTest::secondStartFindsTheWindowAsItWasLeft()
{
    TwoCardSetup cards;
    const QString secondCard = QString::fromStdString(cards.second.root().string());
    {
        // The first window lives in a block of its own, so it is gone before the second one starts
        // from what it saved.
        TwoCardWindow window(cards);
        QVERIFY(window.startShown());
        auto& drives = window.child<QComboBox>("driveList");
        drives.setCurrentIndex(drives.findText(secondCard));
        // The card has to be loaded before the tree is used, since the node clicked next belongs
        // to the newly chosen drive.
        QVERIFY(window.waitIdle());
        window.clickNode(window.tree().topLevelItem(1));
        QVERIFY(window.waitIdle());
        QTest::mouseClick(&window.child<QCheckBox>("rewriteCheck"), Qt::LeftButton);
        QTest::mouseClick(&window.child<QCheckBox>("backupCheck"), Qt::LeftButton);
        QTest::keyClicks(&window.child<QLineEdit>("findEdit"), "abc");
        QTest::keyClicks(&window.child<QLineEdit>("replaceEdit"), "xyz");
        // The fit box takes a click only where the folder has limits.
        GiveShownFolderLimits(window.state, PhoneLimits{PhoneLimits::Box{240, 320}, std::nullopt});
        QTest::mouseClick(&window.button("shuffleButton"), Qt::LeftButton);
        QVERIFY(window.waitIdle());
        // This box starts checked, so the click turns it off, while the other boxes clicked here
        // are turned on. Each ends up different from its default, which a window that ignored the
        // file would not show.
        QTest::mouseClick(&window.child<QCheckBox>("fitPicturesCheck"), Qt::LeftButton);
        QTest::mouseClick(&window.child<QCheckBox>("allowDuplicatesCheck"), Qt::LeftButton);
        QTest::mouseClick(&window.button("saveAndExitButton"), Qt::LeftButton);
    }

    TwoCardWindow window(cards);
    QVERIFY(window.startShown());

    QCOMPARE(window.child<QComboBox>("modelList").currentText(), QString("FIXTURE"));
    QCOMPARE(window.child<QComboBox>("driveList").currentText(), secondCard);
    QCOMPARE(window.tree().currentItem()->text(0), QString("B"));
    // Proves that the list comes from the second card, since a folder B alone could be the first
    // card's.
    QCOMPARE(window.column(0), QStringList({"B of the second card"}));
    QCOMPARE(window.child<QLineEdit>("findEdit").text(), QString("abc"));
    QCOMPARE(window.child<QLineEdit>("replaceEdit").text(), QString("xyz"));
    QVERIFY(window.child<QCheckBox>("rewriteCheck").isChecked());
    QVERIFY(window.child<QCheckBox>("backupCheck").isChecked());
    // The settings file has no key for whether a control is enabled, so the new window has to
    // derive that itself.
    QVERIFY(window.child<QCheckBox>("backupCheck").isEnabled());
    QVERIFY(window.child<QLineEdit>("findEdit").isEnabled());
    QVERIFY(!window.child<QCheckBox>("fitPicturesCheck").isChecked());
    QVERIFY(window.child<QCheckBox>("allowDuplicatesCheck").isChecked());
}

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
