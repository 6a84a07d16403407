#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

// The one crossing between the core's CP932 texts and Qt's strings.
QString FromCp932(const std::string& cp932);
// nullopt when the text holds a character outside CP932.
std::optional<std::string> ToCp932(const QString& text);

// A local file name as Qt gives it (from a dropped URL, a file dialog) as the
// system's own path, without a detour through any 8-bit encoding.
std::filesystem::path NativePath(const QString& localFile);
// The system's path as Qt names local files; a POSIX name that is no valid
// UTF-8 shows replacement characters.
QString QtPath(const std::filesystem::path& path);
