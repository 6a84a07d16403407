/*
 * Has a test that runs as root repeated by a child process under user id 65534, using setpriv and
 * this same executable.
 */
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kUnprivilegedRun = "QUILLFERN_UNPRIVILEGED_RUN";

} // namespace

Privileges RunUnprivileged()
{
    if (::geteuid() != 0) {
        return Privileges::Unprivileged;
    }
    // The variable marks the child. If it is still root, it stops here instead of starting yet
    // another child.
    if (std::getenv(kUnprivilegedRun) != nullptr || std::system("command -v setpriv > /dev/null 2>&1") != 0) {
        return Privileges::CannotDrop;
    }
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test.test_suite_name()) + "." + test.name();
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = std::string("setpriv --reuid=65534 --regid=65534 --clear-groups env ")
                              + kUnprivilegedRun + "=1 '" + self.string() + "' --gtest_filter=" + filter
                              + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A failed child is recorded as a failure of the current test in this process, and the return
    // value is RanAsNobody either way.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run as nobody failed; run " << self << " --gtest_filter=" << filter << " as a normal user";
    return Privileges::RanAsNobody;
}
