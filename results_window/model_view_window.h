// The model view "Truss --- Model": the truss the input panels hold now,
// drawn without an analysis and redrawn once per event-loop turn after the
// panels change, with the model's problems listed under the picture. A click
// on a node or member picks it; hovering shows its data.
#pragma once

#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/model_problems.h"
#include "model/panel_texts.h"
#include "results_view/model_drawing.h"

class QLabel;
class QListWidget;
class QPainter;
class QWidget;

namespace results_window {

inline constexpr const char* kModelViewTitle = "Truss --- Model";

// Where the window stands and how large it is: the frame's top-left corner
// and the client size, in pixels.
struct ModelViewGeometry {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ModelViewGeometry&) const = default;
};

class ModelViewWindow {
 public:
  // Follows the panels, which must outlive the window. It starts hidden.
  explicit ModelViewWindow(truss::PanelTexts& panel);
  ~ModelViewWindow();
  ModelViewWindow(const ModelViewWindow&) = delete;
  ModelViewWindow& operator=(const ModelViewWindow&) = delete;

  // Shows it, drawn at once from the panels; brought to the front and given
  // the focus unless told not to (at start-up the input windows keep it).
  void Show(bool activate = true);
  // Hides it, as its close box does (without onClosed).
  void Close();
  bool IsVisible() const;
  // Disabled, it still follows the panels but picks nothing.
  void SetEnabled(bool enabled);
  bool IsEnabled() const;

  ModelViewGeometry Geometry() const;
  // Placed and sized, moved as far as needed to lie on a screen.
  void SetGeometry(const ModelViewGeometry& geometry);

  // The highlighted node or member (none: {}).
  void SetPicked(truss::ModelPick picked);
  truss::ModelPick Picked() const { return picked_; }

  // A click on a node or member, while enabled.
  std::function<void(truss::ModelPick)> onPick;
  // The user closed it with its close box.
  std::function<void()> onClosed;

  // What it shows, as the user sees it: the list's lines, and the point in
  // the picture widget's pixels where a node is drawn.
  std::vector<std::string> ListedLines() const;
  QPoint NodePixel(int node) const;
  QWidget* Picture() const;
  QWidget* Widget() const;
  // How often it has read the panels and drawn them again.
  int RefreshCount() const { return refreshes_; }
  // Reads the panels and draws the picture now (the benchmark's redraw).
  void RefreshNow();

 private:
  class Frame;
  class PictureWidget;
  void ScheduleRefresh();
  void Refresh();
  void ProblemChosen(int row);
  void Draw(QPainter& painter, int widthPixels, int heightPixels) const;
  std::string ToolTipAt(QPoint pixel) const;
  truss::ModelPick PickAt(QPoint pixel) const;

  truss::PanelTexts& panel_;
  int subscription_ = 0;
  Frame* frame_ = nullptr;  // owns the widgets below
  PictureWidget* picture_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* heading_ = nullptr;
  truss::PanelModel model_;
  std::vector<truss::ModelProblem> problems_;
  truss::ModelPick picked_;
  bool scheduled_ = false;
  bool stale_ = true;
  int refreshes_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace results_window
