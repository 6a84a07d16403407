#include "platform/card_eject.h"

#include "platform/platform.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kManagerPath = "/org/freedesktop/UDisks2";
constexpr std::string_view kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr std::string_view kBlock = "org.freedesktop.UDisks2.Block";
constexpr std::string_view kDrive = "org.freedesktop.UDisks2.Drive";
constexpr const char* kBusyError = "org.freedesktop.UDisks2.Error.DeviceBusy";
// udisks2 waits for the kernel to write the card out; a slow card takes longer than D-Bus's usual 25 s.
constexpr std::uint64_t kCallTimeoutMicroseconds = 120'000'000;

struct BusUnref {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Bus = std::unique_ptr<sd_bus, BusUnref>;
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

// What udisks2 tells of one of its objects, as far as taking a card out needs it.
struct UdisksObject {
    std::vector<std::filesystem::path> mountPoints;
    std::string drive;
    bool canPowerOff = false;
};
using UdisksObjects = std::map<std::string, UdisksObject>;

// udisks2 runs on the system bus. QUILLFERN_UDISKS_BUS=session makes the
// program ask the session bus (DBUS_SESSION_BUS_ADDRESS) instead, where the
// tests run a stand-in service of their own; nothing else reads it.
Bus OpenBus(int& result)
{
    sd_bus* bus = nullptr;
    const std::optional<std::string> choice = EnvironmentVariable("QUILLFERN_UDISKS_BUS");
    result = choice && *choice == "session" ? sd_bus_open_user(&bus) : sd_bus_open_system(&bus);
    if (result < 0) {
        return nullptr;
    }
    // A card another user's session mounted needs an administrator's word, which the desktop's agent asks for.
    sd_bus_set_allow_interactive_authorization(bus, 1);
    return Bus(bus);
}

std::string ErrorText(const sd_bus_error& error, int result)
{
    if (error.message != nullptr) {
        return error.message;
    }
    return std::system_category().message(-result);
}

// Reads one property's variant into the object; properties of no interest are skipped.
int ReadProperty(sd_bus_message* reply, std::string_view interface, std::string_view name, UdisksObject& object)
{
    if (interface == kFilesystem && name == "MountPoints") {
        int r = sd_bus_message_enter_container(reply, 'v', "aay");
        r = r < 0 ? r : sd_bus_message_enter_container(reply, 'a', "ay");
        while (r >= 0 && sd_bus_message_at_end(reply, 0) == 0) {
            const void* bytes = nullptr;
            std::size_t size = 0;
            r = sd_bus_message_read_array(reply, 'y', &bytes, &size);
            // udisks2 ends each mount point with a NUL byte.
            std::string text(static_cast<const char*>(bytes), size);
            text.resize(std::strlen(text.c_str()));
            object.mountPoints.emplace_back(text);
        }
        r = r < 0 ? r : sd_bus_message_exit_container(reply);
        return r < 0 ? r : sd_bus_message_exit_container(reply);
    }
    if (interface == kBlock && name == "Drive") {
        const char* drive = nullptr;
        const int r = sd_bus_message_read(reply, "v", "o", &drive);
        object.drive = drive != nullptr ? drive : "";
        return r;
    }
    if (interface == kDrive && name == "CanPowerOff") {
        int canPowerOff = 0;
        const int r = sd_bus_message_read(reply, "v", "b", &canPowerOff);
        object.canPowerOff = canPowerOff != 0;
        return r;
    }
    return sd_bus_message_skip(reply, "v");
}

// The interfaces of one object, a{sa{sv}}.
int ReadInterfaces(sd_bus_message* reply, UdisksObject& object)
{
    int r = sd_bus_message_enter_container(reply, 'a', "{sa{sv}}");
    while (r >= 0 && (r = sd_bus_message_enter_container(reply, 'e', "sa{sv}")) > 0) {
        const char* interface = nullptr;
        r = sd_bus_message_read(reply, "s", &interface);
        r = r < 0 ? r : sd_bus_message_enter_container(reply, 'a', "{sv}");
        while (r >= 0 && (r = sd_bus_message_enter_container(reply, 'e', "sv")) > 0) {
            const char* name = nullptr;
            r = sd_bus_message_read(reply, "s", &name);
            r = r < 0 ? r : ReadProperty(reply, interface, name, object);
            r = r < 0 ? r : sd_bus_message_exit_container(reply);
        }
        r = r < 0 ? r : sd_bus_message_exit_container(reply);
        r = r < 0 ? r : sd_bus_message_exit_container(reply);
    }
    return r < 0 ? r : sd_bus_message_exit_container(reply);
}

// Every object udisks2 manages, from its object manager's one answer.
std::optional<UdisksObjects> ReadObjects(sd_bus* bus, sd_bus_error& error, int& result)
{
    sd_bus_message* raw = nullptr;
    result = sd_bus_call_method(bus, kService, kManagerPath, "org.freedesktop.DBus.ObjectManager",
                                "GetManagedObjects", &error, &raw, "");
    const Message reply(raw);
    if (result < 0) {
        return std::nullopt;
    }
    UdisksObjects objects;
    int r = sd_bus_message_enter_container(reply.get(), 'a', "{oa{sa{sv}}}");
    while (r >= 0 && (r = sd_bus_message_enter_container(reply.get(), 'e', "oa{sa{sv}}")) > 0) {
        const char* path = nullptr;
        r = sd_bus_message_read(reply.get(), "o", &path);
        r = r < 0 ? r : ReadInterfaces(reply.get(), objects[path]);
        r = r < 0 ? r : sd_bus_message_exit_container(reply.get());
    }
    result = r;
    return r < 0 ? std::nullopt : std::optional(std::move(objects));
}

std::filesystem::path Canonical(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return (error ? path : canonical).lexically_normal();
}

// The block device whose file system is mounted at the root itself: a folder
// inside a mounted volume is no card of its own to take out.
const UdisksObjects::value_type* FindMountedAt(const UdisksObjects& objects, const std::filesystem::path& root)
{
    const std::filesystem::path wanted = Canonical(root);
    for (const auto& entry : objects) {
        for (const std::filesystem::path& mountPoint : entry.second.mountPoints) {
            if (Canonical(mountPoint) == wanted) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// Calls a udisks2 method that takes only its options (none given) and answers nothing.
int CallWithoutOptions(sd_bus* bus, const std::string& path, std::string_view interface, const char* method,
                       sd_bus_error& error)
{
    sd_bus_message* call = nullptr;
    int r = sd_bus_message_new_method_call(bus, &call, kService, path.c_str(), std::string(interface).c_str(), method);
    const Message request(call);
    r = r < 0 ? r : sd_bus_message_append(call, "a{sv}", 0);
    sd_bus_message* reply = nullptr;
    r = r < 0 ? r : sd_bus_call(bus, call, kCallTimeoutMicroseconds, &error, &reply);
    sd_bus_message_unref(reply);
    return r;
}

class UdisksEjector final : public CardEjector {
public:
    EjectResult Eject(const std::filesystem::path& root) override
    {
        int result = 0;
        const Bus bus = OpenBus(result);
        if (!bus) {
            // No bus, no udisks2: nothing here can power the reader off.
            return {EjectStatus::NotRemovable, std::system_category().message(-result)};
        }
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const std::optional<UdisksObjects> objects = ReadObjects(bus.get(), error, result);
        if (!objects) {
            const std::string text = ErrorText(error, result);
            sd_bus_error_free(&error);
            return {EjectStatus::NotRemovable, text};
        }
        const UdisksObjects::value_type* block = FindMountedAt(*objects, root);
        if (block == nullptr) {
            return {EjectStatus::NotRemovable, {}};
        }
        result = CallWithoutOptions(bus.get(), block->first, kFilesystem, "Unmount", error);
        if (result < 0) {
            const EjectStatus status = sd_bus_error_has_name(&error, kBusyError) ? EjectStatus::Busy : EjectStatus::Failed;
            EjectResult refused{status, ErrorText(error, result)};
            sd_bus_error_free(&error);
            return refused;
        }
        const auto drive = objects->find(block->second.drive);
        if (drive == objects->end() || !drive->second.canPowerOff) {
            return {EjectStatus::Ejected, {}};
        }
        // Unmounted, the card is safe to pull even when the reader stays powered.
        result = CallWithoutOptions(bus.get(), drive->first, kDrive, "PowerOff", error);
        EjectResult ejected{EjectStatus::Ejected, result < 0 ? ErrorText(error, result) : std::string()};
        sd_bus_error_free(&error);
        return ejected;
    }
};

} // namespace

std::unique_ptr<CardEjector> SystemCardEjector()
{
    return std::make_unique<UdisksEjector>();
}

bool SyncVolume(const std::filesystem::path& path)
{
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    const bool synced = ::syncfs(folder) == 0;
    ::close(folder);
    return synced;
}

} // namespace platform
