// The program's start-up: both windows placed, sized and filled, the status
// line greeting, the program's files and the file name.
#include <QApplication>
#include <QFont>
#include <filesystem>
#include <fstream>

#include "panels/captions.h"
#include "panels_fixture.h"
#include "toolkit/twips.h"
#include "toolkit/user_settings.h"

namespace panels::testing {
namespace {

using toolkit::TwipsToPixels;

class Startup : public PanelsTest {};

TEST_F(Startup, WindowsArePlacedSizedAndCaptioned) {
  Start();
  struct Case {
    toolkit::Window& window;
    const char* caption;
    int left, top, width, height;
    truss::Colour back;
  };
  const Case cases[] = {
      {P().Form1(), "Truss --- Nodal Data, Boundary Conditions and Loading Conditions", 200, 700,
       10995, 7890, 0x00FFFFC0},
      {P().Form3(), "Truss --- Element Data", 800, 100, 11055, 7425, 0x00C0FFFF},
  };
  for (const Case& c : cases) {
    QWidget* widget = toolkit::WidgetOf(c.window);
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(widget->windowTitle().toStdString(), c.caption);
    EXPECT_TRUE(c.window.IsVisible());
    EXPECT_EQ(c.window.Left(), c.left);
    EXPECT_EQ(c.window.Top(), c.top);
    EXPECT_EQ(widget->size(), QSize(TwipsToPixels(c.width), TwipsToPixels(c.height)));
    EXPECT_EQ(ColourOf(widget->palette().color(QPalette::Window)), c.back);
  }
  const WindowPosition form1 = P().Form1Position();
  const WindowPosition form3 = P().Form3Position();
  EXPECT_EQ(form1.left, 200);
  EXPECT_EQ(form1.top, 700);
  EXPECT_EQ(form3.left, 800);
  EXPECT_EQ(form3.top, 100);
}

TEST_F(Startup, FormOneIsShownLastAndActive) {
  Start();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), toolkit::WidgetOf(P().Form1()));
}

TEST_F(Startup, NodeRowsStartEmpty) {
  Start();
  for (int i = 0; i < truss::kMaxNodes; ++i) {
    ExpectFreshNodeRow(i + 1);
    EXPECT_EQ(NodeRowLabel(i + 1)->Caption(), i == 0 ? "節点 1" : std::to_string(i + 1));
  }
  EXPECT_EQ(Shown(ModulusBox()), "200000");
  EXPECT_EQ(TextColourOf(ModulusBox()), 0x00000080u);
  EXPECT_EQ(Shown(InputName()), "truss.dat");
  EXPECT_EQ(Shown(SaveName()), "truss.dat");
}

TEST_F(Startup, ElementRowsStartEmptyWithRowOneFixedToNodeOne) {
  Start();
  for (int j = 0; j < truss::kMaxElements; ++j) {
    ExpectFreshElementRow(j + 1);
    EXPECT_EQ(LeftNode(j + 1)->IsEnabled(), j != 0) << "element row " << j + 1;
    EXPECT_EQ(ElementRowLabel(j + 1)->Caption(), j == 0 ? "要素 1" : std::to_string(j + 1));
  }
  QLineEdit* text6 = Edit(IndeterminacyBox());
  EXPECT_EQ(text6->text(), "0");
  EXPECT_FALSE(text6->isEnabled());
  EXPECT_TRUE(text6->alignment() & Qt::AlignRight);
}

TEST_F(Startup, StatusLineGreetsInBlue) {
  Start();
  EXPECT_EQ(Status(), "Welcome to Fenrik.exe!");
  EXPECT_EQ(StatusColour(), 0x00C00000u);
  EXPECT_EQ(beeps.count(), 0);
}

TEST_F(Startup, ASettingsFileMovedAsideIsSaidInPlaceOfTheGreeting) {
  const std::string path = toolkit::UserSettingsPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  { std::ofstream(path, std::ios::binary) << std::string("\0\0\0", 3); }
  Start();
  EXPECT_EQ(Status(), "The settings file " + path +
                          " is not a settings file: moved aside as fenrik.conf.bad, and a fresh "
                          "one started.");
  EXPECT_EQ(StatusColour(), truss::kRed);
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
}

