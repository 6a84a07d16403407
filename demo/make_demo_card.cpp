// Writes the demo card that scripts/run-demo shows, using Quillfern's own
// core for every path and MGR file, so the card is what Quillfern itself
// would have written for the example model.
#include "demo_card.h"

#include <iostream>
#include <string>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char* FailureText(DemoCardResult result)
{
    switch (result) {
    case DemoCardResult::CardFolderInUse:
        return "the card folder exists and is not an empty folder; refusing to write into it";
    case DemoCardResult::ModelDefinitionUnusable:
        return "the model definition is missing or lacks a folder of the demo card";
    case DemoCardResult::WriteFailed:
        return "the card could not be written";
    case DemoCardResult::Made:
        break;
    }
    return "";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: make_demo_card <ini-folder> <card-folder>\n"
                  << "Writes a demo card for the model " << kDemoModel << " into <card-folder>.\n";
        return kExitUsage;
    }
    const std::filesystem::path iniFolder = argv[1];
    const std::filesystem::path cardFolder = argv[2];
    const DemoCardResult result = MakeDemoCard(iniFolder, cardFolder);
    if (result != DemoCardResult::Made) {
        const bool aboutModel = result == DemoCardResult::ModelDefinitionUnusable;
        const std::filesystem::path concerned = aboutModel ? iniFolder / (std::string(kDemoModel) + ".ini") : cardFolder;
        std::cerr << "make_demo_card: " << FailureText(result) << ": " << concerned.string() << '\n';
        return kExitFailure;
    }
    return 0;
}
