#pragma once

#include "cli/card_view.h"
#include "cli/outcome_report.h"
#include "core/single_instance_lock.h"
#include "ops/display_order.h"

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
struct RewriteArguments {
    std::string find;
    std::string replacement;
    bool backup = false;
};

// What add does besides copying, as its options say.
struct AddArguments {
    std::optional<RewriteArguments> rewrite;
    // Pictures fitted where the model gives the phone's limits.
    bool fit = true;
    bool allowDuplicates = false;
};

// The commands of quillfern-cli. Each runs the window's own command on the
// card, with the items and the answers its arguments give, and returns the
// program's exit status; results go to out, what went wrong and the log's
// lines to err. FOLDER arguments are as CardView::FindFolder takes them, in UTF-8.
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
    // Writes the item's thumbnail (made through the user's thumbnail cache) as
    // a PNG to outFile and prints its size, the picture's and the data file's
    // name; status 1 when the item gets a placeholder instead.
    int Thumbnail(const std::string& folder, int number, const std::string& outFile, bool large);

    int Add(const std::string& folder, const std::vector<std::string>& paths, const AddArguments& arguments);
    int Rename(const std::string& folder, int number, const std::string& name);
    int Remove(const std::string& folder, const std::vector<int>& numbers);
    int Init(const std::string& folder);
    // No numbers: every item of the folder.
    int Export(const std::string& folder, const std::string& targetFolder, const std::vector<int>& numbers);
    int Shuffle(const std::string& folder);
    // Up and down in the order the phone shows the items: by date.
    int Move(const std::string& folder, int number, MoveDirection direction);
    int MakeUserFolder(const std::string& name);
    // The entries of the card's trash, oldest first.
    int Trash(bool json);
    // Puts the card's last removal or rename back, or the trash entry with the id.
    int Undo(std::optional<unsigned long> id);
    // Reports what is wrong on the card; with repair, mends it and reports what is left.
    int Check(bool repair, bool json);
    // Writes out what waits for the card, then has the system unmount it and power off its reader.
    int Eject();
    // Prints the window's log.txt, where the program's files are kept, in UTF-8.
    int Log();

private:
    // An argument or a card that stops the command, with the status it ends with.
    struct Stop {
        int status;
        std::string reason;
    };
    // Readies the items and the answers for a command; a Stop when the
    // arguments do not fit the folder.
    using Preparation = std::function<std::optional<Stop>()>;
    static std::optional<Stop> NothingToPrepare() { return std::nullopt; }
    using Command = std::function<Outcome(AppState&, Interaction&)>;

    std::optional<Stop> OpenCard(CardClaim::Purpose purpose);
    std::optional<Stop> OpenFolder(const std::string& folder, CardClaim::Purpose purpose);
    // Runs a command that changes the card: while no other copy of Quillfern
    // holds the program folder, on the folder of a card no other copy writes
    // to (one that only reads the card, as export, leaves it to others),
    // then commits the items as the window does when the user leaves the
    // folder. Done only when the command did all it was asked, the items
    // reached the card and no dialog was left unanswered.
    int Change(const std::string& folder, const Preparation& prepare, const Command& command,
               const ItemWording& wording = PlainItemWording,
               CardClaim::Purpose purpose = CardClaim::Purpose::Writing);
    // The writing part of Change, once the card and its folder are open: the
    // command, then the commit of the items of the folder shown (named so in a failure).
    int RunOnCard(const std::string& folder, const Command& command, const ItemWording& wording);
    // The window and the command line never write one card at once: a
    // command that changes the card first takes the program folder's lock,
    // and holds it until the program ends.
    std::optional<Stop> LockProgramFolder();
    // Checks the items, in the folder's order as a user ticks them in the
    // list; a Stop naming a number the folder lacks.
    std::optional<Stop> CheckItems(const std::string& folder, const std::vector<int>& numbers);
    // The name dialog says when the phone keeps fewer bytes of a name than were typed; so does the command line.
    void NoteNameCut(const std::string& name);
    int Fail(const Stop& stop);

    const CardOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    CardView m_view;
    std::optional<SingleInstanceLock> m_lock;
};
