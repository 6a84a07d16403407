#pragma once

#include <functional>
#include <string>

class MainWindowControls;

// Selects the first entry of the combo box whose text the test accepts; the
// first entry when none does. Program code choosing an entry starts nothing.
void SelectFirstComboEntry(MainWindowControls& window, int combo,
                           const std::function<bool(const std::string&)>& accepts);
