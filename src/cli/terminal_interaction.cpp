#include "cli/terminal_interaction.h"

#include "cli/terminal_progress.h"

std::unique_ptr<CopyProgress> TerminalInteraction::OpenProgress(const std::string& title)
{
    if (m_progressOut == nullptr) {
        return AnsweredInteraction::OpenProgress(title);
    }
    return std::make_unique<TerminalProgress>(*m_progressOut, title);
}
