#pragma once

#include <QString>

#include <optional>
#include <string>

// The one crossing between the core's CP932 texts and Qt's strings.
QString FromCp932(const std::string& cp932);
// nullopt when the text holds a character outside CP932.
std::optional<std::string> ToCp932(const QString& text);
