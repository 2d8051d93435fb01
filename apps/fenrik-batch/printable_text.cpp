// The escaping of what a terminal would not print.
#include "apps/fenrik-batch/printable_text.h"

#include "model/utf8_text.h"

namespace fenrik::batch {

std::string Printable(std::string_view text) { return truss::PrintableText(text); }

}  // namespace fenrik::batch
