/*
 * Ejects the chosen card through one ejector shared by the whole process, which can be replaced.
 */
#include "window/card_ejection.h"

#include "ops/eject_card.h"
#include "platform/card_eject.h"

namespace {

std::unique_ptr<platform::CardEjector>& Ejector()
{
    // Made on the first call, whichever function makes it; the returned reference lets
    // UseCardEjector replace it.
    static std::unique_ptr<platform::CardEjector> ejector = platform::SystemCardEjector();
    return ejector;
}

} // namespace

Outcome EjectChosenCard(AppState& state, Interaction& ui)
{
    return EjectCard(state, ui, *Ejector());
}

void UseCardEjector(std::unique_ptr<platform::CardEjector> ejector)
{
    Ejector() = std::move(ejector);
}
