// The end of an exhaustive switch.
#pragma once

#include <cstdlib>

namespace truss {

// Follows a switch in which every enumerator returns: -Wswitch names one that
// a new enumerator leaves out, and a value outside the enumeration (a cast)
// ends the program here instead of going on with a guess.
[[noreturn]] inline void Unreachable() { std::abort(); }

}  // namespace truss
