// The modes window beside the results window: the natural frequencies of the
// model of the last Analyze, its members' own mass lumped at the nodes as
// fenrik-batch modes takes it by default, one mode's frequency and its shape
// drawn over the undeformed truss, swinging on request.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "design/modes.h"
#include "results_window/influence_window.h"
#include "toolkit/toolkit.h"

namespace results_window {

inline constexpr const char* kModesCaption = "Truss --- Modes";
// The results window's context menu item.
inline constexpr const char* kModesMenuCaption = toolkit::WindowText("Form2", "振動モード…");

inline constexpr int kModesClientWidth = 6495;  // twips
inline constexpr int kModesClientHeight = 7380;

// One swing of the shape, out and back, in this many steps of this many ms.
inline constexpr int kSwingSteps = 24;
inline constexpr int kSwingStepMilliseconds = 50;

struct ModesSources {
  int left = 0;  // the window's outer top-left corner, twips
  int top = 0;
};

struct ModesControls {
  toolkit::ChoiceBox* mode = nullptr;   // "1: 2.345 Hz", lowest first
  toolkit::Button* swing = nullptr;     // starts and stops the swinging
  toolkit::Label* frequency = nullptr;  // the mode's frequency and period, or why there are none
  toolkit::PictureArea* picture = nullptr;
  toolkit::Label* mass = nullptr;  // which mass the frequencies are of
  // Masses added at nodes, "9:500 3:250", as fenrik-batch modes --mass takes
  // them; the modes follow each change. A text that does not read, or names
  // a node that cannot carry a mass, is marked and keeps the last modes.
  toolkit::TextBox* nodeMasses = nullptr;
  toolkit::Label* note = nullptr;  // the panels changed since the last Analyze
};

class ModesWindow {
 public:
  // The model and whether the panels changed since, as the influence line
  // window takes them.
  ModesWindow(ModesSources sources, InfluenceOptions options);
  ~ModesWindow();
  ModesWindow(const ModesWindow&) = delete;
  ModesWindow& operator=(const ModesWindow&) = delete;

  void Show();
  toolkit::Window& Window() { return *window_; }
  const ModesControls& Controls() const { return controls_; }

  // The modes of the truss with the node masses last read (empty when there
  // are none).
  const truss::design::ModesOutcome& Outcome() const { return outcome_; }
  bool Swinging() const { return timer_->IsRunning(); }
  int SwingStep() const { return step_; }

  // Runs when the window is closed.
  std::function<void()> onUnload;

 private:
  void Redraw();
  void ToggleSwing();
  // The modes again with the node masses the box holds.
  void TakeNodeMasses();
  void ShowOutcome();

  std::unique_ptr<toolkit::Window> window_;
  std::unique_ptr<toolkit::Timer> timer_;
  ModesControls controls_;
  InfluenceOptions options_;
  truss::design::ModesOutcome outcome_;
  double nodeMass_ = 0;  // kg, added at nodes in outcome_
  int step_ = 0;         // of the swing, 0 to kSwingSteps - 1
};

}  // namespace results_window
