/*
 * Runs the command line's card commands by driving a CardView as a user would drive the window,
 * and turns the result into an exit status. Folders, List and Trash open the card for reading and
 * print to m_out. A command that works on a folder's items gives Change a preparation, which
 * checks items and queues dialog answers, and a command, which RunOnCard runs before it commits
 * the item list. Undo and Check name no folder, so they open the card themselves. Where the lock
 * is taken, it comes before the card, and the card before the folder.
 */
#include "cli/card_commands.h"

#include "cli/check_report.h"
#include "cli/cli_program.h"
#include "cli/listing.h"
#include "cli/outcome_report.h"
#include "cli/terminal_text.h"
#include "cli/trash_listing.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/card_check.h"
#include "ops/card_writes.h"
#include "ops/delete_items.h"
#include "ops/item_list_sync.h"
#include "ops/open_items.h"
#include "ops/rename.h"
#include "ops/save_to_pc.h"
#include "ops/transfer.h"
#include "ops/undo.h"
#include "platform/platform.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A signal that came while the card was written is heard once the writing is done.
constexpr const char* kInterruptedAfterWriting =
    "interrupted; the card's management files were written whole, and what is named above was not done";

} // namespace

// The options and both streams are held by reference, so they must outlive this object.
CardCommands::CardCommands(const CardOptions& options, std::ostream& out, std::ostream& err,
                           std::ostream* progressOut)
    : m_options(options)
    , m_out(out)
    , m_err(err)
    , m_view(platform::ProgramDir(), ArgumentToPath(options.ini), progressOut)
{
    // The log's lines are for the user at the terminal; the window's log.txt is left alone.
    OpenLog([this](std::string_view text) { m_err << Cp932ToTerminal(text) << '\n'; });
}

CardCommands::~CardCommands()
{
    // The log's sink captures this object and writes to its m_err, so it must be gone before the
    // object is.
    CloseLog();
}

int CardCommands::Models()
{
    const std::vector<std::string>& models = m_view.Models();
    // An empty model list is a failure with a reason, whereas Cards prints nothing and still
    // returns kCliDone when it finds no card.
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
    for (const fs::path& root : platform::RemovableCardRoots()) {
        m_out << PathToTerminal(root) << '\n';
    }
    return kCliDone;
}

int CardCommands::Folders()
{
    if (const std::optional<Stop> stop = OpenCard(CardClaim::Purpose::ReadingOnly)) {
        return Fail(*stop);
    }
    const FolderTree& tree = m_view.State().tree;
    for (const std::string& section : tree.sections) {
        const std::string text = Cp932ToTerminal(section);
        m_out << text << '\n';
        // Only this section has numbered folders below it. For a section S with folder 3 named
        // Trip, the output is S, then S/#3, a tab and Trip.
        if (section != UserFolderList().section) {
            continue;
        }
        for (const UserFolder& folder : tree.userFolders) {
            m_out << text << "/#" << folder.number << '\t' << Cp932ToTerminal(folder.name) << '\n';
        }
    }
    return kCliDone;
}

int CardCommands::List(const std::string& folder, bool json)
{
    if (const std::optional<Stop> stop = OpenFolder(folder, CardClaim::Purpose::ReadingOnly)) {
        return Fail(*stop);
    }
    const std::vector<FolderItem>& items = m_view.State().items.All();
    json ? WriteItemJson(items, m_out) : WriteItemLines(items, m_out);
    return kCliDone;
}

// Checks its arguments before Change takes the lock or opens the card, so one missing path refuses
// the whole add with nothing copied.
int CardCommands::Add(const std::string& folder, const std::vector<std::string>& paths, const AddArguments& arguments)
{
    // sources[i] stays the absolute form of paths[i], because a bad path ends the command instead
    // of being skipped; the wording below relies on the shared index.
    std::vector<fs::path> sources;
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::path source = fs::absolute(ArgumentToPath(path), error);
        if (error || !fs::exists(source, error)) {
            return Fail({kCliUsage, "no such file or folder: " + path});
        }
        sources.push_back(source);
    }
    TransferOptions options;
    options.fitPictures = arguments.fit;
    options.allowDuplicates = arguments.allowDuplicates;
    if (const std::optional<RewriteArguments>& rewrite = arguments.rewrite) {
        const std::optional<std::string> find = ArgumentToCp932(rewrite->find);
        const std::optional<std::string> replacement = ArgumentToCp932(rewrite->replacement);
        if (!find || !replacement) {
            return Fail({kCliUsage, "CP932 cannot hold the text to find or the text to put in its place"});
        }
        options.rewrite = {true, rewrite->backup, *find, *replacement};
    }
    // A path that brings nothing the folder takes is named as the user gave it.
    const ItemWording wording = [&](const ItemResult& item) {
        // The loop runs for this one reason only; other results, and a subject that matches no
        // source, get the plain wording. If two sources convert to the same CP932 text, the first
        // is named.
        const bool nothingAccepted = item.reason == Text(SystemText::NothingAccepted);
        for (std::size_t i = 0; nothingAccepted && i < sources.size(); ++i) {
            if (item.subject == NativePathToCp932Lossy(sources[i])) {
                return folder + " takes no file of " + paths[i];
            }
        }
        return PlainItemWording(item);
    };
    return Change(
        folder, NothingToPrepare,
        [&](AppState& state, Interaction& ui) { return TransferFiles(state, ui, sources, options); }, wording);
}

