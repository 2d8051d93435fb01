// A mechanism's free motion in the window's language, for the model view's
// problem list and the influence window (the status line keeps the
// analysis's English sentence).
#pragma once

#include <string>

#include "model/motion_name.h"

namespace results_window {

// "トラス全体が x 方向に移動できます。", "Nodes 3 and 4 can move in x."; empty
// for kNone.
std::string MotionText(const truss::MotionName& name);

}  // namespace results_window
