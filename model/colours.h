// The colours of the windows, the status line and the result pictures, as
// the windows write them: &H00BBGGRR (blue, green, red bytes).
#pragma once

#include <cstdint>

namespace truss {

using Colour = std::uint32_t;

inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kRed = 0x000000FF;
inline constexpr Colour kGreen = 0x00008000;
inline constexpr Colour kBlue = 0x00FF0000;
inline constexpr Colour kYellow = 0x0000FFFF;
inline constexpr Colour kMagenta = 0x00FF00FF;
// The start-up greeting on the status line.
inline constexpr Colour kGreetingBlue = 0x00C00000;

}  // namespace truss