int CardCommands::Rename(const std::string& folder, int number, const std::string& name)
{
    // The phone would show an item with no name at all; the name dialog refuses one too.
    if (name.empty()) {
        return Fail({kCliUsage, "an item needs a name"});
    }
    const std::optional<std::string> cp932 = ArgumentToCp932(name);
    if (!cp932) {
        return Fail({kCliUsage, "CP932 cannot hold the name " + name});
    }
    // Change runs this once the folder is open, since a number can only be checked against loaded
    // items. The name is queued now so that it is waiting when RenameItems asks.
    const Preparation prepare = [&]() -> std::optional<Stop> {
        m_view.Ui().nameAnswers.push_back(*cp932);
        return CheckItems(folder, {number});
    };
    return Change(folder, prepare, [&](AppState& state, Interaction& ui) {
        Outcome outcome = RenameItems(state, ui, state.items.CheckedNumbers());
        // Has to follow RenameItems, because it reads the limits noted while the name was asked
        // for.
        NoteNameCut(*cp932);
        return outcome;
    });
}

// One number the folder lacks stops the whole removal before DeleteItems runs: with 2 and 9 given
// and no item 9, item 2 stays too.
int CardCommands::Remove(const std::string& folder, const std::vector<int>& numbers)
{
    return Change(folder, [&] { return CheckItems(folder, numbers); }, [](AppState& state, Interaction& ui) {
        return DeleteItems(state, ui, state.items.CheckedNumbers());
    });
}

int CardCommands::Init(const std::string& folder)
{
    return Change(folder, NothingToPrepare, [](AppState& state, Interaction& ui) { return InitFolder(state, ui); });
}

int CardCommands::Export(const std::string& folder, const std::string& targetFolder, const std::vector<int>& numbers)
{
    std::error_code error;
    const fs::path target = fs::absolute(ArgumentToPath(targetFolder), error);
    if (error || !fs::is_directory(target, error)) {
        return Fail({kCliUsage, "no folder at " + targetFolder});
    }
    const Preparation prepare = [&]() -> std::optional<Stop> {
        m_view.Ui().folderAnswers.push_back(target);
        // The terminal has no folder window to open; the user named the folder already.
        m_view.Ui().yesNoAnswers.push_back(false);
        // CheckItems would accept an empty list and check nothing, so the whole-folder case is
        // handled before it.
        if (numbers.empty()) {
            m_view.State().items.SetAllChecked(true);
            return std::nullopt;
        }
        return CheckItems(folder, numbers);
    };
    // The reading purpose affects only the claim on the card; Change still holds interrupts and
    // takes the program folder's lock.
    return Change(
        folder, prepare,
        [](AppState& state, Interaction& ui) { return SaveItemsToPc(state, ui, state.items.CheckedNumbers()); },
        PlainItemWording, CardClaim::Purpose::ReadingOnly);
}

int CardCommands::Shuffle(const std::string& folder)
{
    return Change(folder, NothingToPrepare, [](AppState& state, Interaction&) { return ShuffleItems(state); });
}

int CardCommands::Move(const std::string& folder, int number, MoveDirection direction)
{
    const Preparation prepare = [&]() -> std::optional<Stop> {
        FolderItems& items = m_view.State().items;
        // Positions mean up and down only in date order, so the sort must come before PositionOf.
        items.SortByAs(ItemColumn::Date, -1);
        const std::optional<std::size_t> position = items.PositionOf(number);
        if (!position) {
            return Stop{kCliUsage, "no item " + std::to_string(number) + " in " + folder};
        }
        const bool up = direction == MoveDirection::Up;
        // Among 5 items, position 4 cannot go down because 4 + 1 equals the size, and position 0
        // cannot go up. Both end with kCliFailed, while an unknown number is a usage error.
        if (up ? *position == 0 : *position + 1 == items.Size()) {
            return Stop{kCliFailed, "item " + std::to_string(number) + " is already " + (up ? "first" : "last") +
                                        " in " + folder};
        }
        return std::nullopt;
    };
    return Change(folder, prepare,
                  [&](AppState& state, Interaction&) { return MoveItem(state, number, direction); });
}

