// Fenrik's and Brisden's windows, as the panels tests start them, with a
// chosen file system behind every writer and the results window behind
// Post-Process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/brisden/brisden_options.h"
#include "apps/fenrik/fenrik_commands.h"
#include "faulty_file_system.h"
#include "panels/captions.h"
#include "panels_fixture.h"

namespace faults::testing {

using panels::testing::Click;
using panels::testing::ClickFile;
using panels::testing::Retype;
using panels::testing::Shown;
using panels::testing::TextColourOf;
using truss::testing::Entries;
using truss::testing::FaultyFileSystem;
using truss::testing::ReadFile;
using truss::testing::WriteFile;
using Call = FaultyFileSystem::Call;
using Files = std::vector<std::string>;

inline std::string Example(const std::string& name) {
  return ReadFile(std::string(FENRIK_EXAMPLES_DIR) + "/" + name);
}

class FaultsTest : public panels::testing::PanelsTest {
 protected:
  panels::InputPanels& StartFenrik(truss::FileSystem* fs = nullptr) {
    panels::InputPanelOptions options = panels::FenrikPanelOptions(postProcess);
    options.programDirectory = program.Path();
    options.fileSystem = fs;
    return Start(std::move(options));
  }
  // A new session in the same directories: its first Post-Process shows the
  // report it finds, whoever wrote it.
  panels::InputPanels& RestartFenrik(truss::FileSystem* fs = nullptr) {
    postProcess = std::make_shared<panels::FenrikCommands>();
    return StartFenrik(fs);
  }
  panels::InputPanels& StartBrisden(truss::FileSystem* fs = nullptr) {
    panels::InputPanelOptions options = panels::BrisdenPanelOptions();
    options.programDirectory = program.Path();
    options.fileSystem = fs;
    return Start(std::move(options));
  }

  // Input of a file in the process's directory, which must read.
  void InputFile(const std::string& name) {
    Retype(InputName(), name);
    Click(InputButton());
    ASSERT_EQ(Status(), "Data input from " + name + ".");
  }
  void Analyze() {
    Click(AnalyzeButton());
    ASSERT_EQ(Status(), "Analysis completed successfully.");
  }
  results_window::ResultsWindow* Form2() { return postProcess->Form2(); }
  void CloseForm2() {
    toolkit::WidgetOf(Form2()->Window())->close();
    toolkit::testing::SettleEvents();
  }
  std::string ProgramFile(const std::string& name) { return ReadFile(program / name); }

  void ExpectRedMessage(const std::string& text, int beepsBefore) {
    EXPECT_EQ(Status(), text);
    EXPECT_EQ(StatusColour(), truss::kRed);
    EXPECT_EQ(beeps.count() - beepsBefore, 2);
  }
  // The windows still take input and commands.
  void ExpectStillRunning() {
    EXPECT_TRUE(P().Form1().IsEnabled());
    EXPECT_TRUE(P().Form3().IsEnabled());
    Click(ResetButton());
    EXPECT_EQ(Status(), "Data have been reset!");
  }

  std::shared_ptr<panels::FenrikCommands> postProcess = std::make_shared<panels::FenrikCommands>();
};

}  // namespace faults::testing
