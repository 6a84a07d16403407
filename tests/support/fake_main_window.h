#pragma once

#include "headless/headless_window.h"
#include "recording_copy_progress.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The main window's controls in memory, for tests of the commands: a dialog
// nobody put an answer in for fails the test, and what the commands enable,
// disable and copy is recorded.
class FakeMainWindow : public HeadlessWindow {
public:
    FakeMainWindow();

    void EnableControls(bool enable) override;
    // Reports to copyProgress and records the title.
    std::unique_ptr<CopyProgress> OpenCopyProgress(const std::string& title) override;

    // Thread-safe snapshots of what commands did.
    std::vector<bool> enableCalls() const;
    bool controlsEnabled() const;

    std::shared_ptr<RecordingCopyProgress> copyProgress = std::make_shared<RecordingCopyProgress>();

protected:
    void UnexpectedDialog(const std::string& what) override;

private:
    mutable std::mutex m_mutex;
    std::vector<bool> m_enableCalls;
};
