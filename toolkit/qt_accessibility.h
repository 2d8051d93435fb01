// What the accessibility bridge is told beyond Qt's own: top-level windows
// with the window role, pictures as graphics, tables read from data a widget
// holds (a list shown as text, a picture's figures), and Shift+F10 as the
// keyboard's context menu key.
#pragma once

#include <QWidget>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

// Installs the interface factory and the key filter once; every window
// calls it before its first widget is made.
void InstallAccessibility();

// A widget the bridge reads as a table of the data it is given, whatever
// it shows on the screen.
class TableSource {
 public:
  virtual ~TableSource() = default;
  const AccessibleTable& Table() const { return table_; }
  // Keeps the table and tells the bridge that it changed. The source is a
  // QWidget.
  void SetTable(AccessibleTable table);

 private:
  AccessibleTable table_;
};

// A widget the bridge reads as a graphic (a picture), by its accessible
// name and description.
class GraphicSource {
 public:
  virtual ~GraphicSource() = default;
};

// A child that lies over the whole of its parent, shows nothing and takes no
// input: the parent's table, for a parent whose own interface is no table.
TableSource* MakeTableOverlay(QWidget* parent);

// A top-level widget of plain QWidget class read as a window (Qt gives it the
// role of a filler); unmarked before it is deleted.
void MarkAsWindow(QWidget* window);
void UnmarkWindow(QWidget* window);

}  // namespace toolkit::qt
