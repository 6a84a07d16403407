/*
 * Starts a private bus daemon, then a Python service on it, each as a ChildProgram. The order
 * matters: the bus prints its address to its output file, the address goes into the environment,
 * and the service inherits it from there. The service shows that it is up by creating a file, and
 * Calls reads back the file whose path it was given for its calls.
 */
#include "mock_udisks.h"

#include "temp_dir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A session bus that listens in the scratch folder alone and lets its clients call anything.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@DIR@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Waits, a bounded while, for what a starting child makes; false when it never came.
bool WaitFor(const std::function<bool()>& arrived, ChildProgram& child)
{
    // 400 tries with 50 ms between them wait about 20 seconds at most.
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (arrived()) {
            return true;
        }
        if (!child.Running()) {
            // One last look, as the child may have made the thing between the check above and its
            // end.
            return arrived();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string FirstLine(const fs::path& file)
{
    const std::string text = ReadFileBytes(file);
    const std::size_t end = text.find('\n');
    // A line counts only once its newline is there, so a half-written address is not taken for a
    // whole one.
    return end == std::string::npos ? std::string() : text.substr(0, end);
}

} // namespace

MockUdisks::MockUdisks(const fs::path& scratch, const fs::path& mountPoint, const std::string& behaviour)
    : m_calls(scratch / "udisks-calls.txt")
{
    // Separate folders, because ChildProgram gives its output files the same names for each child.
    const fs::path busDir = scratch / "bus";
    const fs::path serviceDir = scratch / "service";
    fs::create_directories(busDir);
    fs::create_directories(serviceDir);
    std::string config = kBusConfig;
    // 5 is the length of the marker @DIR@. A scratch folder /tmp/x gives unix:dir=/tmp/x/bus.
    config.replace(config.find("@DIR@"), 5, busDir.string());
    const fs::path configFile = busDir / "bus.conf";
    std::ofstream(configFile) << config;

    // --nofork keeps the daemon as the direct child, so the pid held is the one to end.
    // --print-address=1 writes the address to standard output, which lands in child-out.txt.
    m_bus = std::make_unique<ChildProgram>(
        "/usr/bin/dbus-daemon", std::vector<std::string>{"--config-file=" + configFile.string(), "--nofork", "--print-address=1"},
        busDir);
    const fs::path addressFile = busDir / "child-out.txt";
    // Returning here leaves m_ready false and the environment untouched.
    if (!WaitFor([&] { return !FirstLine(addressFile).empty(); }, *m_bus)) {
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", FirstLine(addressFile).c_str(), 1);
    ::setenv("QUILLFERN_UDISKS_BUS", "session", 1);

    const fs::path ready = serviceDir / "ready";
    m_service = std::make_unique<ChildProgram>(
        "/usr/bin/python3",
        std::vector<std::string>{QUILLFERN_MOCK_UDISKS, mountPoint.string(), behaviour, m_calls.string(), ready.string()},
        serviceDir);
    // The file may outlast a service that has since ended, so the process is checked too.
    m_ready = WaitFor([&] { return fs::exists(ready); }, *m_service) && m_service->Running();
}

MockUdisks::~MockUdisks()
{
    // The service goes before the bus it is connected to. Resetting a pointer that was never
    // filled does nothing.
    m_service.reset();
    m_bus.reset();
    ::unsetenv("QUILLFERN_UDISKS_BUS");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

std::vector<std::string> MockUdisks::Calls() const
{
    std::vector<std::string> calls;
    std::istringstream lines(ReadFileBytes(m_calls));
    for (std::string line; std::getline(lines, line);) {
        calls.push_back(line);
    }
    return calls;
}
