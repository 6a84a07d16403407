#include "ops/card_writes.h"

#include "core/activity_log.h"
#include "ops/app_state.h"

Outcome WriteToChosenCard(AppState& state, const std::function<Outcome()>& command)
{
    // Without a card the command has nothing to write to and says so itself.
    if (state.card.path.empty()) {
        return command();
    }
    if (const std::optional<std::string> refusal = state.cardClaim.WriteRefusal()) {
        WriteLog(*refusal);
        Outcome outcome;
        outcome.Refuse(*refusal);
        return outcome;
    }
    return command();
}

bool ChosenCardWritable(const AppState& state)
{
    const std::optional<std::string> refusal = state.cardClaim.WriteRefusal();
    if (refusal) {
        WriteLog(*refusal);
    }
    return !refusal;
}
