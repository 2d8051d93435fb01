// The window texts' language: the program's own English translations, built
// into it as a resource, and Qt's translations of its own texts.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "model/text_fill.h"
#include "toolkit/toolkit.h"

namespace toolkit {

namespace {

// Each installed at most once; replaced when the language changes.
std::unique_ptr<QTranslator>& OwnTexts() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}
std::unique_ptr<QTranslator>& QtTexts() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

void Install(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> translator) {
  if (slot) QCoreApplication::removeTranslator(slot.get());
  slot = std::move(translator);
  if (slot) QCoreApplication::installTranslator(slot.get());
}

std::unique_ptr<QTranslator> Loaded(const QString& file, const QString& directory = {}) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, directory)) return nullptr;
  return translator;
}

// The language of UseLanguage's last call.
Language& ChosenLanguage() {
  static Language language = Language::Japanese;
  return language;
}

}  // namespace

void UseLanguage(Language language) {
  ChosenLanguage() = language;
  switch (language) {
    case Language::Japanese:
      // The texts are Japanese as written; Qt's are English unless its own
      // translations are installed.
      Install(OwnTexts(), nullptr);
      Install(QtTexts(), Loaded(QStringLiteral("qtbase_ja"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
      break;
    case Language::English: {
      std::unique_ptr<QTranslator> english = Loaded(QStringLiteral(":/i18n/fenrik_en.qm"));
      // Built into the program: missing, the build is broken.
      if (!english) qWarning("The English window texts are missing; they stay in Japanese.");
      Install(OwnTexts(), std::move(english));
      Install(QtTexts(), nullptr);
      break;
    }
  }
}

Language LanguageInUse() { return ChosenLanguage(); }

std::string Translated(const char* window, const char* text) {
  return QCoreApplication::translate(window, text).toStdString();
}

std::string Translated(const char* window, const char* text, const std::string& argument) {
  return truss::FillPlaceholders(Translated(window, text), {argument});
}

std::string Translated(const char* window, const char* text,
                       const std::vector<std::string>& arguments) {
  QString filled = QCoreApplication::translate(window, text);
  for (const std::string& argument : arguments)
    filled = filled.arg(QString::fromStdString(argument));
  return filled.toStdString();
}

}  // namespace toolkit
