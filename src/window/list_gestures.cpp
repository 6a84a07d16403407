/*
 * Looks a key up in the binding table.
 */
#include "window/list_gestures.h"

#include <algorithm>

std::optional<ListKeyBinding> ListKeyBindingFor(ListKey key, bool control)
{
    const auto found = std::find_if(kListKeyBindings.begin(), kListKeyBindings.end(), [&](const ListKeyBinding& binding) {
        // Ctrl must match exactly: Delete presses its button, Ctrl+Delete finds nothing.
        return binding.key == key && binding.control == control;
    });
    return found == kListKeyBindings.end() ? std::nullopt : std::optional<ListKeyBinding>(*found);
}
