#pragma once

#include <optional>
#include <string>

// The tree text of a user folder: name, item number and date joined by '|'.
std::string UserFolderNodeText(const std::string& name, int itemNumber, const std::string& date);

struct UserFolderNode {
    std::string name;
    std::string numberText;
};

// Splits a user folder's tree text from its right end, so a name holding
// '|' (or a double-byte character whose second byte is '|', as in "ポ") stays
// whole. Nothing when the text has no two '|'.
std::optional<UserFolderNode> SplitUserFolderNodeText(const std::string& text);
