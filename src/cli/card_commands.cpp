/*
 * Runs the command line's commands through the same operations as the window, on a HeadlessWindow
 * whose answers, checks and selection are set beforehand. A command that works on a folder's
 * contents passes a preparation and an operation to Change, which locks, opens the folder, runs
 * both, commits the item list and turns what the window collected into error lines and an exit
 * status. Listing commands skip the lock. A command that has to end early returns a Stop with its
 * status and reason, which Fail prints.
 */
#include "cli/card_commands.h"

#include "cli/check_report.h"
#include "cli/cli_program.h"
#include "cli/listing.h"
#include "cli/terminal_text.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/system_texts.h"
#include "ops/card_check.h"
#include "ops/collect_files.h"
#include "ops/delete_items.h"
#include "ops/display_order.h"
#include "ops/folder_tree_control.h"
#include "ops/item_list_control.h"
#include "ops/item_list_sync.h"
#include "ops/open_items.h"
#include "ops/rename.h"
#include "ops/save_to_pc.h"
#include "ops/transfer.h"
#include "ops/user_folder_node.h"
#include "platform/platform.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs a command of the window that tells every failure of its own in a message.
template <void (*command)(AppState&)>
bool Run(AppState& state)
{
    command(state);
    // True in every case, so Change judges such a command by the messages and dialogs the window
    // collected and by the commit.
    return true;
}

// The name dialog says when the phone keeps fewer bytes of a name than were typed; so does the command line.
void NoteNameCut(const HeadlessWindow& window, const std::string& name, std::ostream& err)
{
    // Both sides count CP932 bytes, not characters: ten double-byte characters count as 20.
    // Without an asked limit there is nothing to compare and no note is written.
    if (!window.askedLimits.empty() && name.size() > static_cast<std::size_t>(window.askedLimits.front())) {
        err << "quillfern-cli: the phone keeps " << window.askedLimits.front() << " bytes of a name; "
            << Cp932ToTerminal(name) << " is cut to fit\n";
    }
}

// Finds the row by searching the shown rows for the item number; -1 when none has it. The result
// holds only until the list is sorted or its rows change.
int RowOfItem(ItemListControl& list, int number)
{
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.GetItemNumber(row, ItemListControl::kNumberColumn) == number) {
            return row;
        }
    }
    return -1;
}

} // namespace

CardCommands::CardCommands(const CardOptions& options, std::ostream& out, std::ostream& err,
                           std::ostream* progressOut)
    : m_options(options)
    , m_out(out)
    , m_err(err)
    , m_view(platform::ProgramDir(), ArgumentToPath(options.ini), progressOut)
{
    // The log's lines are for the user at the terminal; the window's log.txt is left alone.
    OpenLog([this](std::string_view text) {
        // Shuffle compares this count before and after its run to learn of failures that are only
        // logged.
        ++m_logLines;
        m_err << Cp932ToTerminal(text) << '\n';
    });
}

CardCommands::~CardCommands()
{
    // The function given to OpenLog refers to this object, so the log is closed before the members
    // go away.
    CloseLog();
}

int CardCommands::Models()
{
    const std::vector<std::string> models = m_view.Models();
    if (models.empty()) {
        return Fail({kCliFailed, m_view.NoModelsReason()});
    }
    for (const std::string& model : models) {
        m_out << Cp932ToTerminal(model) << '\n';
    }
    return kCliDone;
}

int CardCommands::Cards()
{
    // With no card found nothing is printed, and the command still counts as done.
    for (const fs::path& root : platform::RemovableCardRoots()) {
        m_out << PathToTerminal(root) << '\n';
    }
    return kCliDone;
}

int CardCommands::Folders()
{
    if (const std::optional<Stop> stop = OpenCard()) {
        return Fail(*stop);
    }
    FolderTreeControl& tree = m_view.Window().tree;
    for (TreeNode root = tree.FirstNode(); root != kNoNode; root = tree.NextSibling(root)) {
        const std::string section = Cp932ToTerminal(tree.NodeText(root));
        m_out << section << '\n';
        for (TreeNode node = tree.FirstChild(root); node != kNoNode; node = tree.NextSibling(node)) {
            // Only direct children that split into a number and a name get a line of their own;
            // others are passed over. Number text 3 and name Abc below section S print as S/#3, a
            // tab and Abc.
            if (const std::optional<UserFolderNode> folder = SplitUserFolderNodeText(tree.NodeText(node))) {
                m_out << section << "/#" << folder->numberText << '\t' << Cp932ToTerminal(folder->name) << '\n';
            }
        }
    }
    return kCliDone;
}

