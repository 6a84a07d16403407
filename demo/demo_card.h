#pragma once

#include <filesystem>

// The example model whose definition the demo card follows.
inline constexpr const char* kDemoModel = "QF-S100";

enum class DemoCardResult {
    Made,
    // Refused: the card folder exists and holds something, or is not a folder.
    CardFolderInUse,
    // The model definition is missing or lacks one of the folders the demo fills.
    ModelDefinitionUnusable,
    // Something could not be written; what was written has been removed again.
    WriteFailed,
};

// Writes a demo card for the model into cardFolder (made when missing): a few
// pictures and ring tones, and two user folders with pictures inside, each
// registered in its folder's MGR file under a Japanese or mixed display name.
// Every path comes from the model definition in iniFolder.
DemoCardResult MakeDemoCard(const std::filesystem::path& iniFolder, const std::filesystem::path& cardFolder);
