#include "core/entry_refusal.h"

#include "core/activity_log.h"
#include "core/system_texts.h"

std::string RefusalReason(platform::EntryKind kind)
{
    switch (kind) {
    case platform::EntryKind::Missing:
    case platform::EntryKind::File:
        return {};
    case platform::EntryKind::Link:
        return Text(SystemText::RefusedLink);
    case platform::EntryKind::Folder:
        return Text(SystemText::RefusedFolder);
    case platform::EntryKind::Fifo:
        return Text(SystemText::RefusedFifo);
    case platform::EntryKind::Device:
        return Text(SystemText::RefusedDevice);
    case platform::EntryKind::Other:
        break;
    }
    return Text(SystemText::RefusedSpecialFile);
}

std::string OpenFailureReason(const std::filesystem::path& path, platform::Links links, int errorCode)
{
    const std::string refusal = RefusalReason(platform::EntryKindOf(path, links));
    return refusal.empty() ? SystemErrorReason(errorCode) : refusal;
}