int CardCommands::MakeUserFolder(const std::string& name)
{
    // The phone would show an item with no name at all; the name dialog refuses one too.
    if (name.empty()) {
        return Fail({kCliUsage, "an item needs a name"});
    }
    const std::optional<std::string> cp932 = ArgumentToCp932(name);
    if (!cp932) {
        return Fail({kCliUsage, "CP932 cannot hold the name " + name});
    }
    const Preparation prepare = [&]() -> std::optional<Stop> {
        m_view.Ui().nameAnswers.push_back(*cp932);
        return std::nullopt;
    };
    // The section's name is CP932, but Change expects terminal text, which OpenFolder converts
    // back before looking the folder up.
    return Change(Cp932ToTerminal(UserFolderList().section), prepare, [&](AppState& state, Interaction& ui) {
        Outcome outcome = CreateUserFolder(state, ui);
        NoteNameCut(*cp932);
        return outcome;
    });
}

int CardCommands::Trash(bool json)
{
    if (const std::optional<Stop> stop = OpenCard(CardClaim::Purpose::ReadingOnly)) {
        return Fail(*stop);
    }
    const AppState& state = m_view.State();
    const std::vector<TrashEntry> entries = state.trash.Entries(state.card.path);
    json ? WriteTrashJson(entries, m_out) : WriteTrashLines(entries, m_out);
    return kCliDone;
}

// Follows Change's order of interrupts, lock and card, but leaves the choice of folder to
// UndoRemoval. The label passed to RunOnCard only serves its message about a failed commit.
int CardCommands::Undo(std::optional<unsigned long> id)
{
    platform::HoldInterrupts();
    if (const std::optional<Stop> stop = LockProgramFolder()) {
        return Fail(*stop);
    }
    if (const std::optional<Stop> stop = OpenCard(CardClaim::Purpose::Writing)) {
        return Fail(*stop);
    }
    // The folder is the one the entry was taken from, which the undo shows first.
    return RunOnCard("the folder put back", [id](AppState& state, Interaction& ui) { return UndoRemoval(state, ui, id); },
                     PlainItemWording);
}

int CardCommands::Check(bool repair, bool json)
{
    if (repair) {
        platform::HoldInterrupts();
    }
    if (const std::optional<Stop> stop = repair ? LockProgramFolder() : std::nullopt) {
        return Fail(*stop);
    }
    if (const std::optional<Stop> stop =
            OpenCard(repair ? CardClaim::Purpose::Writing : CardClaim::Purpose::ReadingOnly)) {
        return Fail(*stop);
    }
    AppState& state = m_view.State();
    // The findings before any repair are stored first and remaining stays empty; a repair fills it
    // in below, so the report can show both states.
    CheckReport report{state.card.path, CheckCard(*state.modelDef, state.card.path), std::nullopt};
    if (repair) {
        // The repair does not go through RunOnCard, so whether the chosen card can still be
        // written is tested here, right before RepairCard.
        if (!ChosenCardWritable(state)) {
            const std::string card = PathToTerminal(state.card.path);
            return Fail({kCliFailed, "the card at " + card + " went away; nothing was repaired"});
        }
        report.remaining = RepairCard(*state.modelDef, state.card.path, state.mgrBackups);
    }
    // Written before the interrupt is looked at, so an interrupted repair still shows its report.
    json ? WriteCheckJson(report, m_out) : WriteCheckLines(report, m_out);
    if (platform::InterruptRequested()) {
        return Fail({kCliInterrupted, kInterruptedAfterWriting});
    }
    return report.Clean() ? kCliDone : kCliFailed;
}

std::optional<CardCommands::Stop> CardCommands::OpenCard(CardClaim::Purpose purpose)
{
    const std::optional<std::string> model = ArgumentToCp932(m_options.model);
    if (!model) {
        return Stop{kCliUsage, "CP932 cannot hold the model name " + m_options.model};
    }
    // The view says whether the arguments caused the failure, and that decides between kCliUsage
    // and kCliFailed.
    if (const std::optional<CardView::Failure> failure = m_view.Open(*model, ArgumentToPath(m_options.card), purpose)) {
        return Stop{failure->usage ? kCliUsage : kCliFailed, failure->reason};
    }
    return std::nullopt;
}

