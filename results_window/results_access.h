// What a screen reader is given for the results window's views: each list as
// a table of its items, each picture's name and a sentence on its extremes,
// in the window's language.
#pragma once

#include <string>

#include "results/results_data.h"
#include "results_window/view_image.h"
#include "toolkit/toolkit.h"

namespace results_window {

// The list beside the view: a row per member (stresses with whether the
// member buckles under the E0 given, axial forces) or per node (z
// displacements), the values as the list prints them.
toolkit::AccessibleTable ListTable(const truss::ResultsData& data, double e0, ResultView view);

struct ViewDescription {
  std::string name;  // the view's title
  std::string sentence;
};
ViewDescription DescribeView(const truss::ResultsData& data, ResultView view);

}  // namespace results_window
