// Choosing the windows' language from --lang or the locale variables.
#include "toolkit/language.h"

#include <string_view>

namespace toolkit {

std::optional<Language> LanguageNamed(std::string_view name) {
  if (name == "ja") return Language::Japanese;
  if (name == "en") return Language::English;
  return std::nullopt;
}

namespace {

// A locale name is language[_territory][.codeset][@modifier]; LANGUAGE holds
// a list of them separated by colons, the first preferred.
std::string_view LanguageCode(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@:"));
}

bool IsPlainLocale(std::string_view locale) {
  return locale == "POSIX" || LanguageCode(locale) == "C";
}

}  // namespace

Language DesktopLanguage(const Environment& environment) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view locale(value);
    if (IsPlainLocale(locale) || LanguageCode(locale) == "ja") return Language::Japanese;
    return Language::English;
  }
  return Language::Japanese;
}

}  // namespace toolkit
