// Which language the windows speak: --lang, else the locale variables.
#include "toolkit/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace toolkit {
namespace {

// Checks the choice between Japanese and English, both from the locale variables and from a plain
// name. The variables come from a map in each case through a lookup function, so the real
// environment plays no part. A name that is not in the map gives nullptr, which keeps unset apart
// from set but empty.
constexpr Language ja = Language::Japanese;
constexpr Language en = Language::English;

TEST(DesktopLanguage, FirstSetVariableDecides) {
  struct Case {
    std::map<std::string, std::string> environment;
    Language expected;
  };
  // LANGUAGE comes before LC_ALL, then LC_MESSAGES, then LANG. C and POSIX count as set: with
  // LC_ALL=C.UTF-8 and LANG=en_US.UTF-8 the first decides, giving Japanese, and LANG is not
  // reached.
  const Case cases[] = {
      {{}, ja},
      {{{"LANG", "ja_JP.UTF-8"}}, ja},
      {{{"LANG", "en_GB.UTF-8"}}, en},
      {{{"LANG", "de_DE.UTF-8"}}, en},
      {{{"LANG", "C"}}, ja},
      {{{"LANG", "C.UTF-8"}}, ja},
      {{{"LANG", "POSIX"}}, ja},
      {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, en},
      {{{"LC_MESSAGES", "ja_JP.eucJP"}, {"LANG", "en_US.UTF-8"}}, ja},
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, en},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, ja},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ja},
      {{{"LANGUAGE", "en_GB:en"}, {"LC_ALL", "ja_JP.UTF-8"}}, en},
      {{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, ja},
      {{{"LANGUAGE", "ja"}}, ja},
      {{{"LANGUAGE", "ja_JP@modifier"}}, ja},
      // Set but empty is not set.
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}}, en},
      {{{"LANGUAGE", ""}, {"LANG", ""}}, ja},
      // Only Japanese itself is Japanese.
      {{{"LANG", "jam_JM"}}, en},
      {{{"LANG", "Japanese"}}, en},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    const Language chosen = DesktopLanguage([&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(chosen, c.expected) << shown;
  }
}

TEST(LanguageNamed, OnlyJaAndEn) {
  EXPECT_EQ(LanguageNamed("ja"), ja);
  EXPECT_EQ(LanguageNamed("en"), en);
  // The match is exact: another case, a region suffix or a trailing space gives nullopt.
  for (const char* bad : {"", "de", "JA", "en_US", "japanese", "ja "})
    EXPECT_EQ(LanguageNamed(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
}  // namespace toolkit
