/*
 * Defines the command line with CLI11, parses it and runs the one command it names. Each
 * subcommand is registered together with a runner; parsing fills a shared Arguments object, and
 * the runner reads it later to call CardCommands. CommandLine keeps parser, values and runners
 * together, since they refer to one another by address. Parse has to come before Run: it returns
 * an exit status when the program is to end at once, and nothing when a command is waiting. RunCli
 * joins the two and turns lost output into a failure.
 */
#include "cli/cli_program.h"

#include "cli/card_commands.h"
#include "cli/item_number.h"
#include "cli/outcome_report.h"
#include "quillfern_version.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>

namespace {

constexpr const char* kFolderHelp = "a folder of the model, ﾕｰｻﾞｰﾌｫﾙﾀﾞ for the user-folder list, or "
                                    "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/NAME or ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#NUMBER";

// Every argument a command may take; each subcommand fills its own.
struct Arguments {
    CardOptions card;
    std::string folder;
    std::string name;
    std::string targetFolder;
    std::string outFile;
    std::string direction;
    std::vector<std::string> paths;
    // Either empty, for no rewriting, or the text to find followed by its replacement.
    std::vector<std::string> rewrite;
    bool backup = false;
    // On unless --no-fit is given, so the default here is what a plain add uses.
    bool fit = true;
    bool allowDuplicates = false;
    int number = 0;
    // Empty when export is given no numbers, which stands for every item; rm requires at least
    // one.
    std::vector<int> numbers;
    bool json = false;
    bool repair = false;
    bool large = false;
    unsigned long trashId = 0;
};

// CLI11 would read "0010" as octal and "0x10" as hex; item numbers are
// decimal, as the data file names have them. The number goes on in its
// plain decimal form, which every reading takes alike.
const CLI::Validator kItemNumber(
    [](std::string& text) -> std::string {
        // The validator changes the text in place and returns an error message, empty for success.
        // "0010" is read as 10 and goes on as "10"; "10000" is above the range and is refused with
        // the message.
        const std::optional<int> number = ParseItemNumber(text);
        if (!number) {
            return "not an item number (0 to 9999 in decimal digits): \"" + text + "\"";
        }
        text = std::to_string(*number);
        return {};
    },
    "", "ITEM NUMBER");

// Adds FOLDER before the caller adds anything else. Positional arguments are filled in the order
// they are declared, so the folder comes first in each command made here.
CLI::App* AddFolderCommand(CLI::App& app, const char* name, const char* description, Arguments& arguments)
{
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("FOLDER", arguments.folder, kFolderHelp)->required();
    return command;
}

// The subcommands with what each runs once its arguments are parsed.
using Runner = std::function<int(CardCommands&)>;
// The options and runners hold references into the Arguments object, so it must outlive both the
// app and the list returned here. Several subcommands bind the same field, number or json for
// instance; this does not clash because one run takes just one subcommand.
std::vector<std::pair<CLI::App*, Runner>> AddCommands(CLI::App& app, Arguments& a)
{
    std::vector<std::pair<CLI::App*, Runner>> commands;
    // Pairs the command with its runner; a subcommand added to the app without this would parse
    // but find nothing to run. The app owns the command, the list only points to it.
    auto add = [&commands](CLI::App* command, Runner run) { commands.emplace_back(command, std::move(run)); };

    add(app.add_subcommand("models", "the model names"), [](CardCommands& c) { return c.Models(); });
    add(app.add_subcommand("cards", "the removable card roots found now"), [](CardCommands& c) { return c.Cards(); });
    add(app.add_subcommand("folders", "the model's folders and the card's user folders"),
        [](CardCommands& c) { return c.Folders(); });

    CLI::App* list = AddFolderCommand(app, "ls", "number, name, date, data file and size of each item", a);
    list->add_flag("--json", a.json, "the items as a JSON array");
    add(list, [&a](CardCommands& c) { return c.List(a.folder, a.json); });

    CLI::App* thumbnail = AddFolderCommand(app, "thumbnail", "writes an item's thumbnail as a PNG file, made through "
                                                             "the thumbnail cache; status 1 for a placeholder", a);
    // This has to be transform, not check: a check may only accept or refuse, and the rewritten
    // decimal text would not reach the conversion to int.
    thumbnail->add_option("NUMBER", a.number, "the item's number")->required()->transform(kItemNumber);
    thumbnail->add_option("OUT", a.outFile, "the PNG file to write")->required();
    thumbnail->add_flag("--large", a.large, "256 pixels on the longer side instead of 128");
    add(thumbnail, [&a](CardCommands& c) { return c.Thumbnail(a.folder, a.number, a.outFile, a.large); });

    CLI::App* transfer = AddFolderCommand(app, "add", "copies files onto the card as new items, named by their titles", a);
    transfer->add_option("PATH", a.paths, "files, or folders of files, to add")->required();
    CLI::Option* rewrite = transfer->add_option("--rewrite", a.rewrite, "replaces FIND by REPLACEMENT in each file first")
                               ->expected(2)
                               ->type_name("FIND REPLACEMENT");
    // Without --rewrite there is no original to keep, so --backup alone is a usage error.
    transfer->add_flag("--backup", a.backup, "keeps each rewritten file's original beside it")->needs(rewrite);
    // The "!" makes --no-fit store false in the same variable that --fit sets to true.
    transfer->add_flag("--fit,!--no-fit", a.fit,
                       "fits pictures to the phone where the model gives its limits (the default), or copies them as they are");
    transfer->add_flag("--allow-duplicates", a.allowDuplicates,
                       "adds a file even when an item of the folder, or another file added, has the same bytes, "
                       "where the model gives the folder limits (elsewhere every file is added)");
    add(transfer, [&a](CardCommands& c) {
        AddArguments arguments{std::nullopt, a.fit, a.allowDuplicates};
        // The rewrite stays without a value unless --rewrite was given, so AddArguments tells "no
        // rewriting" apart from a rewriting with its two texts.
        if (!a.rewrite.empty()) {
            arguments.rewrite = RewriteArguments{a.rewrite[0], a.rewrite[1], a.backup};
        }
        return c.Add(a.folder, a.paths, arguments);
    });

    CLI::App* rename = AddFolderCommand(app, "rename", "gives an item (or a user folder) a new name", a);
    rename->add_option("NUMBER", a.number, "the item's number")->required()->transform(kItemNumber);
    rename->add_option("NAME", a.name, "the new name")->required();
    add(rename, [&a](CardCommands& c) { return c.Rename(a.folder, a.number, a.name); });

    CLI::App* remove = AddFolderCommand(app, "rm", "deletes items (or user folders) from the card", a);
    // Takes one or more numbers; the validator is applied to each of them.
    remove->add_option("NUMBER", a.numbers, "the items' numbers")->required()->transform(kItemNumber);
    add(remove, [&a](CardCommands& c) { return c.Remove(a.folder, a.numbers); });

    add(AddFolderCommand(app, "init", "deletes every file of the folder, management files included", a),
        [&a](CardCommands& c) { return c.Init(a.folder); });

    CLI::App* save = AddFolderCommand(app, "export", "copies items to a folder of this computer under their names", a);
    save->add_option("DIR", a.targetFolder, "the folder to copy into")->required();
    // Not required, unlike the numbers of rm. DIR is declared before it, so the first argument
    // after the folder is the target and the rest are numbers.
    save->add_option("NUMBER", a.numbers, "the items' numbers (default: every item)")->transform(kItemNumber);
    add(save, [&a](CardCommands& c) { return c.Export(a.folder, a.targetFolder, a.numbers); });

    add(AddFolderCommand(app, "shuffle", "gives the items random dates, so the phone shows them in a new order", a),
        [&a](CardCommands& c) { return c.Shuffle(a.folder); });

    CLI::App* move = AddFolderCommand(app, "move", "moves an item one place up or down in the phone's order", a);
    move->add_option("NUMBER", a.number, "the item's number")->required()->transform(kItemNumber);
    move->add_option("DIRECTION", a.direction, "up or down")->required()->check(CLI::IsMember({"up", "down"}));
    add(move, [&a](CardCommands& c) {
        // The membership check lets only "up" and "down" through, so whatever is not "up" here is
        // "down".
        return c.Move(a.folder, a.number, a.direction == "up" ? MoveDirection::Up : MoveDirection::Down);
    });

    CLI::App* makeFolder = app.add_subcommand("mkdir", "makes a new user folder");
    makeFolder->add_option("NAME", a.name, "the user folder's name")->required();
    add(makeFolder, [&a](CardCommands& c) { return c.MakeUserFolder(a.name); });

    CLI::App* trash = app.add_subcommand("trash", "what deleting and renaming took from the card, which undo puts back");
    trash->add_flag("--json", a.json, "the entries as a JSON array");
    add(trash, [&a](CardCommands& c) { return c.Trash(a.json); });

    CLI::App* undo = app.add_subcommand("undo", "puts the last delete, init, user-folder delete or rename back");
    // PositiveNumber refuses 0, which is also the field's initial value. The option itself is kept
    // for the runner, which needs to know whether an ID was given.
    CLI::Option* trashId = undo->add_option("ID", a.trashId, "the trash entry to put back (default: the last)")
                               ->check(CLI::PositiveNumber);
    add(undo, [&a, trashId](CardCommands& c) {
        // The count, not the value, tells whether an ID was given; without one, nothing is passed
        // on and the last entry is meant.
        return c.Undo(trashId->count() > 0 ? std::optional<unsigned long>(a.trashId) : std::nullopt);
    });

    CLI::App* check = app.add_subcommand("check", "finds what is wrong in the card's folders; status 1 when anything is");
    check->add_flag("--repair", a.repair, "mends what it finds, after backing up the management files");
    check->add_flag("--json", a.json, "the report as JSON");
    add(check, [&a](CardCommands& c) { return c.Check(a.repair, a.json); });

    add(app.add_subcommand("eject", "unmounts the card and powers off its reader, so it can be pulled out"),
        [](CardCommands& c) { return c.Eject(); });
    add(app.add_subcommand("log", "prints the window's log (log.txt, kept in CP932) in UTF-8"),
        [](CardCommands& c) { return c.Log(); });
    return commands;
}

// The first argument that is no option, when no command was found: the
// command the user meant, misspelt or unknown.
std::optional<std::string> UnknownCommand(const CLI::App& app)
{
    // Once a command was recognised, the error lies in its arguments, and CLI11's own message
    // describes it better.
    if (!app.get_subcommands().empty()) {
        return std::nullopt;
    }
    // Goes through what the parser could not place. For "lss FOLDER" this gives "lss", the first
    // word that does not begin with "-"; with options only, there is no word to name.
    for (const std::string& argument : app.remaining()) {
        if (!argument.starts_with("-")) {
            return argument;
        }
    }
    return std::nullopt;
}

} // namespace

