#include "platform/card_eject.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

#include <cfgmgr32.h>
#include <setupapi.h>
#include <winioctl.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

// Only real Windows confirms what follows: Wine has no Plug and Play manager to eject through.
namespace platform {
namespace {

// The storage device number of a volume or disk opened by its device path;
// no access right is needed to ask it.
std::optional<STORAGE_DEVICE_NUMBER> DeviceNumberOf(const std::wstring& devicePath)
{
    const HANDLE device = ::CreateFileW(devicePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    STORAGE_DEVICE_NUMBER number{};
    DWORD returned = 0;
    const bool answered = ::DeviceIoControl(device, IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number,
                                            sizeof number, &returned, nullptr) != FALSE;
    ::CloseHandle(device);
    return answered ? std::optional(number) : std::nullopt;
}

// The device instance of the disk that holds the volume of that number.
std::optional<DEVINST> DiskInstanceOf(const STORAGE_DEVICE_NUMBER& volume)
{
    GUID diskInterface = GUID_DEVINTERFACE_DISK;
    const HDEVINFO disks = ::SetupDiGetClassDevsW(&diskInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (disks == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<DEVINST> found;
    SP_DEVICE_INTERFACE_DATA entry{sizeof entry, {}, 0, 0};
    for (DWORD index = 0; !found && ::SetupDiEnumDeviceInterfaces(disks, nullptr, &diskInterface, index, &entry); ++index) {
        DWORD size = 0;
        ::SetupDiGetDeviceInterfaceDetailW(disks, &entry, nullptr, 0, &size, nullptr);
        std::vector<std::byte> buffer(size);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
        detail->cbSize = sizeof *detail;
        SP_DEVINFO_DATA device{sizeof device, {}, 0, 0};
        if (size == 0 || !::SetupDiGetDeviceInterfaceDetailW(disks, &entry, detail, size, nullptr, &device)) {
            continue;
        }
        const std::optional<STORAGE_DEVICE_NUMBER> disk = DeviceNumberOf(detail->DevicePath);
        if (disk && disk->DeviceType == volume.DeviceType && disk->DeviceNumber == volume.DeviceNumber) {
            found = device.DevInst;
        }
    }
    ::SetupDiDestroyDeviceInfoList(disks);
    return found;
}

bool IsRemovable(DEVINST node)
{
    ULONG capabilities = 0;
    ULONG size = sizeof capabilities;
    return ::CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_CAPABILITIES, nullptr, &capabilities, &size, 0) == CR_SUCCESS
        && (capabilities & CM_DEVCAP_REMOVABLE) != 0;
}

// The disk itself, or the first device above it that can be taken out (the card reader).
std::optional<DEVINST> RemovableAncestor(DEVINST node)
{
    while (!IsRemovable(node)) {
        DEVINST parent = 0;
        if (::CM_Get_Parent(&parent, node, 0) != CR_SUCCESS) {
            return std::nullopt;
        }
        node = parent;
    }
    return node;
}

// What the system named as the reason it refused, in its own terms.
std::string VetoText(PNP_VETO_TYPE veto, const wchar_t* vetoName)
{
    static constexpr std::array<const char*, 14> kVetoNames = {
        "PNP_VetoTypeUnknown",     "PNP_VetoLegacyDevice",        "PNP_VetoPendingClose",
        "PNP_VetoWindowsApp",      "PNP_VetoWindowsService",      "PNP_VetoOutstandingOpen",
        "PNP_VetoDevice",          "PNP_VetoDriver",              "PNP_VetoIllegalDeviceRequest",
        "PNP_VetoInsufficientPower", "PNP_VetoNonDisableable",    "PNP_VetoLegacyDriver",
        "PNP_VetoInsufficientRights", "PNP_VetoAlreadyRemoved",
    };
    const auto index = static_cast<std::size_t>(veto);
    std::string text = index < kVetoNames.size() ? kVetoNames[index] : "PNP_Veto " + std::to_string(index);
    if (vetoName[0] != L'\0') {
        text += ": " + WideToUtf8(vetoName);
    }
    return text;
}

class PnpEjector final : public CardEjector {
public:
    EjectResult Eject(const std::filesystem::path& root) override
    {
        const std::wstring& text = root.native();
        // Only a whole drive ("E:\") is a device; a folder given as a card is a folder.
        if (text.size() != 3 || text[1] != L':' || text[2] != L'\\') {
            return {EjectStatus::NotRemovable, {}};
        }
        const std::optional<STORAGE_DEVICE_NUMBER> volume = DeviceNumberOf(std::wstring{L'\\', L'\\', L'.', L'\\', text[0], L':'});
        const std::optional<DEVINST> disk = volume ? DiskInstanceOf(*volume) : std::nullopt;
        const std::optional<DEVINST> device = disk ? RemovableAncestor(*disk) : std::nullopt;
        if (!device) {
            return {EjectStatus::NotRemovable, {}};
        }
        PNP_VETO_TYPE veto = PNP_VetoTypeUnknown;
        std::array<wchar_t, MAX_PATH> vetoName{};
        const CONFIGRET result = ::CM_Request_Device_EjectW(*device, &veto, vetoName.data(), static_cast<ULONG>(vetoName.size()), 0);
        if (result == CR_SUCCESS && veto == PNP_VetoTypeUnknown) {
            return {EjectStatus::Ejected, {}};
        }
        if (veto == PNP_VetoOutstandingOpen || veto == PNP_VetoPendingClose || veto == PNP_VetoWindowsApp
            || veto == PNP_VetoWindowsService) {
            return {EjectStatus::Busy, VetoText(veto, vetoName.data())};
        }
        if (veto == PNP_VetoNonDisableable || veto == PNP_VetoLegacyDevice) {
            return {EjectStatus::NotRemovable, VetoText(veto, vetoName.data())};
        }
        const std::string reason = veto != PNP_VetoTypeUnknown ? VetoText(veto, vetoName.data())
                                                                : "CONFIGRET " + std::to_string(result);
        return {EjectStatus::Failed, reason};
    }
};

} // namespace

std::unique_ptr<CardEjector> SystemCardEjector()
{
    return std::make_unique<PnpEjector>();
}

// The eject request itself makes the file system write the volume out and
// dismount it before the device goes; flushing a volume by hand would need
// an administrator.
bool SyncVolume(const std::filesystem::path&)
{
    return true;
}

} // namespace platform
