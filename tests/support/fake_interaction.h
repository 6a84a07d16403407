#pragma once

#include "headless/answered_interaction.h"
#include "recording_copy_progress.h"

#include <memory>
#include <string>

// The user's side for tests of the commands: a dialog nobody put an answer
// in fails the test, and every copy reports into one recording.
class FakeInteraction : public AnsweredInteraction {
public:
    // Reports to copyProgress and records the title.
    std::unique_ptr<CopyProgress> OpenProgress(const std::string& title) override;

    std::shared_ptr<RecordingCopyProgress> copyProgress = std::make_shared<RecordingCopyProgress>();

protected:
    void UnexpectedDialog(const std::string& what) override;
};
