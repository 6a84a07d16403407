#pragma once

#include "headless/answered_interaction.h"

#include <memory>
#include <ostream>
#include <string>

// The user's side of the commands on the command line: the arguments answer
// the dialogs beforehand, and long copies show their progress on the
// terminal when there is one to show it on. Ctrl+C or SIGTERM cancels a
// copy, once the program holds them (platform::HoldInterrupts).
class TerminalInteraction : public AnsweredInteraction {
public:
    // progressOut: where progress lines go; none, to show no progress.
    explicit TerminalInteraction(std::ostream* progressOut)
        : m_progressOut(progressOut)
    {
    }

    std::unique_ptr<CopyProgress> OpenProgress(const std::string& title) override;

private:
    std::ostream* m_progressOut;
};
