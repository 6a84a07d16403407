#include "unprivileged_run.h"

// Windows keeps a read-only file from every user, administrators included,
// so the test goes on in this process.
Privileges RunUnprivileged()
{
    return Privileges::Unprivileged;
}