int CardCommands::List(const std::string& folder, bool json)
{
    // Nothing is changed on this path, so it does not take the program folder's lock.
    if (const std::optional<Stop> stop = OpenFolder(folder)) {
        return Fail(*stop);
    }
    const std::vector<ListedItem> items = ListShownItems(m_view);
    json ? WriteItemJson(items, m_out) : WriteItemLines(items, m_out);
    return kCliDone;
}

int CardCommands::Add(const std::string& folder, const std::vector<std::string>& paths,
                      const std::optional<RewriteOptions>& rewrite)
{
    std::vector<fs::path> sources;
    // Every path is checked before Change is called, so one wrong path ends the command before the
    // card is opened. Each path adds exactly one source or ends the command, which keeps
    // sources[i] and paths[i] in step for the message further down.
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::path source = fs::absolute(ArgumentToPath(path), error);
        if (error || !fs::exists(source, error)) {
            return Fail({kCliUsage, "no such file or folder: " + path});
        }
        sources.push_back(source);
    }
    std::optional<std::string> find;
    std::optional<std::string> replacement;
    // The condition also does the converting: find is set first, and replacement only when find
    // could be converted. Without a rewrite both stay empty, and the edits are then set to empty
    // text.
    if (rewrite && (!(find = ArgumentToCp932(rewrite->find)) || !(replacement = ArgumentToCp932(rewrite->replacement)))) {
        return Fail({kCliUsage, "CP932 cannot hold the text to find or the text to put in its place"});
    }
    HeadlessWindow& window = m_view.Window();
    const Preparation prepare = [&]() -> std::optional<Stop> {
        // Both checks are set in either case, so a run without a rewrite turns them off instead of
        // relying on their former state.
        window.checks[MainWindowControls::kRewriteCheck] = rewrite.has_value();
        window.checks[MainWindowControls::kBackupCheck] = rewrite && rewrite->backup;
        window.edits[MainWindowControls::kFindEdit] = find.value_or("");
        window.edits[MainWindowControls::kReplacementEdit] = replacement.value_or("");
        m_view.State().droppedPaths = sources;
        return std::nullopt;
    };
    return Change(folder, prepare, [&](AppState& state) {
        // A drop on the window that brings nothing the folder takes does nothing; a script
        // naming such a file wants to hear of it.
        bool everyPathBrought = true;
        // This pass only asks whether each path yields a file; the accepted list is dropped, and
        // the transfer gets its sources from droppedPaths.
        for (std::size_t i = 0; i < sources.size() && state.folderDef; ++i) {
            std::vector<fs::path> accepted;
            CollectFiles(sources[i], *state.folderDef, accepted);
            if (accepted.empty()) {
                m_err << "quillfern-cli: " << folder << " takes no file of " << paths[i] << '\n';
                everyPathBrought = false;
            }
        }
        // Runs even when some path brought nothing: the other files are still transferred, and the
        // false result only turns the exit status into a failure.
        TransferThread(state);
        return everyPathBrought;
    });
}

int CardCommands::Rename(const std::string& folder, int number, const std::string& name)
{
    const std::optional<std::string> cp932 = ArgumentToCp932(name);
    if (!cp932) {
        return Fail({kCliUsage, "CP932 cannot hold the name " + name});
    }
    const Preparation prepare = [&]() -> std::optional<Stop> {
        // Queued before the command runs, so that the answer is there when RenameThread asks for a
        // name.
        m_view.Window().nameAnswers.push_back(*cp932);
        return CheckItems(folder, {number});
    };
    return Change(folder, prepare, [&](AppState& state) {
        RenameThread(state);
        // Has to follow the command, since the window learns the byte limit only when it is asked
        // for the name.
        NoteNameCut(m_view.Window(), *cp932, m_err);
        return true;
    });
}

int CardCommands::Remove(const std::string& folder, const std::vector<int>& numbers)
{
    // An unknown number ends the command in the preparation, so with numbers 3, 5 and a missing 7
    // nothing is deleted, not even 3 and 5.
    return Change(folder, [&] { return CheckItems(folder, numbers); }, Run<DeleteThread>);
}

int CardCommands::Init(const std::string& folder)
{
    // The empty optional means that there is nothing to prepare and Change goes on.
    return Change(folder, [] { return std::optional<Stop>(); }, Run<InitFolderThread>);
}