// The options in app write into parsed, and commands points at subcommands that app owns and at
// runners reading parsed. Held in one heap object, all three keep their addresses and live equally
// long.
struct CommandLine::Parts {
    CLI::App app{"Quillfern's card commands: the phone's media folders on a miniSD card.", "quillfern-cli"};
    Arguments parsed;
    std::vector<std::pair<CLI::App*, Runner>> commands;
};

CommandLine::CommandLine()
    : m_parts(std::make_unique<Parts>())
{
    CLI::App& app = m_parts->app;
    Arguments& parsed = m_parts->parsed;
    // Exactly one subcommand: none, or a second one, is a parse error. This is what makes sharing
    // the argument fields possible.
    app.require_subcommand(1);
    // The options from here on belong to the app and not to a subcommand, so they are declared
    // once for all commands.
    app.add_option("-m,--model", parsed.card.model, "the handset model (default: the first model definition)");
    app.add_option("-c,--card", parsed.card.card, "the card's folder (default: the first removable card)");
    app.add_option("--ini", parsed.card.ini, "the folder of the model definitions (default: those the window reads)");
    app.set_version_flag("--version", "quillfern-cli " QUILLFERN_VERSION, "the program's name and version");
    m_parts->commands = AddCommands(app, parsed);
}

// Defined here and not in the header, since unique_ptr needs the complete Parts to delete it.
CommandLine::~CommandLine() = default;

