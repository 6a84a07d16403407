/*
 * Builds the tree text of a user folder and takes its name and number back out.
 */
#include "ops/user_folder_node.h"

#include <boost/format.hpp>

std::string UserFolderNodeText(const std::string& name, int itemNumber, const std::string& date)
{
    return boost::str(boost::format("%1%|%2%|%3%") % name % itemNumber % date);
}

std::optional<UserFolderNode> SplitUserFolderNodeText(const std::string& text)
{
    // Number and date are ASCII, so the last two '|' are always separators.
    const std::size_t dateBar = text.rfind('|');
    // A bar at position 0 would make dateBar - 1 wrap round and the second search find the same
    // bar again.
    if (dateBar == std::string::npos || dateBar == 0) {
        return std::nullopt;
    }
    const std::size_t numberBar = text.rfind('|', dateBar - 1);
    if (numberBar == std::string::npos) {
        return std::nullopt;
    }
    // "A|B|12|D" gives "A|B" and "12"; the date is dropped.
    return UserFolderNode{text.substr(0, numberBar), text.substr(numberBar + 1, dateBar - numberBar - 1)};
}
