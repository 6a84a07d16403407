#pragma once

#include "app/main_dialog.h"
#include "core/cp932.h"
#include "fixture_card.h"
#include "ops/app_state.h"
#include "temp_dir.h"
#include "window/command_runner.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

// A program folder whose only model is the fixture model, over two fixture
// cards with a few items, folders and user folders.
struct TwoCardSetup {
    TempDir programDir;
    FixtureCard cards[2];
    // The drive list is sorted: the card whose root sorts first is shown at start.
    FixtureCard& first = cards[0].root() < cards[1].root() ? cards[0] : cards[1];
    FixtureCard& second = &first == &cards[0] ? cards[1] : cards[0];

    TwoCardSetup()
    {
        programDir.WriteFile("ini/FIXTURE.ini", FixtureCard::ModelText());
        first.WriteMgr(first.Folder("A"), 0, {{0, "delta"}, {1, "alpha"}, {2, "charlie"}, {10, "bravo"}});
        first.WriteMgr(first.Folder("B"), 0, {{0, "in B"}});
        const std::string userFolders = Utf8ToCp932("ﾕｰｻﾞｰﾌｫﾙﾀﾞ").value();
        first.WriteMgr(first.Folder(userFolders), 0, {{0, "Trip"}, {5, "Work"}});
        first.WriteMgr(first.Folder(userFolders, 5), 0, {{0, "meeting"}});
        second.WriteMgr(second.Folder("A"), 0, {{0, "on the second card"}});
        second.WriteMgr(second.Folder("B"), 0, {{0, "B of the second card"}});
    }
};

// The real window over a program folder and card folders given with --card.
struct WindowOverCards {
    std::filesystem::path programDir;
    AppState state;
    CMainDlg dialog{state};

    WindowOverCards(std::filesystem::path program, std::vector<std::filesystem::path> cardFolders)
        : programDir(std::move(program))
    {
        state.cardFolders = std::move(cardFolders);
    }

    // True once the window has started and its first list is filled.
    bool start() { return dialog.OnInitDialog(programDir) && waitIdle(); }
    bool startShown()
    {
        if (!start()) {
            return false;
        }
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }

    template <typename Widget = QWidget>
    Widget& child(const char* name)
    {
        return *dialog.findChild<Widget*>(name);
    }
    QTreeWidget& tree() { return child<QTreeWidget>("folderTree"); }
    QTableView& list() { return child<QTableView>("itemList"); }
    QPushButton& button(const char* name) { return child<QPushButton>(name); }

    bool waitIdle()
    {
        return QTest::qWaitFor([this] { return !dialog.commandRunner().IsBusy(); }) && button("deleteButton").isEnabled();
    }
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < list().model()->rowCount(); ++row) {
            texts << list().model()->index(row, column).data().toString();
        }
        return texts;
    }
    QList<bool> checks()
    {
        QList<bool> states;
        for (int row = 0; row < list().model()->rowCount(); ++row) {
            states << (list().model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked);
        }
        return states;
    }
    void clickNode(QTreeWidgetItem* item)
    {
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(item).center());
    }
    // True once the sort it starts has run.
    bool clickHeader(int column)
    {
        QHeaderView& header = *list().horizontalHeader();
        const QPoint point(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, point);
        // The sort waits its turn behind any running command.
        return QTest::qWaitFor([this] { return !dialog.commandRunner().IsBusy(); });
    }
};

// Drags the files over the window and lets go, as a file manager does; true when the window took them.
inline bool DropFiles(QWidget& target, const std::vector<std::filesystem::path>& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const std::filesystem::path& file : files) {
        urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
    }
    data.setUrls(urls);
    const QPoint point = target.rect().center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

// The real window over a two-card setup, both cards given with --card.
struct TwoCardWindow : WindowOverCards {
    TwoCardSetup& setup;

    explicit TwoCardWindow(TwoCardSetup& cards)
        : WindowOverCards(cards.programDir.path(), {cards.first.root(), cards.second.root()})
        , setup(cards)
    {
    }
};

// The window over the first card's folder A (delta, alpha, charlie, bravo),
// with data files for the item numbers given.
struct FolderAWindow {
    TwoCardSetup cards;
    CFolderDef a = cards.first.Folder("A");
    TwoCardWindow window{cards};

    explicit FolderAWindow(std::initializer_list<int> dataFiles)
    {
        for (int number : dataFiles) {
            cards.first.WriteDataFile(a, number);
        }
    }
    void tick(int row) { window.list().model()->setData(window.list().model()->index(row, 0), Qt::Checked, Qt::CheckStateRole); }
};
