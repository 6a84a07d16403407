/*
 * Offers undo by key and by menu entry, both ending in UndoIfIdle, which starts the undo command
 * only while the controls are enabled.
 */
#include "app/main_dialog.h"

#include "window/window_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

void CMainDlg::ConnectUndo()
{
    auto* shortcut = new QShortcut(QKeySequence::Undo, this);
    shortcut->setObjectName(QStringLiteral("undoShortcut"));
    connect(shortcut, &QShortcut::activated, this, &CMainDlg::UndoIfIdle);
}

void CMainDlg::UndoIfIdle()
{
    // As a button does nothing while a command holds the controls, neither does the key.
    if (!m_controlsEnabled) {
        return;
    }
    RunCommand(CommandKind::Undo, [this] { return UndoOnCard(m_state, m_ui); });
}

void CMainDlg::AddUndoTo(QMenu& menu)
{
    const QString text = QString::fromUtf8(kUndoMenuText.data(), static_cast<qsizetype>(kUndoMenuText.size()));
    QAction* undo = menu.addAction(text, this, &CMainDlg::UndoIfIdle);
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    // Decided once, when the entry is added; UndoIfIdle tests m_controlsEnabled again on the
    // click, as a command may have started since.
    undo->setEnabled(m_shown.canUndo && m_controlsEnabled);
}
