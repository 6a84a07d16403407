#pragma once

#include "window/command_runner.h"

#include <QThread>

// Serves the worker's calls to the Qt GUI thread, the one that makes the
// server: they arrive there as posted events.
class QtGuiCallServer : public GuiCallServer {
public:
    void ServeCalls() override;
    void Wake() override;

private:
    QThread* m_guiThread = QThread::currentThread();
};