std::optional<int> CommandLine::Parse(const std::vector<std::string>& arguments, std::ostream& out,
                                      std::ostream& err)
{
    CLI::App& app = m_parts->app;
    // CLI11 takes a list of arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& helpOrVersion) {
        app.exit(helpOrVersion, out, err);
        return kCliDone;
    } catch (const CLI::ParseError& error) {
        const std::optional<std::string> unknown = UnknownCommand(app);
        // A misspelt command is named as such; otherwise the text is the one CLI11 gives for the
        // error.
        WriteMessage(unknown ? "unknown command: " + *unknown : std::string(error.what()), err);
        err << "Run with --help for more information.\n";
        return kCliUsage;
    }
    return std::nullopt;
}

int CommandLine::Run(std::ostream& out, std::ostream& err, bool showProgress)
{
    // A null stream means that no progress is shown. The card options were filled by Parse, so
    // this object must not be made before it.
    CardCommands card(m_parts->parsed.card, out, err, showProgress ? &err : nullptr);
    for (const auto& [command, run] : m_parts->commands) {
        if (command->parsed()) {
            return run(card);
        }
    }
    // Reached only when no registered command was parsed, as when Run is called without a
    // successful Parse.
    return kCliUsage;
}

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress)
{
    CommandLine commandLine;
    std::optional<int> status = commandLine.Parse(arguments, out, err);
    // A status from Parse means help, the version or an error has been written already, and no
    // command may run after it.
    if (!status) {
        status = commandLine.Run(out, err, showProgress);
    }
    // A full disk or a closed pipe loses the output unseen until it is flushed.
    if (!out.flush()) {
        WriteMessage("the output could not be written", err);
        return *status == kCliDone ? kCliFailed : *status;
    }
    return *status;
}
