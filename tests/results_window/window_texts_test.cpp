// The results window's texts in both languages: the legend and the toggle
// button in Japanese as designed or in English in their place, fitting where
// they stand; the title, the lists and the picture files the same in both.
#include "support/window_texts.h"

#include <QPushButton>

#include "results_window_fixture.h"

namespace results_window::testing {
namespace {

using toolkit::Language;
using toolkit::testing::ScopedLanguage;

struct ResultsShown {
  std::vector<std::string> captions;
  std::string title, toggle;
  std::array<std::string, 3> lists;
  std::string planPicture, obliquePicture;
};

class ResultsWindowTexts : public ResultsWindowTest {
 protected:
  // The triangle analysed and post-processed with the windows in a language.
  ResultsShown Read(Language language) {
    ScopedLanguage scoped(language);
    StartFenrik();
    AnalyzeTriangle();
    PostProcess();
    ResultsShown shown;
    QWidget* window = toolkit::WidgetOf(Form2()->Window());
    shown.captions = toolkit::testing::Captions(window);
    shown.title = window->windowTitle().toStdString();
    shown.toggle = toolkit::testing::ShownText(toolkit::WidgetOf(*ViewButton())).toStdString();
    for (int k = 0; k < 3; ++k) shown.lists[k] = ViewList(k)->Text();
    shown.planPicture = ProgramFile("Truss-1.tex");
    shown.obliquePicture = ProgramFile("Truss-2.tex");
    CloseForm2();
    return shown;
  }
};

TEST_F(ResultsWindowTexts, EnglishInPlaceOfTheJapaneseLegendAndButton) {
  const ResultsShown ja = Read(Language::Japanese);
  const ResultsShown en = Read(Language::English);
  for (const char* text :
       {"この窓を閉じないとデータ変更はできない．", "応力の色は絶対値の大きさ", "応力大", "中",
        "小", "引張軸力", "圧縮軸力", "誇張された変形図", "【＊付応力＝座屈】"}) {
    EXPECT_NE(std::find(ja.captions.begin(), ja.captions.end(), text), ja.captions.end()) << text;
  }
  EXPECT_EQ(QString::fromStdString(ja.toggle).remove('\n').toStdString(),
            "応力・軸力・たわみ表示の切り替え");
  toolkit::testing::ExpectEnglishInPlaceOf(ja.captions, en.captions);

  // The button's caption breaks into two lines of its own in English.
  const QStringList lines = QString::fromStdString(en.toggle).split('\n');
  ASSERT_EQ(lines.size(), 2) << en.toggle;
  EXPECT_FALSE(lines[0].trimmed().isEmpty());
  EXPECT_FALSE(lines[1].trimmed().isEmpty());

  // The English title spelt right; the Japanese windows keep the original's.
  EXPECT_EQ(en.title,
            "Truss --- Structure, Stresses and Axial Forces of Members and Deflections of Nodes");
  EXPECT_EQ(ja.title,
            "Truss --- Structure, Stresses and Axial Forces of Members and Defloctions of Nodes");
  EXPECT_EQ(en.lists, ja.lists);
  EXPECT_NE(en.lists[0].find(" Stress (N/mm^2)"), std::string::npos);
  EXPECT_EQ(en.planPicture, ja.planPicture);
  EXPECT_EQ(en.obliquePicture, ja.obliquePicture);
}

class ResultsWindowFit : public ResultsWindowTest, public ::testing::WithParamInterface<Language> {
 protected:
  ScopedLanguage language_{GetParam()};
};

// The legend and the button stay as they are in all three views; the lists
// beside the pictures change.
TEST_P(ResultsWindowFit, EveryCaptionFitsWhereItStandsInEveryView) {
  StartFenrik();
  AnalyzeExample("pratt-bridge.dat");
  PostProcess();
  ASSERT_NE(Form2(), nullptr);
  for (int view = 1; view <= 3; ++view) {
    ASSERT_EQ(Form2()->ViewState(), view);
    SCOPED_TRACE("view " + std::to_string(view));
    toolkit::testing::ExpectCaptionsFit(toolkit::WidgetOf(Form2()->Window()));
    Toggle();
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ResultsWindowFit,
                         ::testing::ValuesIn(toolkit::testing::kBothLanguages),
                         toolkit::testing::LanguageName);

}  // namespace
}  // namespace results_window::testing
