#pragma once

#include <map>
#include <string>
#include <string_view>

// Whether an MGR file of the folder (index 0 to 99) could be a data file: its
// name is one the extension table gives an item (0 to 9999), so writing it
// would overwrite the item's file, or the data-file lookup *NNNN.* takes it for
// an item, so exporting or deleting that item would act on it. Names are told
// apart as FAT and Windows tell them apart: ASCII letters in either case, '\'
// and '/' alike, trailing dots and blanks of each name dropped. A refused
// pattern names no file, so it overlaps nothing.
bool MgrNamesOverlapDataNames(std::string_view mgrPattern, const std::map<std::string, std::string>& extensionTable);
