#include "cli/cli_program.h"

#include "cli/card_view.h"
#include "cli/listing.h"
#include "cli/terminal_text.h"
#include "core/activity_log.h"
#include "ops/folder_tree_control.h"
#include "ops/user_folder_node.h"
#include "platform/platform.h"

#include <CLI/CLI.hpp>

#include <optional>

namespace {

// What every command that opens a card is told.
struct CardOptions {
    std::string model;
    std::string card;
    std::string ini;
};

// An argument or a card that stops the command, with the status it ends with.
struct Stop {
    int status;
    std::string reason;
};

class Commands {
public:
    Commands(const CardOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options)
        , m_out(out)
        , m_err(err)
        , m_view(platform::ProgramDir(), ArgumentToPath(options.ini))
    {
    }

    int Models()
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

    int Cards()
    {
        for (const std::filesystem::path& root : platform::RemovableCardRoots()) {
            m_out << PathToTerminal(root) << '\n';
        }
        return kCliDone;
    }

    int Folders()
    {
        if (const std::optional<Stop> stop = OpenCard()) {
            return Fail(*stop);
        }
        FolderTreeControl& tree = m_view.Window().tree;
        for (TreeNode root = tree.FirstNode(); root != kNoNode; root = tree.NextSibling(root)) {
            const std::string section = Cp932ToTerminal(tree.NodeText(root));
            m_out << section << '\n';
            for (TreeNode node = tree.FirstChild(root); node != kNoNode; node = tree.NextSibling(node)) {
                if (const std::optional<UserFolderNode> folder = SplitUserFolderNodeText(tree.NodeText(node))) {
                    m_out << section << "/#" << folder->numberText << '\t' << Cp932ToTerminal(folder->name) << '\n';
                }
            }
        }
        return kCliDone;
    }

    int List(const std::string& folder, bool json)
    {
        if (const std::optional<Stop> stop = OpenFolder(folder)) {
            return Fail(*stop);
        }
        const std::vector<ListedItem> items = ListShownItems(m_view);
        json ? WriteItemJson(items, m_out) : WriteItemLines(items, m_out);
        return kCliDone;
    }

private:
    std::optional<Stop> OpenCard()
    {
        const std::optional<std::string> model = ArgumentToCp932(m_options.model);
        if (!model) {
            return Stop{kCliUsage, "CP932 cannot hold the model name " + m_options.model};
        }
        if (const std::optional<CardView::Failure> failure = m_view.Open(*model, ArgumentToPath(m_options.card))) {
            return Stop{failure->usage ? kCliUsage : kCliFailed, failure->reason};
        }
        return std::nullopt;
    }

    std::optional<Stop> OpenFolder(const std::string& folder)
    {
        if (const std::optional<Stop> stop = OpenCard()) {
            return stop;
        }
        const std::optional<std::string> name = ArgumentToCp932(folder);
        if (!name) {
            return Stop{kCliUsage, "CP932 cannot hold the folder name " + folder};
        }
        const TreeNode node = m_view.FindFolder(*name);
        if (node == kNoNode) {
            return Stop{kCliUsage, "no such folder on the card: " + folder};
        }
        m_view.ShowFolder(node);
        return std::nullopt;
    }

    int Fail(const Stop& stop)
    {
        m_err << "quillfern-cli: " << stop.reason << '\n';
        return stop.status;
    }

    const CardOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    CardView m_view;
};

} // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    CLI::App app("Quillfern's card commands: the phone's media folders on a miniSD card.", "quillfern-cli");
    app.require_subcommand(1);
    CardOptions options;
    app.add_option("-m,--model", options.model, "the handset model (default: the first model definition)");
    app.add_option("-c,--card", options.card, "the card's folder (default: the first removable card)");
    app.add_option("--ini", options.ini, "the folder of the model definitions (default: ini beside the program)");

    std::string folder;
    bool json = false;
    CLI::App* models = app.add_subcommand("models", "the model names");
    CLI::App* cards = app.add_subcommand("cards", "the removable card roots found now");
    CLI::App* folders = app.add_subcommand("folders", "the model's folders and the card's user folders");
    CLI::App* list = app.add_subcommand("ls", "number, name, date, data file and size of each item of a folder");
    list->add_option("FOLDER", folder, "a folder of the model, or ﾕｰｻﾞｰﾌｫﾙﾀﾞ/NAME or ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#NUMBER")
        ->required();
    list->add_flag("--json", json, "the items as a JSON array");

    // CLI11 takes a list of arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp& help) {
        app.exit(help, out, err);
        return kCliDone;
    } catch (const CLI::ParseError& error) {
        app.exit(error, out, err);
        return kCliUsage;
    }

    // The log's lines are for the user at the terminal; the window's log.txt is left alone.
    OpenLog([&err](std::string_view text) { err << Cp932ToTerminal(text) << '\n'; });
    Commands commands(options, out, err);
    int status = kCliUsage;
    if (models->parsed()) {
        status = commands.Models();
    } else if (cards->parsed()) {
        status = commands.Cards();
    } else if (folders->parsed()) {
        status = commands.Folders();
    } else if (list->parsed()) {
        status = commands.List(folder, json);
    }
    CloseLog();
    return status;
}
