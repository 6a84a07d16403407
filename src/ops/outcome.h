#pragma once

#include "platform/platform.h"

#include <string>
#include <vector>

// What became of one thing a command was asked to act on.
enum class ItemStatus { Done, Failed, Skipped };

struct ItemResult {
    // The item's display name, or the PC file's path (CP932).
    std::string subject;
    ItemStatus status = ItemStatus::Done;
    // Why it failed or was skipped; empty when done.
    std::string reason;
    // Named in one of the outcome's messages already.
    bool listedInMessage = false;
    // What stood where the item's file was to be, when that is why it
    // failed (a link, a folder, a FIFO, a device); File for any other reason.
    platform::EntryKind refusedAs = platform::EntryKind::File;
};

// What a command did: per item, the messages the user is to see once it has
// ended (CP932, in order), and whether it refused to act at all. The window
// shows the messages; the command line prints them and exits by Failed().
struct Outcome {
    std::vector<ItemResult> items;
    std::vector<std::string> messages;
    bool refused = false;
    // What the command took from the card is in the trash: "元に戻す" puts it back.
    bool undoable = false;

    void Done(std::string subject) { items.push_back({std::move(subject), ItemStatus::Done, {}}); }
    // A message that tells of no failure.
    void Tell(std::string text) { messages.push_back(std::move(text)); }
    // The command did not do what it was asked, for the reason the text gives.
    void Refuse(std::string text)
    {
        refused = true;
        messages.push_back(std::move(text));
    }
    void Merge(Outcome other);
    // Refused, or something asked for was not done.
    bool Failed() const;
};
