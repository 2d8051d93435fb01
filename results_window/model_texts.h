// The model view's words in the language in use: a line of its problem list
// and the tooltips of a node and a member.
#pragma once

#include <string>

#include "model/model_problems.h"

namespace results_window {

// "節点 3 は節点 2 と同じ位置にあります。", "Node 3 is at the same point as node 2."
std::string ProblemLine(const truss::ModelProblem& problem);
// What the list shows when there is none: "問題は見つかりません。"
std::string NoProblemsLine();
// "節点 3：x 500、z -500、支持なし、荷重 x 0、z 1000",
// "Node 3: x 500, z -500; free; loads x 0, z 1000"
std::string NodeTip(const truss::PanelModel& model, int node);
// "部材 2：節点 2-3、A 10、I 3.333、E/E0 1、長さ 707.107 mm",
// "Member 2: nodes 2-3; A 10, I 3.333, E/E0 1; length 707.107 mm"
std::string MemberTip(const truss::PanelModel& model, int member);

}  // namespace results_window
