// What the rest of the toolkit needs from the windows.
#pragma once

#include <QMenu>
#include <QWidget>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

// The context menu items of the window that holds the widget, asked for now;
// none for a widget outside the toolkit's windows.
std::vector<MenuItem> WindowMenuItems(QWidget* widget);
// True when that window's history takes the undo and redo keys; RunWindowUndo
// runs its undo (or redo).
bool WindowTakesUndo(QWidget* widget);
void RunWindowUndo(QWidget* widget, bool redo);
// True when that window takes dropped files.
bool WindowTakesDrops(QWidget* widget);

// Adds the items to the menu, children as submenus; handlers run as Fire.
void AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items);

// Hides every window for good without its Unload handler (QuitNow).
void EndAllWindows();

}  // namespace toolkit::qt