// The card is opened first because FindFolder searches the open card. Problems that ShowFolder
// reports are printed but do not stop the command.
std::optional<CardCommands::Stop> CardCommands::OpenFolder(const std::string& folder, CardClaim::Purpose purpose)
{
    if (const std::optional<Stop> stop = OpenCard(purpose)) {
        return stop;
    }
    const std::optional<std::string> name = ArgumentToCp932(folder);
    if (!name) {
        return Stop{kCliUsage, "CP932 cannot hold the folder name " + folder};
    }
    const std::optional<FolderRef> found = m_view.FindFolder(*name);
    if (!found) {
        return Stop{kCliUsage, "no such folder on the card: " + folder};
    }
    // What the folder's reading says (management files that did not load whole) is for the user too.
    WriteOutcome(m_view.ShowFolder(*found), PlainItemWording, m_err);
    return std::nullopt;
}

// Callers run this before OpenCard, so lockDir must be set while no card is open yet. m_lock keeps
// the lock as long as this object lives. Only HeldByAnotherCopy stops the command; an error from
// creating the folder does not.
std::optional<CardCommands::Stop> CardCommands::LockProgramFolder()
{
    const std::filesystem::path& lockDir = m_view.State().files.lockDir;
    std::error_code error;
    std::filesystem::create_directories(lockDir, error);
    m_lock.emplace(lockDir);
    if (m_lock->TryLock() == SingleInstanceLock::Result::HeldByAnotherCopy) {
        return Stop{kCliFailed, Cp932ToTerminal(Text(SystemText::AnotherCopyRunning))};
    }
    return std::nullopt;
}

int CardCommands::Change(const std::string& folder, const Preparation& prepare, const Command& command,
                         const ItemWording& wording, CardClaim::Purpose purpose)
{
    // From here a Ctrl+C cancels a copy and otherwise waits until the card's files are whole.
    platform::HoldInterrupts();
    if (const std::optional<Stop> stop = LockProgramFolder()) {
        return Fail(*stop);
    }
    if (const std::optional<Stop> stop = OpenFolder(folder, purpose)) {
        return Fail(*stop);
    }
    // Needs the items OpenFolder loaded, and must come before the command, which works on what is
    // checked and queued here.
    if (const std::optional<Stop> stop = prepare()) {
        return Fail(*stop);
    }
    // The last point where an interrupt can stop the command before it starts; a later one is
    // reported by RunOnCard after the commit.
    if (platform::InterruptRequested()) {
        return Fail({kCliInterrupted, "interrupted; nothing was changed"});
    }
    return RunOnCard(folder, command, wording);
}

int CardCommands::RunOnCard(const std::string& folder, const Command& command, const ItemWording& wording)
{
    AppState& state = m_view.State();
    TerminalInteraction& ui = m_view.Ui();
    const Outcome outcome = WriteToChosenCard(state, [&] { return command(state, ui); });
    bool failed = outcome.Failed();
    // Tried even when the command failed, since some of its items may have been done. A failed
    // commit turns a successful command into kCliFailed.
    if (!CommitItemList(state)) {
        WriteMessage("the list of " + folder + " could not be written to the card", m_err);
        failed = true;
    }
    WriteOutcome(outcome, wording, m_err);
    for (const std::string& dialog : ui.unexpectedDialogs) {
        WriteMessage("unanswered: " + Cp932ToUtf8Lossy(dialog), m_err);
    }
    // A single unanswered dialog fails the command even if its outcome was good.
    failed = failed || !ui.unexpectedDialogs.empty();
    // Tested after the messages are out: an interrupt replaces the status kCliFailed or kCliDone,
    // but hides none of the failures printed above.
    if (platform::InterruptRequested()) {
        return Fail({kCliInterrupted, kInterruptedAfterWriting});
    }
    return failed ? kCliFailed : kCliDone;
}

// Stops at the first missing number. Items checked before it stay checked, without effect, as
// Change then ends before the command. An empty list is accepted.
std::optional<CardCommands::Stop> CardCommands::CheckItems(const std::string& folder, const std::vector<int>& numbers)
{
    FolderItems& items = m_view.State().items;
    for (const int number : numbers) {
        if (!items.SetChecked(number, true)) {
            return Stop{kCliUsage, "no item " + std::to_string(number) + " in " + folder};
        }
    }
    return std::nullopt;
}

// Counts CP932 bytes, not characters: under a limit of 20, a name of 11 double-byte characters has
// 22 bytes and is reported, while one of exactly 20 bytes is not. Only the first limit counts, and
// with none nothing is said.
void CardCommands::NoteNameCut(const std::string& name)
{
    const std::vector<std::int32_t>& limits = m_view.Ui().askedLimits;
    if (!limits.empty() && name.size() > static_cast<std::size_t>(limits.front())) {
        WriteMessage("the phone keeps " + std::to_string(limits.front()) + " bytes of a name; " +
                         Cp932ToUtf8Lossy(name) + " is cut to fit",
                     m_err);
    }
}

int CardCommands::Fail(const Stop& stop)
{
    WriteMessage(stop.reason, m_err);
    return stop.status;
}
