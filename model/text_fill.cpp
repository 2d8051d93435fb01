#include "model/text_fill.h"

namespace truss {

std::string FillPlaceholders(std::string_view text, std::span<const std::string> values) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9') {
      const std::size_t k = static_cast<std::size_t>(text[at + 1] - '1');
      if (k < values.size()) {
        filled += values[k];
        ++at;
        continue;
      }
    }
    filled += text[at];
  }
  return filled;
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string> values) {
  return FillPlaceholders(text, std::span<const std::string>(values.begin(), values.size()));
}

}  // namespace truss