TEST_F(Startup, HelpParagraphsAndButtons) {
  Start();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Caption(k), captions::kHelp[k]);
    EXPECT_NE(Caption(k), captions::kOldDataHelp[k]);
  }
  EXPECT_NE(Caption(4).find("Save"), std::string::npos);
  struct Case {
    toolkit::Button* button;
    const char* caption;
  };
  for (const Case& c : {Case{InputButton(), "Input"}, Case{SaveButton(), "Save"},
                        Case{PostProcessButton(), "Post-Process"}, Case{AnalyzeButton(), "Analyze"},
                        Case{EndButton(), "End\nProgram"}, Case{ResetButton(), "Data Reset"}}) {
    EXPECT_EQ(PushButton(c.button)->text().toStdString(), c.caption);
    EXPECT_TRUE(c.button->IsEnabled()) << c.caption;
  }
  EXPECT_EQ(ColourOf(PushButton(AnalyzeButton())->palette().color(QPalette::Button)), 0x00FFFFC0u);
}

TEST_F(Startup, ProgramFilesLieInTheProgramDirectory) {
  Start();
  const ProgramFiles& f = P().Files();
  EXPECT_EQ(f.programDirectory, program.Path());
  EXPECT_EQ(f.scratchDataFile, program / "Truss_x.$$$");
  EXPECT_EQ(f.resultsFile, program / "Truss.csv");
  EXPECT_EQ(f.pictureFiles[0], program / "Truss-1.tex");
  EXPECT_EQ(f.pictureFiles[1], program / "Truss-2.tex");
  EXPECT_EQ(P().CurrentFileName(), "truss.dat");
  EXPECT_FALSE(P().OverwriteArmed());
  EXPECT_EQ(P().E0Value(), 200000);
}

TEST_F(Startup, ProgramDirectoryLosesItsTrailingSeparator) {
  struct Case {
    std::string given, scratch, results;
  };
  const Case cases[] = {
      {"/", "/Truss_x.$$$", "/Truss.csv"},
      {program.Path() + "/", program / "Truss_x.$$$", program / "Truss.csv"},
  };
  for (const Case& c : cases) {
    InputPanelOptions options = FenrikOptions();
    options.programDirectory = c.given;
    Start(options);
    EXPECT_EQ(P().Files().scratchDataFile, c.scratch) << c.given;
    EXPECT_EQ(P().Files().resultsFile, c.results) << c.given;
  }
}

TEST_F(Startup, ProgramDirectoryIsTheRunningProgramsByDefault) {
  InputPanelOptions options = FenrikPanelOptions();
  Start(options);
  const std::string own = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  EXPECT_TRUE(P().Files().found);
  EXPECT_EQ(P().Files().programDirectory, own);
  EXPECT_EQ(P().Files().scratchDataFile, own + "/Truss_x.$$$");
}

TEST_F(Startup, FileListsStartInTheCurrentDirectory) {
  WriteFile(work / "bridge.dat", "x");
  Start();
  for (toolkit::DirectoryList* dir : {InputDirectories(), SaveDirectories()})
    EXPECT_EQ(dir->Path(), work.Path());
  for (toolkit::FileList* list : {InputFiles(), SaveFiles()}) {
    EXPECT_EQ(list->Path(), work.Path());
    EXPECT_EQ(list->Files(), std::vector<std::string>{"bridge.dat"});
  }
}

