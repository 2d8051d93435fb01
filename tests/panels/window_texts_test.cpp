// The input windows' texts in both languages: the Japanese as designed, byte
// for byte; the English in its place, every caption fitting where it stands;
// the titles and status messages the same in both.
#include "support/window_texts.h"

#include <algorithm>

#include "panels/captions.h"
#include "panels_fixture.h"

namespace panels::testing {
namespace {

using toolkit::Language;
using toolkit::testing::Captions;
using toolkit::testing::ScopedLanguage;

struct WindowCaptions {
  std::vector<std::string> form1, form3, oldDataForm1;
  std::string form1Title, form3Title, greeting;
};

class InputWindowTexts : public PanelsTest {
 protected:
  // What the two windows show at start-up, and Form1 after a failed Input.
  WindowCaptions Read(Language language) {
    ScopedLanguage scoped(language);
    Start();
    WindowCaptions shown;
    shown.form1 = Captions(toolkit::WidgetOf(P().Form1()));
    shown.form3 = Captions(toolkit::WidgetOf(P().Form3()));
    shown.form1Title = toolkit::WidgetOf(P().Form1())->windowTitle().toStdString();
    shown.form3Title = toolkit::WidgetOf(P().Form3())->windowTitle().toStdString();
    shown.greeting = Status();
    WriteFile(work / "old.dat", kOldTriangle);
    Retype(InputName(), "old.dat");
    Click(InputButton());
    shown.oldDataForm1 = Captions(toolkit::WidgetOf(P().Form1()));
    return shown;
  }
};

bool Holds(const std::vector<std::string>& captions, const std::string& text) {
  return std::find(captions.begin(), captions.end(), text) != captions.end();
}

TEST_F(InputWindowTexts, JapaneseAsDesigned) {
  const WindowCaptions ja = Read(Language::Japanese);
  for (const char* text :
       {"節点 1", "変位固定", "荷重条件(N)", "基準ヤング率 E0 (N/mm^2)",
        "27 節点まで可能51 要素まで可能", "x", "z (mm)", "Input", "Save", "Analyze", "Post-Process",
        "Data Reset", "End\nProgram", captions::kHelp[0], captions::kHelp[1], captions::kHelp[2],
        captions::kHelp[3], captions::kOverwriteHint})
    EXPECT_TRUE(Holds(ja.form1, text)) << text;
  for (const char* text : {"要素 1", "節点左", "右", "断面積", "断面2次 E/E0",
                           "断面積 mm^2：ヤング率比 E/E0; E0 基準 Young 率：断面２次 mm^4",
                           "不静定次数 =", captions::kElementHelp})
    EXPECT_TRUE(Holds(ja.form3, text)) << text;
  for (const char* text : {"古いデータを読もうとしました。", "終了して Brisden.exe を実行し，",
                           "断面二次モーメントを入力してください。",
                           "座屈判定に興味が無いなら，適当な値を入力するだけでも構いません。。"})
    EXPECT_TRUE(Holds(ja.oldDataForm1, text)) << text;
}

TEST_F(InputWindowTexts, EnglishInPlaceOfEveryJapaneseText) {
  const WindowCaptions ja = Read(Language::Japanese);
  const WindowCaptions en = Read(Language::English);
  toolkit::testing::ExpectEnglishInPlaceOf(ja.form1, en.form1);
  toolkit::testing::ExpectEnglishInPlaceOf(ja.form3, en.form3);
  toolkit::testing::ExpectEnglishInPlaceOf(ja.oldDataForm1, en.oldDataForm1);
  EXPECT_TRUE(Holds(en.form1, "Node 1"));
  EXPECT_TRUE(Holds(en.oldDataForm1, "You tried to read old-format data."));

  EXPECT_EQ(en.form1Title, "Truss --- Nodal Data, Boundary Conditions and Loading Conditions");
  EXPECT_EQ(en.form3Title, "Truss --- Element Data");
  // The English greeting names the program; the Japanese keeps its own.
  EXPECT_EQ(en.greeting, "Welcome to Fenrik!");
  EXPECT_EQ(ja.greeting, "Welcome to Fenrik.exe!");
  EXPECT_EQ(en.form1Title, ja.form1Title);
  EXPECT_EQ(en.form3Title, ja.form3Title);
  // The help says where Truss.csv goes: the working folder, not the program's.
  EXPECT_TRUE(Holds(en.form1,
                    "Analyze analyses the truss; Post-Process shows axial forces, stresses and "
                    "deflections. Further results go to Truss.csv (for spreadsheets) in the "
                    "working folder, LaTeX picture sources to Truss-?.tex."));
}

// The status messages are English in both languages.
TEST_F(InputWindowTexts, StatusMessagesAreTheSameInEnglish) {
  ScopedLanguage english(Language::English);
  Start();
  Click(ResetButton());
  EXPECT_EQ(Status(), "Data have been reset!");
  Click(SaveButton());
  EXPECT_EQ(Status(), "Data saved on .dat.");
  Click(SaveButton());
  EXPECT_EQ(Status(), "File .dat exists!");
}

class InputWindowFit : public PanelsTest, public ::testing::WithParamInterface<Language> {
 protected:
  ScopedLanguage language_{GetParam()};
};

// A caption that needs more room than its control has is cut off; one that
// runs into a neighbour or out of the window is hidden or unreadable.
TEST_P(InputWindowFit, EveryCaptionFitsWhereItStands) {
  Start();
  {
    SCOPED_TRACE("Form1");
    toolkit::testing::ExpectCaptionsFit(toolkit::WidgetOf(P().Form1()));
  }
  {
    SCOPED_TRACE("Form3");
    toolkit::testing::ExpectCaptionsFit(toolkit::WidgetOf(P().Form3()));
  }
  // So do the captions that a failed Input puts in place of the help.
  WriteFile(work / "old.dat", kOldTriangle);
  Retype(InputName(), "old.dat");
  Click(InputButton());
  ASSERT_EQ(Caption(0), toolkit::Translated("Form1", captions::kOldDataHelp[0]));
  SCOPED_TRACE("Form1 after a failed Input");
  toolkit::testing::ExpectCaptionsFit(toolkit::WidgetOf(P().Form1()));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, InputWindowFit,
                         ::testing::ValuesIn(toolkit::testing::kBothLanguages),
                         toolkit::testing::LanguageName);

}  // namespace
}  // namespace panels::testing
