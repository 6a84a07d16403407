#include "cli/card_commands.h"

#include "cli/cli_program.h"
#include "cli/terminal_text.h"
#include "ops/eject_card.h"
#include "platform/card_eject.h"

int CardCommands::Eject()
{
    // The window takes the program folder's lock too, so it starts no write on a card going out.
    if (const std::optional<Stop> stop = LockProgramFolder()) {
        return Fail(*stop);
    }
    // Read only: a lock of this copy's own on the card would keep the system from unmounting it.
    if (const std::optional<Stop> stop = OpenCard(CardClaim::Purpose::ReadingOnly)) {
        return Fail(*stop);
    }
    const std::unique_ptr<platform::CardEjector> ejector = platform::SystemCardEjector();
    const Outcome outcome = EjectCard(m_view.State(), m_view.Ui(), *ejector);
    if (outcome.Failed()) {
        WriteOutcome(outcome, PlainItemWording, m_err);
        return kCliFailed;
    }
    for (const std::string& message : outcome.messages) {
        m_out << Cp932ToTerminal(message) << '\n';
    }
    return kCliDone;
}