TEST_F(Startup, ControlsStandAtTheirPlaces) {
  Start();
  struct Case {
    toolkit::Control* control;
    toolkit::Rect rect;
  };
  const NodalControls& n = F1();
  const ElementControls& e = F3();
  const Case cases[] = {
      {n.text1[0], {840, 2040, 615, 285}},   {n.text2[10], {1560, 5640, 615, 285}},
      {n.check1[0], {2280, 2025, 250, 315}}, {n.check2[0], {2520, 2025, 250, 315}},
      {n.text9[0], {2760, 2040, 495, 285}},  {n.text10[0], {3360, 2040, 495, 285}},
      {n.text1[11], {4680, 240, 615, 285}},  {n.text10[26], {7200, 5640, 495, 285}},
      {n.text5, {2760, 360, 1095, 285}},     {n.command6, {2760, 840, 1095, 480}},
      {n.command5, {10080, 5280, 735, 645}}, {n.text7, {8040, 4800, 2895, 285}},
      {n.drive1, {8040, 240, 1455, 315}},    {n.dir1, {8040, 600, 1455, 1155}},
      {n.file1, {9600, 240, 1335, 1425}},    {n.text3, {9600, 1800, 1335, 285}},
      {n.command1, {8040, 1800, 1455, 285}}, {n.drive2, {8040, 2400, 1455, 315}},
      {n.dir2, {8040, 2760, 1455, 1155}},    {n.file2, {9600, 2400, 1335, 1425}},
      {n.text4, {9600, 3960, 1335, 285}},    {n.command2, {8040, 3960, 1455, 285}},
      {n.command4, {8040, 5280, 1695, 285}}, {n.command3, {8040, 5640, 1695, 285}},
      {n.label5[0], {240, 6120, 5200, 855}}, {n.label5[3], {5520, 6960, 5200, 855}},
      {e.text3[0], {960, 360, 375, 285}},    {e.text4[16], {1440, 6120, 375, 285}},
      {e.text5[17], {5280, 360, 615, 285}},  {e.text7[33], {6000, 6120, 615, 285}},
      {e.text1[34], {10080, 360, 300, 285}}, {e.text3[50], {7680, 6120, 375, 285}},
      {e.text6, {10560, 60, 375, 270}},
  };
  for (const Case& c : cases) {
    const toolkit::Rect& r = c.rect;
    const QRect expected(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
                         TwipsToPixels(r.height));
    EXPECT_EQ(toolkit::WidgetOf(*c.control)->geometry(), expected)
        << r.left << "," << r.top << " " << r.width << "x" << r.height;
  }
}

// The next control that Tab reaches from the widget.
QWidget* NextTabStop(QWidget* widget) {
  do widget = widget->nextInFocusChain();
  while (!(widget->focusPolicy() & Qt::TabFocus));
  return widget;
}

TEST_F(Startup, TabWalksEachRowLeftToRight) {
  Start();
  for (int i : {0, 11, 26}) {
    SCOPED_TRACE("node row " + std::to_string(i + 1));
    const NodalControls& n = F1();
    QWidget* order[] = {toolkit::WidgetOf(*n.text1[i]),  toolkit::WidgetOf(*n.text2[i]),
                        toolkit::WidgetOf(*n.check1[i]), toolkit::WidgetOf(*n.check2[i]),
                        toolkit::WidgetOf(*n.text9[i]),  toolkit::WidgetOf(*n.text10[i])};
    for (int k = 0; k + 1 < 6; ++k) EXPECT_EQ(NextTabStop(order[k]), order[k + 1]) << k;
    if (i + 1 < truss::kMaxNodes) {
      EXPECT_EQ(NextTabStop(order[5]), toolkit::WidgetOf(*n.text1[i + 1]));
    }
  }
  for (int j : {1, 17, 50}) {
    SCOPED_TRACE("element row " + std::to_string(j + 1));
    const ElementControls& e = F3();
    QWidget* order[] = {toolkit::WidgetOf(*e.text3[j]), toolkit::WidgetOf(*e.text4[j]),
                        toolkit::WidgetOf(*e.text5[j]), toolkit::WidgetOf(*e.text7[j]),
                        toolkit::WidgetOf(*e.text1[j])};
    for (int k = 0; k + 1 < 5; ++k) EXPECT_EQ(NextTabStop(order[k]), order[k + 1]) << k;
  }
}

TEST_F(Startup, CoordinateAndElementBoxesUseTheJapaneseFixedFont) {
  Start();
  const QFont gothic = toolkit::WidgetOf(*NodeX(1))->font();
  const QFont sans = toolkit::WidgetOf(*LoadX(1))->font();
  EXPECT_DOUBLE_EQ(gothic.pointSizeF(), 9.75);
  EXPECT_DOUBLE_EQ(sans.pointSizeF(), 8.25);
  for (toolkit::Control* box :
       {static_cast<toolkit::Control*>(NodeZ(6)), static_cast<toolkit::Control*>(LeftNode(6)),
        static_cast<toolkit::Control*>(RightNode(6)), static_cast<toolkit::Control*>(Area(6)),
        static_cast<toolkit::Control*>(SecondMoment(6))}) {
    EXPECT_EQ(toolkit::WidgetOf(*box)->font(), gothic);
  }
  EXPECT_EQ(toolkit::WidgetOf(*YoungRatio(6))->font(), sans);
  EXPECT_EQ(toolkit::WidgetOf(*StatusBox())->font(), sans);
}

}  // namespace
}  // namespace panels::testing
