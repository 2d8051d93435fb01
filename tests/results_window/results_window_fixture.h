// Fenrik's input windows with the results window behind Post-Process, driven
// through the real widgets: the panels' Command3 opens Form2, its Command1
// switches the views, its close box closes it.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/fenrik/fenrik_commands.h"
#include "panels/panels_fixture.h"
#include "results_window/results_window.h"
#include "toolkit/qt_access.h"

namespace results_window::testing {

using panels::testing::Click;
using panels::testing::Retype;
using panels::testing::Shown;
using truss::testing::ReadFile;
using truss::testing::WriteFile;

class ResultsWindowTest : public panels::testing::PanelsTest {
 protected:
  panels::InputPanels& StartFenrik(truss::FileSystem* fileSystem = nullptr) {
    panels::InputPanelOptions options = panels::FenrikPanelOptions(command);
    options.programDirectory = program.Path();
    options.fileSystem = fileSystem;
    return Start(std::move(options));
  }

  // A new session in the same directories: its first Post-Process shows the
  // report it finds, whoever wrote it.
  panels::InputPanels& RestartFenrik() {
    command = std::make_shared<panels::FenrikCommands>();
    return StartFenrik();
  }

  void Analyze() {
    Click(AnalyzeButton());
    ASSERT_EQ(Status(), "Analysis completed successfully.");
  }
  void AnalyzeTriangle() {
    TypeTriangle();
    Analyze();
  }
  // An example model read through the input group, then analysed.
  void AnalyzeExample(const std::string& name) {
    std::filesystem::copy_file(std::string(FENRIK_EXAMPLES_DIR) + "/" + name, work / name);
    Retype(InputName(), name);
    Click(InputButton());
    ASSERT_EQ(Status(), "Data input from " + name + ".");
    Analyze();
  }

  void PostProcess() { Click(PostProcessButton()); }
  ResultsWindow* Form2() { return command->Form2(); }
  const ResultsControls& C() { return Form2()->Controls(); }
  // The three views by number, 0 to 2: stress, axial force, deformed shape;
  // each has its picture and its list.
  toolkit::PictureArea* ViewPicture(int k) { return C().picture[k]; }
  toolkit::TextPane* ViewList(int k) { return C().text[k]; }
  // The button that steps to the next view.
  toolkit::Button* ViewButton() { return C().command1; }
  toolkit::Label* LegendCaption(int index) { return C().label1[index]; }
  void Toggle() { Click(ViewButton()); }
  void CloseForm2() {
    toolkit::WidgetOf(Form2()->Window())->close();  // the close box
    toolkit::testing::SettleEvents();
  }

  // Picture1..3, then Text1..3.
  std::array<bool, 6> Visible() {
    std::array<bool, 6> shown{};
    for (int k = 0; k < 3; ++k) shown[k] = ViewPicture(k)->IsVisible();
    for (int k = 0; k < 3; ++k) shown[3 + k] = ViewList(k)->IsVisible();
    return shown;
  }
  static std::array<bool, 6> ViewSet(int state) {
    std::array<bool, 6> shown{};
    shown[state - 1] = shown[3 + state - 1] = true;
    return shown;
  }

  QImage Drawing(int k) { return toolkit::WidgetOf(*ViewPicture(k))->grab().toImage(); }

  std::string ProgramFile(const std::string& name) { return ReadFile(program / name); }

  std::shared_ptr<panels::FenrikCommands> command = std::make_shared<panels::FenrikCommands>();
};

// How many pixels of the image have this colour (&H00BBGGRR), each channel
// within tolerance of it: lines are drawn without smoothing, text with.
inline int PixelsOf(const QImage& image, truss::Colour colour, int tolerance = 0) {
  const int want[] = {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
  int count = 0;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb p = rgb.pixel(x, y);
      const int have[] = {qRed(p), qGreen(p), qBlue(p)};
      bool near = true;
      for (int c = 0; c < 3; ++c) near = near && std::abs(have[c] - want[c]) <= tolerance;
      count += near;
    }
  }
  return count;
}

}  // namespace results_window::testing
