/*
 * Turns the findings of a card check into tab-separated lines for people or a JSON document for
 * scripts. Both forms walk the same folders and take fault names and file paths from the same
 * helpers, so they differ only in spelling and in how a missing value is shown. A report holds
 * what was found and, after a repair, what remained; when the second list is there, it alone
 * decides whether the card counts as clean.
 */
#include "cli/check_report.h"

#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "core/cp932.h"

#include <string>

namespace {

struct FaultNames {
    const char* text;
    const char* json;
};

// Pairs the wording for people with the key for scripts. The switch has no default, so a compiler
// can warn of an enumerator left out; the return after it serves values outside the enumeration.
FaultNames NamesOf(CardFault fault)
{
    switch (fault) {
    case CardFault::DanglingEntry:
        return {"entry without its data file", "danglingEntry"};
    case CardFault::OrphanFile:
        return {"data file without an entry", "orphanFile"};
    case CardFault::MgrNotWhole:
        return {"management file not whole", "mgrNotWhole"};
    case CardFault::MgrHeaderDiffers:
        return {"management file header differs from the model's", "mgrHeaderDiffers"};
    case CardFault::MgrChainBroken:
        return {"management file after a missing one", "mgrChainBroken"};
    case CardFault::DuplicateNumber:
        return {"number registered twice", "duplicateNumber"};
    case CardFault::NameTooLong:
        return {"name longer than the folder keeps", "nameTooLong"};
    case CardFault::NumberOutOfRange:
        return {"number 10000 or above", "numberOutOfRange"};
    case CardFault::StagingLeftover:
        return {"staging file left over", "stagingLeftover"};
    }
    return {"unknown", "unknown"};
}

// Counts findings, not folders: three folders with 2, 0 and 1 findings give 3.
std::size_t CountFindings(const std::vector<FolderCheck>& folders)
{
    std::size_t count = 0;
    for (const FolderCheck& folder : folders) {
        count += folder.findings.size();
    }
    return count;
}

// Paths on the card read best from its root, as the model definition names
// the folders, and alike on every system, so a script reads one report
// everywhere. UTF-8 where the system gives it so, as PathToUtf8.
std::string CardFileText(const std::filesystem::path& cardRoot, const std::filesystem::path& file)
{
    if (file.empty()) {
        return {};
    }
    // Compares the paths as text, without touching the disk, so it also works for a file that is
    // no longer there. With the root /media/card, /media/card/A/b.dat becomes A/b.dat, while
    // /media/other/b.dat becomes ../other/b.dat and is therefore written in full.
    const std::filesystem::path relative = file.lexically_relative(cardRoot);
    if (relative.empty() || *relative.begin() == "..") {
        return PathToUtf8(file);
    }
    // The generic form has '/' on every system; the char8_t text is copied byte by byte into a
    // plain string.
    const std::u8string text = relative.generic_u8string();
    return std::string(text.begin(), text.end());
}

void WriteFindingLines(const std::filesystem::path& cardRoot, const std::vector<FolderCheck>& folders,
                       std::ostream& out)
{
    for (const FolderCheck& folder : folders) {
        for (const CardFinding& finding : folder.findings) {
            const std::string file = TerminalText(CardFileText(cardRoot, finding.file));
            // Only a negative number means none; 0 is an item number and is printed.
            out << Cp932ToTerminal(folder.folder) << '\t' << NamesOf(finding.fault).text << '\t'
                << (finding.number < 0 ? "-" : std::to_string(finding.number)) << '\t' << (file.empty() ? "-" : file)
                << '\t' << Cp932ToTerminal(finding.name) << '\n';
        }
    }
}

nlohmann::json FoldersJson(const std::filesystem::path& cardRoot, const std::vector<FolderCheck>& folders)
{
    // An explicit array, as a default json value is null: without findings or folders the document
    // must hold [], not null.
    nlohmann::json array = nlohmann::json::array();
    for (const FolderCheck& folder : folders) {
        nlohmann::json findings = nlohmann::json::array();
        for (const CardFinding& finding : folder.findings) {
            const std::string file = CardFileText(cardRoot, finding.file);
            findings.push_back({
                {"fault", NamesOf(finding.fault).json},
                {"number", finding.number < 0 ? nullptr : nlohmann::json(finding.number)},
                {"file", file.empty() ? nullptr : nlohmann::json(file)},
                {"name", finding.name.empty() ? nullptr : nlohmann::json(Cp932ToUtf8Lossy(finding.name))},
            });
        }
        array.push_back({
            {"folder", Cp932ToUtf8Lossy(folder.folder)},
            {"path", CardFileText(cardRoot, folder.path)},
            {"findings", std::move(findings)},
        });
    }
    return array;
}

} // namespace

bool CheckReport::Clean() const
{
    // An empty remaining list means all was repaired, while no list at all means no repair was
    // reported and the first findings count.
    return CountFindings(remaining ? *remaining : found) == 0;
}

void WriteCheckLines(const CheckReport& report, std::ostream& out)
{
    WriteFindingLines(report.cardRoot, report.found, out);
    const std::size_t found = CountFindings(report.found);
    if (found == 0) {
        out << "clean\n";
        return;
    }
    out << found << (found == 1 ? " finding" : " findings") << '\n';
    // With 3 findings of which 1 is left, the output is three lines, "3 findings", the heading and
    // the one line again; with none left it ends in "repaired".
    if (report.remaining) {
        const std::size_t left = CountFindings(*report.remaining);
        if (left == 0) {
            out << "repaired\n";
            return;
        }
        out << "still wrong after the repair:\n";
        WriteFindingLines(report.cardRoot, *report.remaining, out);
    }
}

void WriteCheckJson(const CheckReport& report, std::ostream& out)
{
    nlohmann::json json = {
        {"clean", report.Clean()},
        {"found", FoldersJson(report.cardRoot, report.found)},
    };
    // The key is written even when the list is empty, so a script can tell a full repair from a
    // run without one.
    if (report.remaining) {
        json["remaining"] = FoldersJson(report.cardRoot, *report.remaining);
    }
    WriteJson(json, out);
}
