// The influence line window beside the results window: a path of nodes
// clicked in the stress view (or typed), a member clicked (or typed), its
// influence line drawn as fenrik-views draws it, and a vehicle's worst
// positions and values, all on the model of the last Analyze.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/influence.h"
#include "design/influence_file.h"
#include "design/vehicle.h"
#include "model/truss_model.h"
#include "results/results_data.h"
#include "results_view/influence_plot.h"
#include "toolkit/toolkit.h"

namespace results_window {

inline constexpr const char* kInfluenceCaption = "Truss --- Influence Line";
// The results window's context menu item.
inline constexpr const char* kInfluenceMenuCaption = toolkit::WindowText("Form2", "影響線…");
inline constexpr const char* kInfluenceShortcut = "Ctrl+I";

inline constexpr int kInfluenceClientWidth = 6495;  // twips
inline constexpr int kInfluenceClientHeight = 7560;

// A click this near a node's point in the stress view picks the node; else
// one this near a member's line picks the member (twips).
inline constexpr int kPickNodeRadius = 120;
inline constexpr int kPickMemberDistance = 90;

// What the results window hands on from the program.
struct InfluenceOptions {
  // The model of the last Analyze of this session, when it wrote the report
  // shown; the lines need it.
  std::optional<truss::TrussModel> analysedModel;
  // The panels differ from what that Analyze analysed.
  bool panelsChanged = false;
};

struct InfluenceSources {
  truss::ResultsData data;  // the report shown: where the stress view draws nodes and members
  int left = 0;             // the window's outer top-left corner, twips
  int top = 0;
  std::string folder;  // where the save dialog starts
};

// The window's context menu items (and its picture's): influence.csv,
// vehicle.csv and the picture, as fenrik-batch influence and fenrik-views
// write them.
inline constexpr const char* kSaveInfluenceCaption =
    toolkit::WindowText("Influence", "influence.csv を保存…");
inline constexpr const char* kSaveVehicleCaption =
    toolkit::WindowText("Influence", "vehicle.csv を保存…");
inline constexpr const char* kSavePictureCaption = toolkit::WindowText("Influence", "図を保存…");

struct InfluenceControls {
  toolkit::TextBox* path = nullptr;      // "2,3,4,5,6"
  toolkit::Button* clearPath = nullptr;  // empties the path, to click it anew
  toolkit::TextBox* member = nullptr;
  toolkit::TextBox* vehicle = nullptr;  // "50000@0,50000@1500"
  toolkit::Label* message = nullptr;    // what to do next, or why no line is drawn
  toolkit::PictureArea* picture = nullptr;
  toolkit::Label* worst = nullptr;  // the vehicle's largest and smallest force and positions
  toolkit::Label* note = nullptr;   // the panels changed since the last Analyze
};

class InfluenceWindow {
 public:
  InfluenceWindow(InfluenceSources sources, InfluenceOptions options);
  ~InfluenceWindow();
  InfluenceWindow(const InfluenceWindow&) = delete;
  InfluenceWindow& operator=(const InfluenceWindow&) = delete;

  void Show();
  toolkit::Window& Window() { return *window_; }
  const InfluenceControls& Controls() const { return controls_; }

  // A click in the stress view at x, y (twips on its picture), taken only
  // while the window asks for a pick, its path box or member box having its
  // focus (the path box's when it opens): with the path's, a node near it
  // joins the end of the path (not twice), else a member near it is chosen;
  // with the member's, a member near it is chosen. The message line says
  // what changed.
  void PickAt(int x, int y);

  // The save items: a file as fenrik-batch influence (influence.csv,
  // vehicle.csv with every member) or fenrik-views (the member's picture, PNG,
  // SVG or PDF by the name's extension) writes it, where the user says.
  void SaveInfluenceCsv();
  void SaveVehicleCsv();
  void SavePicture();

  // The lines drawn now, when the path and the model give them.
  const std::optional<truss::design::InfluenceLines>& Lines() const { return lines_; }
  // The vehicle's extremes of the member shown, when a vehicle is typed.
  const std::optional<truss::design::Envelope>& Worst() const { return worst_; }
  // The member's line drawn now (with the vehicle placed, when typed), for
  // the report.
  const std::optional<truss::InfluencePlot>& Shown() const { return shown_; }

  // Runs when the window is closed.
  std::function<void()> onUnload;

 private:
  void PathChanged();
  void Redraw();
  void ShowMessage(const std::string& text, bool error);
  void ShowOrdinates(const truss::InfluencePlot& plot, const truss::InfluencePlotWords& words);
  // The vehicle typed, when it reads.
  std::optional<truss::design::Vehicle> TypedVehicle() const;
  // The member shown, 0 for none.
  int ShownMember() const;
  // Asks where and writes text there, or says why not.
  void SaveText(const char* caption, const std::string& name, const std::string& text);
  std::vector<toolkit::MenuItem> SaveItems();

  enum class Asking { kNothing, kPath, kMember };
  Asking asking_ = Asking::kPath;
  bool messageIsError_ = false;

  std::unique_ptr<toolkit::Window> window_;
  InfluenceControls controls_;
  InfluenceSources sources_;
  InfluenceOptions options_;
  std::optional<truss::design::InfluenceLines> lines_;
  std::string pathMessage_;  // why the path gives no lines
  std::optional<truss::design::Envelope> worst_;
  std::optional<truss::InfluencePlot> shown_;
};

}  // namespace results_window
