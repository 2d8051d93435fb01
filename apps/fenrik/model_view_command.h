// Fenrik's model view on its input panels: the window opened and closed from
// the panels' context menu, its clicks selecting rows and the rows it
// highlights, and whether it was open, and where, kept in the settings file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "panels/input_panels.h"
#include "results_window/model_view_window.h"

namespace fenrik {

// "left,top,width,height" as the settings file keeps it; none for a text
// that is not four whole numbers.
std::optional<results_window::ModelViewGeometry> ParseGeometry(const std::string& text);
std::string GeometryText(const results_window::ModelViewGeometry& geometry);

class ModelViewCommand {
 public:
  // What the panels are handed; the command must outlive the panels.
  panels::ModelViewOption Option();
  // Makes the window for the panels once they exist, and opens it when the
  // settings say it was open at the end of the last run, or when asked.
  void Attach(panels::InputPanels& panels, bool open);

  // Opens the view, in front with the focus unless told not to.
  void Open(bool activate = true);
  void Close();
  void Toggle();
  // Writes whether it is open and where it stands (nothing while it has
  // never been opened).
  void Remember() const;
  // Ends the window, before the panels it follows go.
  void Detach();

  // The window, once it has been opened; null before.
  results_window::ModelViewWindow* Window() const { return window_.get(); }

 private:
  void Make();

  panels::InputPanels* panels_ = nullptr;
  std::unique_ptr<results_window::ModelViewWindow> window_;
};

}  // namespace fenrik
