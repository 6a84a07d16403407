#pragma once

#include <filesystem>
#include <memory>
#include <string>

// Taking a card out safely: the system lets go of the volume and powers off
// the reader, so the card can be pulled without losing what was written.
// Linux asks udisks2 over D-Bus; Windows asks the Plug and Play manager.
namespace platform {

enum class EjectStatus {
    // The volume is unmounted (and the reader powered off where it can be):
    // the card may be pulled.
    Ejected,
    // The system refused, as something still has the volume open.
    Busy,
    // No removable device the system manages stands behind the root: a
    // folder, a fixed disk, or none the system can power off.
    NotRemovable,
    // The system tried and failed; the volume may still be in use.
    Failed,
};

struct EjectResult {
    EjectStatus status = EjectStatus::Failed;
    // The system's own words (UTF-8) for a refusal or a failure; after
    // Ejected, why the reader could not be powered off, when it could not.
    std::string detail;
};

// Tests put a fake in the system's place; the program uses SystemCardEjector.
class CardEjector {
public:
    virtual ~CardEjector() = default;
    // Takes out the card whose volume is mounted at the root. Blocks while
    // the system works, so it runs on the command worker.
    virtual EjectResult Eject(const std::filesystem::path& root) = 0;
};

std::unique_ptr<CardEjector> SystemCardEjector();

// Puts every write still cached for the volume holding the path on the
// device, before it is taken out. A failure leaves its code for LastErrorCode.
bool SyncVolume(const std::filesystem::path& path);

} // namespace platform
