#pragma once

#include <string>

// A display name made safe as a file name on the PC (CP932 in, CP932 out):
// every character no file name may hold on either system (\ / : * ? " < > |
// and control characters) becomes '_'; with windowsRules also trailing dots
// and blanks go, and a reserved device name (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9) gets a '_'. A name that is then empty, "." or ".." is replaced by
// fallback, so nothing is ever saved as a hidden or nameless file.
std::string SafePcFileName(const std::string& name, const std::string& fallback, bool windowsRules);

// Whether the running system is Windows, for SafePcFileName.
bool PcUsesWindowsNames();
