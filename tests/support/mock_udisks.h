#pragma once

#ifndef _WIN32

#include "child_program.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A private D-Bus session bus of the test's own with a stand-in for udisks2
// on it (mock_udisks.py): a card reader whose file system is mounted at the
// mount point. While it lives, this process and the programs it starts ask
// it instead of the system's udisks2 (DBUS_SESSION_BUS_ADDRESS and
// QUILLFERN_UDISKS_BUS are set); both are ended, by their ids, when it goes.
class MockUdisks {
public:
    // behaviour: "eject", "busy" or "no-power-off", as mock_udisks.py takes it.
    MockUdisks(const std::filesystem::path& scratch, const std::filesystem::path& mountPoint,
               const std::string& behaviour);
    ~MockUdisks();
    MockUdisks(const MockUdisks&) = delete;
    MockUdisks& operator=(const MockUdisks&) = delete;

    // Whether the bus and the service came up.
    bool Ready() const { return m_ready; }
    // The calls the service was asked for, in order: "Unmount <object path>", "PowerOff <object path>".
    std::vector<std::string> Calls() const;

    static constexpr const char* kCardBlock = "/org/freedesktop/UDisks2/block_devices/sdz1";
    static constexpr const char* kCardDrive = "/org/freedesktop/UDisks2/drives/Quillfern_Card_Reader";

private:
    std::filesystem::path m_calls;
    std::unique_ptr<ChildProgram> m_bus;
    std::unique_ptr<ChildProgram> m_service;
    bool m_ready = false;
};

#endif
