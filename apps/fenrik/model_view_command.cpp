// The model view's command and its remembered state.
#include "apps/fenrik/model_view_command.h"

#include <charconv>
#include <vector>

#include "toolkit/twips.h"
#include "toolkit/user_settings.h"
#include "toolkit/window_place.h"

namespace fenrik {

std::optional<results_window::ModelViewGeometry> ParseGeometry(const std::string& text) {
  int values[4] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int k = 0; k < 4; ++k) {
    if (k > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, values[k]);
    if (error != std::errc()) return std::nullopt;
    at = next;
  }
  if (at != end || values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return results_window::ModelViewGeometry{values[0], values[1], values[2], values[3]};
}

std::string GeometryText(const results_window::ModelViewGeometry& g) {
  return std::to_string(g.left) + "," + std::to_string(g.top) + "," + std::to_string(g.width) +
         "," + std::to_string(g.height);
}

panels::ModelViewOption ModelViewCommand::Option() {
  panels::ModelViewOption option;
  option.toggle = [this] { Toggle(); };
  option.rowSelected = [this](int node, int member) {
    if (window_) window_->SetPicked({node, member});
  };
  option.setEnabled = [this](bool enabled) {
    if (window_) window_->SetEnabled(enabled);
  };
  return option;
}

void ModelViewCommand::Attach(panels::InputPanels& panels, bool open) {
  panels_ = &panels;
  // At start-up the nodal data window stays in front with the focus. A view
  // that stays closed is made only when first opened.
  if (open || toolkit::ReadSetting(toolkit::kSettingModelViewOpen) == "true") Open(false);
}

void ModelViewCommand::Make() {
  window_ = std::make_unique<results_window::ModelViewWindow>(panels_->Panel());
  window_->onPick = [this](truss::ModelPick pick) {
    window_->SetPicked(pick);
    panels_->SelectRow(pick.node, pick.member);
  };
  window_->onClosed = [this] { Remember(); };
  const std::optional<std::string> place = toolkit::ReadSetting(toolkit::kSettingModelViewGeometry);
  if (const std::optional<results_window::ModelViewGeometry> g =
          place ? ParseGeometry(*place) : std::nullopt) {
    window_->SetGeometry(*g);
  } else {
    // Beside the element data window where the screen has room.
    const panels::WindowPosition form3 = panels_->Form3Position();
    constexpr int kWidth = 640, kHeight = 560;  // pixels
    const toolkit::Place place = toolkit::PlaceBeside(
        {form3.left, form3.top, panels::kForm3Width, panels::kForm3Height},
        toolkit::PixelsToTwipsAt(kWidth, toolkit::kReferenceDpi),
        toolkit::PixelsToTwipsAt(kHeight, toolkit::kReferenceDpi), 300, 0, toolkit::ScreenArea());
    window_->SetGeometry({toolkit::TwipsToPixelsAt(place.left, toolkit::kReferenceDpi),
                          toolkit::TwipsToPixelsAt(place.top, toolkit::kReferenceDpi), kWidth,
                          kHeight});
  }
}

void ModelViewCommand::Open(bool activate) {
  if (panels_ == nullptr) return;
  if (!window_) Make();
  window_->SetEnabled(panels_->Form1().IsEnabled());
  window_->Show(activate);
  Remember();
}

void ModelViewCommand::Close() {
  if (!window_ || !window_->IsVisible()) return;
  window_->Close();
  Remember();
}

void ModelViewCommand::Toggle() {
  if (window_ && window_->IsVisible())
    Close();
  else
    Open();
}

void ModelViewCommand::Remember() const {
  if (!window_) return;
  toolkit::WriteSetting(toolkit::kSettingModelViewOpen, window_->IsVisible() ? "true" : "false");
  toolkit::WriteSetting(toolkit::kSettingModelViewGeometry, GeometryText(window_->Geometry()));
}

void ModelViewCommand::Detach() {
  window_.reset();
  panels_ = nullptr;
}

}  // namespace fenrik
