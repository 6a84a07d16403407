#pragma once

// Root ignores file modes, so as root a test of something write-protected
// runs itself again as nobody (through setpriv) and takes that run's verdict.
// On Windows the test runs on where read-only files are refused.
enum class Privileges {
    Unprivileged,  // this process is no root: go on with the test
    RanAsNobody,   // the run as nobody has been checked: return
    CannotDrop,    // file modes do not hold here, and no way to run as nobody: skip
};

// Call first in the test body; it reruns the current test only.
Privileges RunUnprivileged();

// Opens a test that needs file modes to hold: as root, the test runs again
// as nobody and this run returns with that run's verdict, or skips when it
// cannot drop its privileges.
#define RUN_UNPRIVILEGED_OR_SKIP()                                                                        \
    switch (RunUnprivileged()) {                                                                          \
    case Privileges::RanAsNobody:                                                                         \
        return;                                                                                           \
    case Privileges::CannotDrop:                                                                          \
        GTEST_SKIP() << "file modes do not hold for this process (root, or Wine run by root)";            \
    case Privileges::Unprivileged:                                                                        \
        break;                                                                                            \
    }
