#pragma once

#include "cli/card_view.h"
#include "core/single_instance_lock.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What every command that opens a card is told, as given (UTF-8).
struct CardOptions {
    std::string model;
    std::string card;
    std::string ini;
};

// The bytes add replaces in each file before it is copied, as given (UTF-8).
struct RewriteOptions {
    std::string find;
    std::string replacement;
    bool backup = false;
};

enum class MoveDirection { Up, Down };

// The commands of quillfern-cli. Each runs the window's own command on the
// card, with the rows ticked and the dialogs answered as its arguments say,
// and returns the program's exit status; results go to out, what went wrong
// and the log's lines to err. FOLDER arguments are as CardView::FindFolder
// takes them, in UTF-8.
class CardCommands {
public:
    // progressOut: where long copies show their progress; none, to show none.
    CardCommands(const CardOptions& options, std::ostream& out, std::ostream& err, std::ostream* progressOut);
    ~CardCommands();
    CardCommands(const CardCommands&) = delete;
    CardCommands& operator=(const CardCommands&) = delete;

    int Models();
    int Cards();
    int Folders();
    int List(const std::string& folder, bool json);

    int Add(const std::string& folder, const std::vector<std::string>& paths,
            const std::optional<RewriteOptions>& rewrite);
    int Rename(const std::string& folder, int number, const std::string& name);
    int Remove(const std::string& folder, const std::vector<int>& numbers);
    int Init(const std::string& folder);
    // No numbers: every item of the folder.
    int Export(const std::string& folder, const std::string& targetFolder, const std::vector<int>& numbers);
    int Shuffle(const std::string& folder);
    // Up and down in the order the phone shows the items: by date.
    int Move(const std::string& folder, int number, MoveDirection direction);
    int MakeUserFolder(const std::string& name);
    // Reports what is wrong on the card; with repair, mends it and reports what is left.
    int Check(bool repair, bool json);

private:
    // An argument or a card that stops the command, with the status it ends with.
    struct Stop {
        int status;
        std::string reason;
    };
    // Readies the list and the answers for a command; a Stop when the
    // arguments do not fit the folder.
    using Preparation = std::function<std::optional<Stop>()>;
    // Runs the command; false when it failed in a way the window tells only in the log.
    using Command = std::function<bool(AppState&)>;

    std::optional<Stop> OpenCard();
    std::optional<Stop> OpenFolder(const std::string& folder);
    // Runs a command that changes the card: while no other copy of Quillfern
    // holds the program folder, on the folder, then commits the list as the
    // window does when the user leaves the folder.
    int Change(const std::string& folder, const Preparation& prepare, const Command& command);
    // The window and the command line never write one card at once: a
    // command that changes the card first takes the program folder's lock,
    // and holds it until the program ends.
    std::optional<Stop> LockProgramFolder();
    // Ticks the rows of the items; a Stop naming a number the folder lacks.
    std::optional<Stop> CheckItems(const std::string& folder, const std::vector<int>& numbers);
    int Fail(const Stop& stop);

    const CardOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::size_t m_logLines = 0;
    CardView m_view;
    std::optional<SingleInstanceLock> m_lock;
};
