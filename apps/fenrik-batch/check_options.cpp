#include "apps/fenrik-batch/check_options.h"

namespace fenrik::batch {
namespace {

struct CheckOptionName {
  std::string_view name;
  std::string_view value;
  bool repeatable = false;
};
constexpr CheckOptionName kCheckOptions[] = {
    {"--strength", "F"},
    {"--rule", "R"},
    {"--safety", "NU"},
    {"--gamma-m0", "G0"},
    {"--gamma-m1", "G1"},
    {"--term", "long|short"},
    {"--k", "K"},
    {"--group", "LIST[:K[:LOUT]]", true},
    {"--max-slenderness", "LAMBDA"},
    {"--max-slenderness-tension", "LAMBDA"},
};

}  // namespace

std::vector<Option> CheckOptionTable(bool strengthRequired) {
  std::vector<Option> options;
  for (std::size_t k = 0; k < std::size(kCheckOptions); ++k) {
    Option option{.name = kCheckOptions[k].name,
                  .value = kCheckOptions[k].value,
                  .repeatable = kCheckOptions[k].repeatable};
    if (k <= 1) option.required = strengthRequired;
    if (!strengthRequired && k > 0) option.within = kCheckOptions[0].name;
    options.push_back(option);
  }
  return options;
}

bool ReadCheckOptions(const ParsedLine& line, CheckOptions& options, std::string& error) {
  for (const CheckOptionName& option : kCheckOptions) {
    for (const std::string& value : line.Values(option.name)) {
      const std::vector<std::string> pair{std::string(option.name), value};
      std::size_t at = 0;
      if (TakeCheckOption(pair, at, options, error) == OptionTaken::kWrong) return false;
    }
  }
  return true;
}

}  // namespace fenrik::batch
