// fenrik-batch self-weight: a load case of the truss whose only loads are
// its members' weights, and the shares that go straight into the supports.
#include <cstdio>
#include <optional>
#include <string>

#include "analysis/model_checks.h"
#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/command_line.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "design/section_table.h"
#include "design/self_weight.h"
#include "model/analysed_model.h"
#include "model/data_file.h"
#include "model/number_text.h"

namespace fenrik::batch {
namespace {

namespace design = truss::design;

// A force in newtons to six significant digits.
std::string Newtons(double value) { return truss::NumberText(value, truss::kFigureStyle) + " N"; }

}  // namespace

int SelfWeight(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  const std::vector<std::string>& names = line.operands();
  const std::string* tablePath = line.Value("--sections");
  if (tablePath && tablePath->empty()) {
    err << "fenrik-batch: --sections needs a value; see fenrik-batch --help\n";
    return kUnreadableInput;
  }
  std::optional<double> density;
  if (const std::string* value = line.Value("--density")) {
    density = PositiveNumber(*value);
    if (!density) {
      err << "fenrik-batch: " << NumberOptionError("--density", *value) << '\n';
      return kUnreadableInput;
    }
  }
  const bool force = line.Has("--force");

  truss::PanelTexts panel(truss::kFileFormatCapacity);
  if (const int read = ReadModel(names[0], panel, err); read != kDone) return read;
  std::optional<design::SectionTable> table;
  const std::optional<std::string> tableFile =
      tablePath ? std::optional<std::string>(*tablePath) : std::nullopt;
  if (const int read = ReadOptionalSectionTable(tableFile, table, err); read != kDone) return read;
  // The model as the panels write it: what an analysis of NEW.dat reads.
  const truss::AnalysedModelRead analysed = truss::AnalysedModelOf(panel);
  if (!analysed) {
    err << "fenrik-batch: " << Printable(names[0]) << ": " << analysed.message << '\n';
    return kUnreadableInput;
  }
  const truss::TrussModel& model = analysed.model;
  // A member must join two nodes of the model to have a length.
  if (const truss::ModelCheck fault = truss::ModelFault(model, truss::kFileFormatCapacity);
      !fault) {
    err << "fenrik-batch: " << Printable(names[0]) << ": " << truss::ModelFaultText(fault) << '\n';
    return kUnreadableInput;
  }

  const std::vector<double> masses = design::MemberMasses(model, table ? &*table : nullptr,
                                                          density.value_or(design::kSteelDensity));
  const design::SelfWeight weight = design::SelfWeightOf(model, masses);
  if (!weight.Finite()) {
    err << "fenrik-batch: " << Printable(names[0]) << ": " << design::UnboundedWeightText(weight)
        << ".\n";
    return kUnreadableInput;
  }
  truss::PanelTexts loads(truss::kFileFormatCapacity);
  truss::FillPanels(design::SelfWeightCase(model, weight), truss::ElementRecord::WithSecondMoment,
                    loads);
  const int saved = SaveModel(names[1], loads, force, err);
  if (saved != kDone) return saved;
  out << "Total weight of the members " << Newtons(weight.total) << ".\n";
  for (const design::SupportShare& share : weight.supports)
    out << "Straight into the support at node " << share.node << ": " << Newtons(share.force)
        << ".\n";
  out.flush();
  return kDone;
}

}  // namespace fenrik::batch
