#pragma once
// The lock keys' indicators of the X display the program runs on (kept apart: the X headers'
// macros must not meet the rest of the program).
#include "core/platform.h"

// Both off without an X display (another platform, or a display that has no such indicator).
KeyLocks ReadX11KeyLocks();
