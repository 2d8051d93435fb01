#include "apps/fenrik-batch/command_line.h"

#include <algorithm>
#include <cassert>

#include "apps/fenrik-batch/printable_text.h"
#include "model/unreachable.h"

namespace fenrik::batch {
namespace {

const Option* OptionNamed(const Command& command, std::string_view name) {
  for (const Option& option : command.options)
    if (option.name == name) return &option;
  return nullptr;
}

// The synopsis's words: each option alone, those shown within another inside
// its brackets, and the operands as the table writes them.
std::vector<std::string> SynopsisWords(const Command& command) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < command.operands.size();) {
    const std::size_t blank = std::min(command.operands.find(' ', at), command.operands.size());
    words.emplace_back(command.operands.substr(at, blank - at));
    at = blank + 1;
  }
  const auto word = [](const Option& option) {
    std::string text(option.name);
    if (!option.value.empty()) text += " " + std::string(option.value);
    return text;
  };
  for (const Option& option : command.options) {
    if (!option.within.empty()) continue;
    std::vector<const Option*> inner;
    for (const Option& other : command.options)
      if (other.within == option.name) inner.push_back(&other);
    std::string text = word(option);
    if (!option.required) text = "[" + text + (inner.empty() ? "]" : "");
    if (option.repeatable) text += "...";
    words.push_back(text);
    for (const Option* other : inner) words.push_back("[" + word(*other) + "]");
    if (!inner.empty() && !option.required) words.back() += "]";
  }
  return words;
}

}  // namespace

bool ParsedLine::Has(std::string_view option) const { return Value(option) != nullptr; }

const std::string* ParsedLine::Value(std::string_view option) const {
  assert(OptionNamed(*command_, option) != nullptr);
  for (const auto& [name, value] : given_)
    if (name == option) return &value;
  return nullptr;
}

std::vector<std::string> ParsedLine::Values(std::string_view option) const {
  assert(OptionNamed(*command_, option) != nullptr);
  std::vector<std::string> values;
  for (const auto& [name, value] : given_)
    if (name == option) values.push_back(value);
  return values;
}

ParseOutcome ParseCommandLine(const Command& command, std::span<const std::string> args) {
  std::vector<std::string> operands;
  std::vector<std::pair<std::string_view, std::string>> given;
  const auto fault = [](UsageFault::Kind kind, const std::string& argument) {
    return ParseOutcome{{kind, argument, {}}, {}};
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Option* option = OptionNamed(command, args[i]);
    if (!option) {
      if (args[i].starts_with("--")) return fault(UsageFault::Kind::kUnknownOption, args[i]);
      operands.push_back(args[i]);
      continue;
    }
    // Each option once unless it is a list: a second one is a slip, not a
    // change of mind.
    const bool twice = std::any_of(given.begin(), given.end(),
                                   [&](const auto& g) { return g.first == option->name; });
    if (twice && !option->repeatable) return fault(UsageFault::Kind::kGivenTwice, args[i]);
    if (option->value.empty()) {
      given.emplace_back(option->name, std::string());
      continue;
    }
    if (i + 1 == args.size()) return fault(UsageFault::Kind::kMissingValue, args[i]);
    given.emplace_back(option->name, args[++i]);
  }
  if (operands.size() > command.mostOperands)
    return fault(UsageFault::Kind::kTooMany, operands[command.mostOperands]);
  bool missing = operands.size() < command.leastOperands;
  for (const Option& option : command.options)
    if (option.required && std::none_of(given.begin(), given.end(),
                                        [&](const auto& g) { return g.first == option.name; }))
      missing = true;
  if (missing) return fault(UsageFault::Kind::kMissing, {});
  return {{}, ParsedLine(command, args, std::move(operands), std::move(given))};
}

std::string UsageFaultText(const Command& command, const UsageFault& fault) {
  const std::string see = "; see fenrik-batch --help";
  const std::string name(command.name);
  switch (fault.kind) {
    case UsageFault::Kind::kNone:
      return {};
    case UsageFault::Kind::kUnknownOption:
      return name + " takes no option " + Printable(fault.argument) + see;
    case UsageFault::Kind::kGivenTwice:
      return Printable(fault.argument) + " is given twice";
    case UsageFault::Kind::kMissingValue:
      return Printable(fault.argument) + " needs a value" + see;
    case UsageFault::Kind::kMissing:
    case UsageFault::Kind::kTooMany:
      return name + " needs " + std::string(command.needs) + see;
    case UsageFault::Kind::kValue:
      return fault.reason;
  }
  truss::Unreachable();
}

std::string SynopsisText(const Command& command) {
  constexpr std::size_t kWidth = 80;
  const std::string indent(15, ' ');
  std::string text = "  fenrik-batch " + std::string(command.name);
  std::size_t lineStart = 0;
  for (const std::string& word : SynopsisWords(command)) {
    if (text.size() - lineStart + 1 + word.size() > kWidth) {
      text += "\n";
      lineStart = text.size();
      text += indent + word;
    } else {
      text += " " + word;
    }
  }
  return text + "\n";
}

}  // namespace fenrik::batch