int CardCommands::Export(const std::string& folder, const std::string& targetFolder, const std::vector<int>& numbers)
{
    std::error_code error;
    const fs::path target = fs::absolute(ArgumentToPath(targetFolder), error);
    // The target has to exist already; a missing folder ends the command as a usage error and is
    // not created.
    if (error || !fs::is_directory(target, error)) {
        return Fail({kCliUsage, "no folder at " + targetFolder});
    }
    const Preparation prepare = [&]() -> std::optional<Stop> {
        m_view.Window().folderAnswers.push_back(target);
        // No numbers means the whole folder, so every row is checked.
        if (numbers.empty()) {
            m_view.Window().list.SetAllChecked(true);
            return std::nullopt;
        }
        return CheckItems(folder, numbers);
    };
    // Saving to the PC also goes through Change, so it takes the lock and ends with a commit of
    // the item list.
    return Change(folder, prepare, Run<SaveToPcThread>);
}

int CardCommands::Shuffle(const std::string& folder)
{
    return Change(folder, [] { return std::optional<Stop>(); }, [this](AppState& state) {
        // An item whose date could not be set is named only in the log.
        const std::size_t logLinesBefore = m_logLines;
        ShuffleThread(state);
        return m_logLines == logLinesBefore;
    });
}

int CardCommands::Move(const std::string& folder, int number, MoveDirection direction)
{
    ItemListControl& list = m_view.Window().list;
    const Preparation prepare = [&]() -> std::optional<Stop> {
        // Sorted before the row is looked up, because first, last and the neighbours of an item
        // depend on the order of the rows.
        list.SortByColumnAs(ItemListControl::kDateColumn, -1);
        const int row = RowOfItem(list, number);
        if (row < 0) {
            return Stop{kCliUsage, "no item " + std::to_string(number) + " in " + folder};
        }
        // With five rows, Up ends here at row 0 and Down at row 4. This is a failure and not a
        // usage error, as the item itself exists.
        const bool atEnd = direction == MoveDirection::Up ? row == 0 : row == list.RowCount() - 1;
        if (atEnd) {
            return Stop{kCliFailed, "item " + std::to_string(number) + " is already " +
                                        (direction == MoveDirection::Up ? "first" : "last") + " in " + folder};
        }
        list.SelectRow(row);
        return std::nullopt;
    };
    return Change(folder, prepare, [&](AppState& state) {
        // Read inside the command because the preparation selects the row only after Change has
        // opened the folder.
        const int from = list.SelectedRow();
        direction == MoveDirection::Up ? MoveUpThread(state) : MoveDownThread(state);
        // A move that could not set both dates undoes itself and leaves the rows as they were;
        // the log names the file.
        return list.SelectedRow() != from;
    });
}

int CardCommands::MakeUserFolder(const std::string& name)
{
    const std::optional<std::string> cp932 = ArgumentToCp932(name);
    if (!cp932) {
        return Fail({kCliUsage, "CP932 cannot hold the name " + name});
    }
    const Preparation prepare = [&]() -> std::optional<Stop> {
        m_view.Window().nameAnswers.push_back(*cp932);
        return std::nullopt;
    };
    // The section takes the place of a folder name. It is turned into terminal text because
    // OpenFolder converts its argument back to CP932.
    return Change(Cp932ToTerminal(Text(SystemText::UserFolderSection)), prepare, [&](AppState& state) {
        OpenThread(state);
        NoteNameCut(m_view.Window(), *cp932, m_err);
        return true;
    });
}

int CardCommands::Check(bool repair, bool json)
{
    // Only a repair writes, so a plain check runs without the lock.
    if (const std::optional<Stop> stop = repair ? LockProgramFolder() : std::nullopt) {
        return Fail(*stop);
    }
    if (const std::optional<Stop> stop = OpenCard()) {
        return Fail(*stop);
    }
    AppState& state = m_view.State();
    // The check has to come before the repair, so that the report holds what was found first and,
    // in remaining, what RepairCard returns. Without a repair remaining stays empty.
    CheckReport report{state.card.path, CheckCard(*state.modelDef, state.card.path), std::nullopt};
    if (repair) {
        report.remaining = RepairCard(*state.modelDef, state.card.path, state.mgrBackups);
    }
    json ? WriteCheckJson(report, m_out) : WriteCheckLines(report, m_out);
    return report.Clean() ? kCliDone : kCliFailed;
}

