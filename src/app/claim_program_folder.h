#pragma once

#include "core/single_instance_lock.h"

// Takes the program folder for this copy. False, once the user has been told,
// when another copy holds it; the caller then ends without touching the folder.
bool ClaimProgramFolder(SingleInstanceLock& lock);
