#pragma once

struct AppState;

// Copies the checked items' data files from the card into a folder the user
// picks, each named after its display name made safe for the PC and given
// the card file's extension; two items of one name get " (2)", " (3)" … An
// item that does not arrive is named in one message at the end. Runs on the
// worker, with the controls disabled.
void SaveToPcThread(AppState& state);
