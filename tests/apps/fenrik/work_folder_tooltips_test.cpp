// The working folder in the tooltips of Analyze, Post-Process and help
// paragraph (3), with their captions and the status line left as they are.
#include "apps/fenrik/work_folder_tooltips.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "apps/fenrik/fenrik_commands.h"
#include "panels_fixture.h"
#include "support/window_texts.h"

namespace {

using panels::testing::LabelWidget;
using panels::testing::PushButton;

// The three expected texts travel as one value, so a single conditional on the language chooses
// them together and no text of one language can be mixed with another's.
struct Tooltips {
  std::string analyze, postProcess, help;
};

class WorkFolderTooltips : public ::testing::TestWithParam<toolkit::Language> {
 protected:
  // Set while the fixture is built, so the language is already in force when a test body creates
  // its panels, and still is when those panels are destroyed.
  toolkit::testing::ScopedLanguage language_{GetParam()};
};

TEST_P(WorkFolderTooltips, NameTheFolderInTheWindowsLanguageAndChangeNoCaption) {
  panels::testing::TempDir folder;
  panels::InputPanelOptions options = panels::FenrikPanelOptions();
  options.programDirectory = folder.Path();
  panels::InputPanels panels(std::move(options));
  const panels::NodalControls& c = panels.Form1Controls();
  // Captions and the status tooltip are read before the call to ShowWorkFolder; read afterwards,
  // they would be compared with themselves and the test would show nothing.
  const QString analyze = PushButton(c.command4)->text(), post = PushButton(c.command3)->text();
  const QString help = LabelWidget(c.label5[3])->text();
  const QString status = toolkit::WidgetOf(*c.text7)->toolTip();

  panels::ShowWorkFolder(panels, folder.Path());

  const std::string& f = folder.Path();
  const Tooltips expected =
      GetParam() == toolkit::Language::English
          ? Tooltips{"Writes Truss_x.$$$ and Truss.csv into the working folder " + f,
                     "Reads Truss.csv and writes Truss-1.tex and Truss-2.tex in the working folder " +
                         f,
                     "Working folder: " + f}
          : Tooltips{"Truss_x.$$$ と Truss.csv を作業フォルダー " + f + " に書き出します",
                     "作業フォルダー " + f +
                         " の Truss.csv を読み、Truss-1.tex と Truss-2.tex を書き出します",
                     "作業フォルダー：" + f};
  EXPECT_EQ(PushButton(c.command4)->toolTip().toStdString(), expected.analyze);
  EXPECT_EQ(PushButton(c.command3)->toolTip().toStdString(), expected.postProcess);
  EXPECT_EQ(LabelWidget(c.label5[3])->toolTip().toStdString(), expected.help);
  EXPECT_EQ(PushButton(c.command4)->text(), analyze);
  EXPECT_EQ(PushButton(c.command3)->text(), post);
  EXPECT_EQ(LabelWidget(c.label5[3])->text(), help);
  EXPECT_EQ(toolkit::WidgetOf(*c.text7)->toolTip(), status);
  // The folder the tooltips name has to be the one the program writes to, so the results path is
  // checked against it too.
  EXPECT_EQ(panels.Files().resultsFile, folder.Path() + "/Truss.csv");
}

// A folder whose name holds "%2" or "%1" is named as it is.
TEST_P(WorkFolderTooltips, AFolderNamedLikeAPlaceholderIsNamedAsItIs) {
  panels::testing::TempDir parent;
  // Had the folder been put in before another placeholder was replaced, the "%1" or "%2" inside
  // its own name would be replaced as well.
  const std::string folder = parent.MakeDir("100%1 %2");
  panels::InputPanelOptions options = panels::FenrikPanelOptions();
  options.programDirectory = folder;
  panels::InputPanels panels(std::move(options));
  panels::ShowWorkFolder(panels, folder);
  const std::string tip = LabelWidget(panels.Form1Controls().label5[3])->toolTip().toStdString();
  // The help text ends with the folder in both languages, so comparing the tail serves for either.
  // A tip shorter than the folder makes substr throw, which also fails the test.
  EXPECT_EQ(tip.substr(tip.size() - folder.size()), folder);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WorkFolderTooltips,
                         ::testing::ValuesIn(toolkit::testing::kBothLanguages),
                         toolkit::testing::LanguageName);

}  // namespace