std::optional<CardCommands::Stop> CardCommands::OpenCard()
{
    // Arguments arrive as terminal text, while model and folder names are looked up in CP932; a
    // name that cannot be converted is a usage error.
    const std::optional<std::string> model = ArgumentToCp932(m_options.model);
    if (!model) {
        return Stop{kCliUsage, "CP932 cannot hold the model name " + m_options.model};
    }
    if (const std::optional<CardView::Failure> failure = m_view.Open(*model, ArgumentToPath(m_options.card))) {
        return Stop{failure->usage ? kCliUsage : kCliFailed, failure->reason};
    }
    return std::nullopt;
}

std::optional<CardCommands::Stop> CardCommands::OpenFolder(const std::string& folder)
{
    if (const std::optional<Stop> stop = OpenCard()) {
        return stop;
    }
    const std::optional<std::string> name = ArgumentToCp932(folder);
    if (!name) {
        return Stop{kCliUsage, "CP932 cannot hold the folder name " + folder};
    }
    const TreeNode node = m_view.FindFolder(*name);
    // The card was opened without trouble by now, so a name that is not found is blamed on the
    // argument.
    if (node == kNoNode) {
        return Stop{kCliUsage, "no such folder on the card: " + folder};
    }
    m_view.ShowFolder(node);
    return std::nullopt;
}

std::optional<CardCommands::Stop> CardCommands::LockProgramFolder()
{
    const std::filesystem::path& lockDir = m_view.State().files.lockDir;
    std::error_code error;
    std::filesystem::create_directories(lockDir, error);
    // The lock is a member and not a local, so it outlives this call and stays held while the
    // command works and commits.
    m_lock.emplace(lockDir);
    // Only this one result stops the command; any other lets it go on.
    if (m_lock->TryLock() == SingleInstanceLock::Result::HeldByAnotherCopy) {
        return Stop{kCliFailed, Cp932ToTerminal(Text(SystemText::AnotherCopyRunning))};
    }
    return std::nullopt;
}

// The frame of every command that works on an opened folder. The preparation runs once the
// folder's rows are shown and may still stop the command; the operation returns false for a
// failure that no window message tells.
int CardCommands::Change(const std::string& folder, const Preparation& prepare, const Command& command)
{
    // Locked before the card is read, so that no other copy holding this lock can change the lists
    // between the reading and the commit.
    if (const std::optional<Stop> stop = LockProgramFolder()) {
        return Fail(*stop);
    }
    if (const std::optional<Stop> stop = OpenFolder(folder)) {
        return Fail(*stop);
    }
    if (const std::optional<Stop> stop = prepare()) {
        return Fail(*stop);
    }
    AppState& state = m_view.State();
    bool failed = !command(state);
    // Committed even when the command failed, so that the part that did succeed reaches the card's
    // list. It comes before the messages are printed, so those raised by the commit are shown as
    // well.
    if (!CommitItemList(state)) {
        m_err << "quillfern-cli: the list of " << folder << " could not be written to the card\n";
        failed = true;
    }
    HeadlessWindow& window = m_view.Window();
    for (const std::string& message : window.messages) {
        m_err << "quillfern-cli: " << Cp932ToTerminal(message) << '\n';
    }
    for (const std::string& dialog : window.unexpectedDialogs) {
        m_err << "quillfern-cli: unanswered: " << Cp932ToTerminal(dialog) << '\n';
    }
    // A message or an unanswered dialog is enough for the failure status, even when the command
    // returned true and the commit succeeded.
    failed = failed || !window.messages.empty() || !window.unexpectedDialogs.empty();
    return failed ? kCliFailed : kCliDone;
}

std::optional<CardCommands::Stop> CardCommands::CheckItems(const std::string& folder, const std::vector<int>& numbers)
{
    ItemListControl& list = m_view.Window().list;
    // Stops at the first number without a row. Rows checked before it stay checked, but Change
    // then returns without running the command. A number given twice checks the same row again and
    // changes nothing.
    for (const int number : numbers) {
        const int row = RowOfItem(list, number);
        if (row < 0) {
            return Stop{kCliUsage, "no item " + std::to_string(number) + " in " + folder};
        }
        list.SetChecked(row, true);
    }
    return std::nullopt;
}

// The reason is printed as it is, so a caller with CP932 text converts it first, as
// LockProgramFolder does. The status is handed back for the command to return.
int CardCommands::Fail(const Stop& stop)
{
    m_err << "quillfern-cli: " << stop.reason << '\n';
    return stop.status;
}
