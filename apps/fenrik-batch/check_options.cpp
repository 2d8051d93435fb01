#include "apps/fenrik-batch/check_options.h"

namespace fenrik::batch {
namespace {

constexpr std::string_view kCheckOptionNames[] = {"--strength", "--rule", "--safety", "--k",
                                                  "--max-slenderness"};
constexpr std::string_view kCheckOptionValues[] = {"F", "R", "NU", "K", "LAMBDA"};

}  // namespace

std::vector<Option> CheckOptionTable(bool strengthRequired) {
  std::vector<Option> options;
  for (std::size_t k = 0; k < std::size(kCheckOptionNames); ++k) {
    Option option{.name = kCheckOptionNames[k], .value = kCheckOptionValues[k]};
    if (k == 0)
      option.required = strengthRequired;
    else if (!strengthRequired)
      option.within = kCheckOptionNames[0];
    options.push_back(option);
  }
  return options;
}

bool ReadCheckOptions(const ParsedLine& line, CheckOptions& options, std::string& error) {
  for (const std::string_view name : kCheckOptionNames) {
    const std::string* value = line.Value(name);
    if (!value) continue;
    const std::vector<std::string> pair{std::string(name), *value};
    std::size_t at = 0;
    if (TakeCheckOption(pair, at, options, error) == OptionTaken::kWrong) return false;
  }
  return true;
}

}  // namespace fenrik::batch
