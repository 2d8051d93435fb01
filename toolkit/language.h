// The languages the windows speak, and how a program chooses one at start-up.
// No Qt here: the choice is made before any window exists.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace toolkit {

// The window texts are written in Japanese; English is their translation.
enum class Language { Japanese, English };

// The language of a --lang value, "ja" or "en"; none for any other value.
std::optional<Language> LanguageNamed(std::string_view name);

// Looks up an environment variable; null when it is not set.
using Environment = std::function<const char*(const char* name)>;

// The desktop's language: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides. Japanese when it names Japanese ("ja",
// "ja_JP.UTF-8", "ja:en") and when none is set or it is the C or POSIX
// locale, so that a plain machine shows the windows as designed; English for
// every other language.
Language DesktopLanguage(const Environment& environment);

}  // namespace toolkit
