// Names as messages show them: a file name may hold any byte but '/' and
// NUL, and a terminal would act on the control bytes among them.
#pragma once

#include <string>
#include <string_view>

namespace fenrik::batch {

// text with every byte that is not printable written as \xNN: the control
// characters (C0, DEL and C1) and the bytes that are not part of a valid
// UTF-8 character. Everything else, UTF-8 letters included, stays.
std::string Printable(std::string_view text);

}  // namespace fenrik::batch
