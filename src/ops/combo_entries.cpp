/*
 * Tests the entry texts from the top and stops at the first match; otherwise position 0 is
 * requested, even when the combo box has no entries.
 */
#include "ops/combo_entries.h"

#include "ops/main_window_controls.h"

void SelectFirstComboEntry(MainWindowControls& window, int combo,
                           const std::function<bool(const std::string&)>& accepts)
{
    const int count = window.ComboCount(combo);
    for (int position = 0; position < count; ++position) {
        if (accepts(window.ComboEntryText(combo, position))) {
            window.SelectComboEntry(combo, position);
            return;
        }
    }
    window.SelectComboEntry(combo, 0);
}
