/*
 * Checks how the window follows cards that come and go on a system with a mount table. The first
 * test rewrites a simulated table and calls MountsChanged itself, taking a card with an
 * uncommitted rename away and back. The second makes a real bind mount and waits for the window's
 * socket notifier to fire. Both are skipped on Windows, and each also skips where its surroundings
 * do not allow the set-up.
 */
#include "app/message_box.h"
#include "app/qt_text.h"
#include "core/system_texts.h"
#include "file_system.h"
#include "platform/platform.h"
#include "two_card_window.h"
#include "window/card_watch.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/mount.h>
#endif

namespace {

namespace fs = std::filesystem;

// The second card comes and goes as a mount the watcher reads from a table
// of its own, over a sysfs tree that calls its device (8:16) removable.
struct MountedSecondCard {
    // Declared first because table and sys are built from its path, and members are initialized in
    // the order of declaration.
    TempDir dir;
    fs::path table = dir.path() / "mountinfo";
    fs::path sys = dir.path() / "sys";
    std::string mountLine;

    explicit MountedSecondCard(const fs::path& mountPoint)
        : mountLine("30 1 8:16 / " + mountPoint.string() + " rw,relatime - vfat /dev/sdb1 rw\n")
    {
        const fs::path disk = sys / "devices" / "usb1" / "1-1" / "block" / "sdb";
        fs::create_directories(disk);
        fs::create_directories(sys / "dev" / "block");
        std::ofstream(disk / "removable") << "1\n";
        // The target is relative to the link's own folder: two steps up from dev/block is the root
        // of the simulated tree, from where it leads down to the disk made above.
        fs::create_directory_symlink("../../devices/usb1/1-1/block/sdb", sys / "dev" / "block" / "8:16");
        // Starts without the card, so that the table already exists when a watcher is given its
        // path.
        SetMounted(false);
    }

    void SetMounted(bool mounted)
    {
        // Writes the whole table anew: the root's line stays, and the card's line is there only
        // while mounted. The temporary stream closes at the end of the statement, so the next step
        // reads the finished table.
        std::ofstream(table, std::ios::trunc) << "20 1 8:0 / / rw - ext4 /dev/sda1 rw\n" << (mounted ? mountLine : "");
    }
};

} // namespace

class CardWatchTest : public QObject {
    Q_OBJECT

private slots:
    void aCardComesGoesWithItsChangesAndComesBackToTakeThem();
    void theEventLoopHearsTheSystemMountAFolder();
};

void CardWatchTest::aCardComesGoesWithItsChangesAndComesBackToTakeThem()
{
#ifdef Q_OS_WIN
    QSKIP("Windows tells the window of volumes itself; there is no mount table to rewrite");
#else
    TwoCardSetup cards;
    if (IsOnFat(cards.programDir.path())) {
        QSKIP("the simulated sysfs needs links and ':' in names, which FAT cannot hold");
    }
    TwoCardWindow window(cards);
    // Only the first card is named as a folder, so the second can reach the drive list through the
    // mount table alone.
    window.state.cardFolders = {cards.first.root()};
    QVERIFY(window.start());
    MountedSecondCard mount(cards.second.root());
    CardWatch& watch = window.dialog.cardWatch();
    // From here on the watch reads the simulated table and device tree instead of the system's.
    watch.Watch(std::make_unique<platform::MountChangeWatcher>(mount.table, mount.sys));
    auto& drives = window.child<QComboBox>("driveList");
    const QString first = QString::fromStdString(cards.first.root().string());
    const QString second = QString::fromStdString(cards.second.root().string());
    const QStringList firstList = window.column(0);
    const fs::path secondMgr = cards.second.Folder("A").GetMgrFilePath(0);
    // Kept to show later that taking the card away wrote nothing to it.
    const std::string secondMgrBytes = ReadFileBytes(secondMgr);

    mount.SetMounted(true);
    watch.MountsChanged();
    // A second call for the same change must not add the card twice.
    watch.MountsChanged();
    QVERIFY(window.waitIdle());
    QCOMPARE(drives.count(), 2);
    // A card that arrives must not take the selection from the one being shown.
    QCOMPARE(drives.currentText(), first);
    QCOMPARE(window.column(0), firstList);

    drives.setCurrentIndex(drives.findText(second));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"on the second card"}));
    // The rename is made in memory only, and listChanged marks it as not yet committed, so the
    // card goes away with a change pending.
    window.state.items.Find(0)->name = "renamed";
    window.state.listChanged = true;

    MessageBox::setNextAnswer(QMessageBox::Ok);
    mount.SetMounted(false);
    watch.MountsChanged();
    QVERIFY(window.waitIdle());
    QVERIFY(MessageBox::lastText().startsWith(FromCp932(Text(SystemText::CardRemoved))));
    // The removed card leaves no items, no entry in the drive list and no other card chosen in its
    // place.
    QCOMPARE(window.list().model()->rowCount(), 0);
    QCOMPARE(drives.count(), 1);
    QCOMPARE(drives.currentIndex(), -1);
    // The folder itself never went away, only its line in the table, so a stray write would have
    // succeeded and would show here.
    QVERIFY(ReadFileBytes(secondMgr) == secondMgrBytes);

    mount.SetMounted(true);
    watch.MountsChanged();
    QVERIFY(window.waitIdle());
    // The returning card is chosen again by itself, with the pending rename still in the list.
    QCOMPARE(drives.currentText(), second);
    QCOMPARE(window.column(0), QStringList({"renamed"}));

    // Leaving the card commits the changes that waited for it.
    drives.setCurrentIndex(drives.findText(first));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), firstList);
    // Read from the card's own file, which proves that the rename was written and not just shown.
    QCOMPARE(SlotsInMgrBytes(ReadFileBytes(secondMgr)), (FixtureCard::Slots{{0, "renamed"}}));
#endif
}

void CardWatchTest::theEventLoopHearsTheSystemMountAFolder()
{
#ifdef Q_OS_WIN
    QSKIP("Windows tells the window of volumes itself; there is no mount table to wait on");
#else
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.start());
    auto* notifier = window.dialog.findChild<QSocketNotifier*>(QStringLiteral("mountNotifier"));
    QVERIFY(notifier != nullptr);
    // Set up before the mount, so that a signal raised at once is counted.
    QSignalSpy activated(notifier, &QSocketNotifier::activated);
    TempDir dir;
    const fs::path target = dir.path() / "mount point";
    fs::create_directories(target);
    // A bind mount takes its content from the source folder, so the file system type and data stay
    // null. It needs rights that a test run may lack, hence a skip rather than a failure.
    if (::mount(cards.second.root().c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        QSKIP(qPrintable("no bind mount allowed here: " + QString::fromStdString(platform::SystemErrorText(errno))));
    }
    // The timeout only keeps a deaf notifier from hanging the test; a mount signals at once.
    const bool heard = activated.wait(10000);
    ::umount(target.c_str());

    // Checked only after the unmount, because a failing QVERIFY returns at once and would leave
    // the folder mounted.
    QVERIFY(heard);
    QVERIFY(window.waitIdle());
    // A folder bound elsewhere is no card: the drive list stays as it was.
    QCOMPARE(window.child<QComboBox>("driveList").count(), 2);
#endif
}

QTEST_MAIN(CardWatchTest)
#include "card_watch_test.moc"
