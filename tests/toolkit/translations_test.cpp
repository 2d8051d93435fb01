// The windows' languages: the program's own English texts built in, Qt's own
// texts (a text box's context menu) following the language chosen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>

#include "support/window_texts.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

using testing::ScopedLanguage;

TEST(Translations, EnglishIsBuiltInAndJapaneseIsTheTextAsWritten) {
  {
    ScopedLanguage english(Language::English);
    EXPECT_EQ(Translated("Form2", "中"), "Mid");
    EXPECT_EQ(Translated("Form1", "節点 1"), "Node 1");
    // A text of another window, or one with no translation, stays as written.
    EXPECT_EQ(Translated("Form3", "節点 1"), "節点 1");
    EXPECT_EQ(Translated("Form1", "z (mm)"), "z (mm)");
  }
  EXPECT_EQ(Translated("Form2", "中"), "中");
  EXPECT_EQ(Translated("Form1", "節点 1"), "節点 1");
}

TEST(Translations, QtsOwnTextsFollowTheLanguage) {
  const QString japanese =
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
  if (!QFile::exists(japanese)) GTEST_SKIP() << "Qt's Japanese translations are not installed";
  const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
  EXPECT_NE(undo, QStringLiteral("&Undo"));  // the test main starts in Japanese
  EXPECT_TRUE(testing::HasJapanese(undo)) << undo.toStdString();
  ScopedLanguage english(Language::English);
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

}  // namespace
}  // namespace toolkit
