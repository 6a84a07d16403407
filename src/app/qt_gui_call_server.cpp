#include "app/qt_gui_call_server.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include <thread>

void QtGuiCallServer::ServeCalls()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(m_guiThread);
    if (dispatcher == nullptr) {
        // A thread without an event loop takes no calls; the worker ends on its own.
        std::this_thread::yield();
        return;
    }
    constexpr auto kPostedEventsOnly = QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents
                                     | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    dispatcher->processEvents(kPostedEventsOnly);
}

void QtGuiCallServer::Wake()
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(m_guiThread)) {
        dispatcher->wakeUp();
    }
}
