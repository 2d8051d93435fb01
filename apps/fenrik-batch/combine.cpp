// The combine command: case comparison and the factored sum of the loads.
#include "apps/fenrik-batch/combine.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "model/data_file.h"
#include "model/number_forms.h"
#include "model/number_reading.h"
#include "model/panel_texts.h"

namespace fenrik::batch {
namespace {

using truss::ElementText;
using truss::NodeFlag;
using truss::NodeText;
using truss::PanelTexts;
using truss::TextValue;

std::string Value(double v) { return truss::NumberText(v); }

// The first way b differs from a in its truss, as "node 3 z is 500, not 400".
std::string Difference(const PanelTexts& a, const PanelTexts& b) {
  const int nodes = truss::NodeRowsInUse(a), elements = truss::ElementRowsInUse(a);
  if (truss::NodeRowsInUse(b) != nodes)
    return std::to_string(truss::NodeRowsInUse(b)) + " nodes, not " + std::to_string(nodes);
  if (truss::ElementRowsInUse(b) != elements)
    return std::to_string(truss::ElementRowsInUse(b)) + " members, not " + std::to_string(elements);
  if (a.E0Value() != b.E0Value()) return "E0 " + Value(b.E0Value()) + ", not " + Value(a.E0Value());
  const std::pair<NodeText, const char*> coordinates[] = {{NodeText::X, "x"}, {NodeText::Z, "z"}};
  const std::pair<NodeFlag, const char*> flags[] = {{NodeFlag::FixX, "x"}, {NodeFlag::FixZ, "z"}};
  for (int row = 1; row <= nodes; ++row) {
    const std::string node = "node " + std::to_string(row) + " ";
    for (const auto& [which, name] : coordinates) {
      const double va = TextValue(a.Text(row, which)), vb = TextValue(b.Text(row, which));
      if (va != vb) return node + name + " " + Value(vb) + ", not " + Value(va);
    }
    for (const auto& [which, name] : flags)
      if (a.Flag(row, which) != b.Flag(row, which))
        return node + (b.Flag(row, which) ? "fixed" : "free") + " in " + name + ", not " +
               (a.Flag(row, which) ? "fixed" : "free");
  }
  const std::pair<ElementText, const char*> texts[] = {{ElementText::Left, "left node"},
                                                       {ElementText::Right, "right node"},
                                                       {ElementText::Area, "area"},
                                                       {ElementText::SecondMoment, "second moment"},
                                                       {ElementText::YoungRatio, "E/E0"}};
  for (int row = 1; row <= elements; ++row)
    for (const auto& [which, name] : texts) {
      const double va = TextValue(a.Text(row, which)), vb = TextValue(b.Text(row, which));
      if (va != vb)
        return "member " + std::to_string(row) + " " + name + " " + Value(vb) + ", not " +
               Value(va);
    }
  return {};
}

}  // namespace

int Combine(const std::string& newPath, const std::vector<LoadCase>& cases, bool force,
            std::ostream& err) {
  std::vector<std::unique_ptr<PanelTexts>> panels;
  for (const LoadCase& c : cases) {
    panels.push_back(std::make_unique<PanelTexts>(truss::kFileFormatCapacity));
    const truss::DataFileReadResult read = truss::ReadDataFile(c.path, *panels.back());
    if (!read) {
      err << "fenrik-batch: "
          << truss::FileFailureText(truss::FileAction::kRead, Printable(c.path), read.message)
          << '\n';
      return kUnreadableInput;
    }
    if (panels.size() == 1) continue;
    const std::string difference = Difference(*panels.front(), *panels.back());
    if (!difference.empty()) {
      err << "fenrik-batch: " << Printable(c.path) << " is not a load case of "
          << Printable(cases.front().path) << ": " << difference << '\n';
      return kUnreadableInput;
    }
  }
  PanelTexts& combined = *panels.front();
  int rows = 0;  // beyond every case's rows held, no case has a load
  for (const auto& p : panels) rows = std::max(rows, p->NodeRowsHeld());
  for (int row = 1; row <= rows; ++row)
    for (const NodeText which : {NodeText::LoadX, NodeText::LoadZ}) {
      double sum = 0;
      for (std::size_t k = 0; k < cases.size(); ++k)
        sum += cases[k].factor * TextValue(panels[k]->Text(row, which));
      if (!std::isfinite(sum)) {
        err << "fenrik-batch: " << Printable(newPath) << ": Node " << row << ": load "
            << (which == NodeText::LoadX ? "x" : "z") << " is too large.\n";
        return kFailed;
      }
      // The file holds loads in single precision: a sum that is 0 there is
      // no load, and gets no load record, as a box holding 0.
      combined.SetText(row, which, static_cast<float>(sum) == 0 ? "0" : truss::NumberText(sum));
    }
  return SaveModel(newPath, combined, force, err);
}

}  // namespace fenrik::batch
