// Items dragged out of the list to a file manager: the files are copied off
// the card first, then offered by their URLs.
#include "app/main_dialog.h"

#include "app/item_list_model.h"
#include "app/qt_text.h"
#include "window/drag_out_job.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <QUrl>

bool CMainDlg::OnListMouseForDrag(const QEvent& event)
{
    const auto* mouse = dynamic_cast<const QMouseEvent*>(&event);
    if (mouse == nullptr) {
        return false;
    }
    const QPoint point = mouse->position().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        m_dragFrom.reset();
        if (mouse->button() == Qt::LeftButton && m_list->indexAt(point).isValid()) {
            m_dragFrom = point;
        }
        return false;
    case QEvent::MouseMove:
        if (m_dragFrom && (mouse->buttons() & Qt::LeftButton)
            && (point - *m_dragFrom).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragFrom.reset();
            DragItemsOut();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        m_dragFrom.reset();
        return false;
    default:
        return false;
    }
}

void CMainDlg::DragItemsOut()
{
    const std::vector<int> numbers = DragOutNumbers(m_listModel->Items());
    if (numbers.empty() || !m_controlsEnabled) {
        return;
    }
    DragOutJob job(*m_runner, m_state, m_ui, *m_dragOut, numbers);
    while (!job.Ready()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const DragOutFiles files = job.Take();
    // A user who let go meanwhile has given up the drag; the files wait with the others.
    if (!files.files.empty() && (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        QList<QUrl> urls;
        for (const std::filesystem::path& file : files.files) {
            urls << QUrl::fromLocalFile(QtPath(file));
        }
        auto* data = new QMimeData;
        data->setUrls(urls);
        // Qt deletes the drag once it has ended.
        auto* drag = new QDrag(m_list);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }
    for (const std::string& message : files.outcome.messages) {
        m_ui.ShowMessage(message);
    }
}
