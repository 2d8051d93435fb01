#include "analysis/run_analysis.h"

#include <cmath>
#include <string>
#include <vector>

#include "analysis/assembly.h"
#include "analysis/dense.h"
#include "analysis/lu_solver.h"
#include "analysis/member_mechanics.h"
#include "analysis/stability.h"
#include "model/data_file.h"
#include "model/number_forms.h"

namespace truss {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kZoneWidth = 14;

// Lines of the report, built in memory and written in one go.
class Report {
 public:
  Report& operator<<(const std::string& item) {
    line_ += item;
    return *this;
  }
  // Blanks up to the start of the next 14-column print zone.
  Report& Zone() {
    line_.append(kZoneWidth - line_.size() % kZoneWidth, ' ');
    return *this;
  }
  void EndLine() {
    text_ += line_;
    text_ += kCrLf;
    line_.clear();
  }
  void EmptyLine() { EndLine(); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::string line_;
};

std::string P(std::int16_t v) { return PrintForm(v); }
std::string P(double v) { return PrintForm(v); }

// Passes messages through, replacing the decomposition's success message when
// the structure is a mechanism, and notes a singular-row report.
class SolverStatus : public StatusLine {
 public:
  SolverStatus(StatusLine& line, bool mechanism) : line_(line), mechanism_(mechanism) {}
  void Show(Colour colour, std::string_view text) override {
    if (text == kMsgSingularRow) singularRow_ = true;
    if (mechanism_ && text == kMsgAnalysisCompleted) {
      ShowError(line_, kMsgUnstable);
      return;
    }
    line_.Show(colour, text);
  }
  void Beep() override { line_.Beep(); }
  bool SingularRow() const { return singularRow_; }

 private:
  StatusLine& line_;
  bool mechanism_;
  bool singularRow_ = false;
};

void WriteEcho(const TrussModel& m, Report& r) {
  r << "---";
  r.EndLine();
  r << m.title;
  r.EndLine();
  r << "---";
  r.EndLine();
  r << "# of nodes =," << P(m.nodeCount) << ", , # of elements =," << P(m.elementCount);
  r.EndLine();
  r << "Young-s modulus =," << P(m.e0);
  r.EndLine();
  r.EmptyLine();
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    r << "Node #," << P(static_cast<std::int16_t>(i + 1)) << ", x=," << P(m.nodes[i].x) << ", z=,"
      << P(m.nodes[i].z);
    r.EndLine();
  }
  r.EmptyLine();
  for (std::size_t i = 0; i < m.elements.size(); ++i) {
    const Element& e = m.elements[i];
    r << "Elmt no.," << P(static_cast<std::int16_t>(i + 1)) << ", [," << P(e.left) << ", -,"
      << P(e.right) << ", ] : Area =," << P(e.area) << ", SecMInertia =," << P(e.secondMoment)
      << ", Rigidity-Ratio =," << P(e.youngRatio);
    r.EndLine();
  }
  r.EmptyLine();
  r << "# of fixed disp. =," << P(m.fixedCount);
  r.EndLine();
  for (const FixedDisplacement& f : m.fixed) {
    r << AxisName(f.direction) << "-component at node #," << P(f.node);
    r.EndLine();
  }
  r.EmptyLine();
  r << "# of given forces =," << P(m.forceCount);
  r.EndLine();
  for (const GivenForce& f : m.forces) {
    r << AxisName(f.direction) << "-component at node #," << P(f.node) << " (value=," << P(f.value)
      << ", )";
    r.EndLine();
  }
  r.EmptyLine();
}

// The first reason the model cannot be analysed, or empty.
std::string ModelFault(const TrussModel& m) {
  // A negative count reads no records, but a report with one would not read
  // back: the file is not one the panels could have written.
  if (m.nodeCount < 0) return "The node count is negative.";
  if (m.elementCount < 0) return "The element count is negative.";
  if (m.fixedCount < 0) return "The support count is negative.";
  if (m.forceCount < 0) return "The load count is negative.";
  if (m.nodeCount > kMaxNodes) return "More than 27 nodes.";
  if (m.elementCount > kMaxElements) return "More than 51 elements.";
  if (m.fixed.size() > std::size_t{kMaxConditionRecords})
    return "More than 27 fixed displacements.";
  if (m.forces.size() > std::size_t{kMaxConditionRecords}) return "More than 27 loads.";
  const int nodes = std::max<int>(m.nodeCount, 0);
  auto exists = [&](int node) { return node >= 1 && node <= nodes; };
  for (std::size_t i = 0; i < m.elements.size(); ++i) {
    const Element& e = m.elements[i];
    const std::string name = "Element " + std::to_string(i + 1) + ": ";
    for (const int node : {int(e.left), int(e.right)})
      if (!exists(node)) return name + "node " + std::to_string(node) + " does not exist.";
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& b = m.nodes[e.right - 1];
    if (a.x == b.x && a.z == b.z) return name + "zero length.";
    if (!(e.area > 0)) return name + "area is not positive.";
    if (!(e.youngRatio > 0)) return name + "E/E0 is not positive.";
  }
  if (!(m.e0 > 0)) return "E0 is not positive.";
  auto record = [&](const char* kind, std::size_t i, int node, int direction) -> std::string {
    const std::string name = std::string(kind) + " " + std::to_string(i + 1) + ": ";
    if (!exists(node)) return name + "node " + std::to_string(node) + " does not exist.";
    if (direction != kDirectionX && direction != kDirectionZ)
      return name + "direction " + std::to_string(direction) + " is not 1 or 2.";
    return {};
  };
  for (std::size_t i = 0; i < m.fixed.size(); ++i)
    if (auto fault = record("Support", i, m.fixed[i].node, m.fixed[i].direction); !fault.empty())
      return fault;
  for (std::size_t i = 0; i < m.forces.size(); ++i)
    if (auto fault = record("Load", i, m.forces[i].node, m.forces[i].direction); !fault.empty())
      return fault;
  return {};
}

struct Results {
  std::vector<double> displacement;  // ux, uz per node, mm
  std::vector<MemberForceResult> members;
  std::vector<double> reaction;  // x, z per node, N
  bool AllFinite() const {
    for (double v : displacement)
      if (!std::isfinite(v)) return false;
    for (const MemberForceResult& f : members)
      if (!std::isfinite(f.force) || !std::isfinite(f.stress)) return false;
    for (double v : reaction)
      if (!std::isfinite(v)) return false;
    return true;
  }
};

Results Solve(const TrussModel& m, StatusLine& status) {
  const int n = 2 * std::max<int>(m.nodeCount, 0);
  Matrix k = AssembleStiffness(m);
  const Matrix k0 = k;
  ApplySupports(k, m);
  std::vector<bool> supported(n + 1, false);
  for (const FixedDisplacement& f : m.fixed) supported[DofNumber(f.node, f.direction)] = true;

  SolverStatus solverStatus(status, IsMechanism(m));
  Vector<double> b(n);  // first the row scales, then the loads, then the solution
  PivotRecord pivots(n);
  for (int i = 1; i <= n; ++i) pivots(i) = static_cast<std::int16_t>(i);
  LuDecompose(k, b, pivots, n, solverStatus);

  for (int i = 1; i <= n; ++i) b(i) = 0;
  for (const GivenForce& f : m.forces) {
    const int i = DofNumber(f.node, f.direction);
    if (supported[i]) {
      ShowError(status, kMsgLoadOnFixedPoint);
      b(i) = 0;
    } else {
      b(i) = f.value;
    }
  }
  // After a singular row the matrix was never factorised; the solution stays 0.
  if (solverStatus.SingularRow())
    for (int i = 1; i <= n; ++i) b(i) = 0;
  else
    LuSubstitute(k, b, pivots, n, status);

  Results r;
  for (int i = 1; i <= n; ++i) r.displacement.push_back(b(i) / m.e0);
  for (const Element& e : m.elements) {
    const NodeCoord& a = m.nodes[e.left - 1];
    const NodeCoord& c = m.nodes[e.right - 1];
    r.members.push_back(MemberForce(a.x, a.z, c.x, c.z, e.youngRatio, e.area, b(2 * e.left - 1),
                                    b(2 * e.left), b(2 * e.right - 1), b(2 * e.right)));
  }
  for (int row = 1; row <= n; ++row) {
    double sum = 0;
    for (int j = 1; j <= n; ++j) sum = sum + k0(row, j) * b(j);
    r.reaction.push_back(sum);
  }
  return r;
}

// A heading line and one line per node with its x and z values.
void WriteNodeSection(const char* title, const std::vector<double>& values, int nodeCount,
                      Report& r) {
  r << title;
  r.EndLine();
  r << "Node,";
  r.Zone() << "x-dir,";
  r.Zone() << "z-dir,";
  r.EndLine();
  for (int node = 1; node <= nodeCount; ++node) {
    r << P(static_cast<std::int16_t>(node)) << ", " << P(values[2 * node - 2]) << ", "
      << P(values[2 * node - 1]);
    r.EndLine();
  }
}

void WriteResults(const TrussModel& m, const Results& res, Report& r) {
  r << "--- Results ---";
  r.EndLine();
  WriteNodeSection("Displacements:", res.displacement, m.nodeCount, r);
  r.EmptyLine();
  r << "Tension/Stress";
  r.EndLine();
  r << "Element,";
  r.Zone() << "Tension,";
  r.Zone() << "Stress";
  r.EndLine();
  for (std::size_t e = 0; e < res.members.size(); ++e) {
    r << P(static_cast<std::int16_t>(e + 1)) << ", " << P(res.members[e].force) << ", "
      << P(res.members[e].stress);
    r.EndLine();
  }
  r.EmptyLine();
  WriteNodeSection("Reaction (or Applied) forces:", res.reaction, m.nodeCount, r);
}

// The unbounded reader: the analysis checks the counts itself, after the echo.
ReadLimits ScratchLimits() {
  ReadLimits limits;
  limits.nodeTable = limits.elementTable = limits.recordNodeMax = 32767;
  limits.nodeRows = limits.elementRows = 32767;
  return limits;
}

}  // namespace

AnalysisOutcome RunAnalysis(const std::string& scratchPath, const std::string& resultsPath,
                            StatusLine& status, FileSystem& fs) {
  AnalysisOutcome outcome;
  ShowInfo(status, "");
  Report report;
  report << "FEM, /plane truss/, 04-09-1990";
  report.EndLine();
  report.EmptyLine();
  report.EmptyLine();

  auto writeReport = [&]() {
    const WriteResult written = WriteFileAtomically(resultsPath, report.Text(), fs);
    if (!written)
      ShowError(status, "Cannot write " + FileNameOf(resultsPath) + ": " + written.reason);
  };

  const ParseResult parsed =
      ParseDataFileAt(scratchPath, ElementRecord::WithSecondMoment, ScratchLimits());
  if (!parsed.ok) {
    // No stale results of an earlier model may remain.
    writeReport();
    ShowError(status, "Cannot read " + FileNameOf(scratchPath) + ": " + parsed.reason);
    return outcome;
  }
  const TrussModel& model = parsed.model;
  outcome.e0 = model.e0;
  WriteEcho(model, report);

  if (const std::string fault = ModelFault(model); !fault.empty()) {
    writeReport();
    ShowError(status, fault);
    return outcome;
  }

  const Results results = Solve(model, status);
  if (!results.AllFinite()) {
    writeReport();
    ShowError(status, kMsgUnstable);
    return outcome;
  }
  WriteResults(model, results, report);
  writeReport();
  return outcome;
}

void AnalyzePanels(PanelTexts& panel, const std::string& scratchPath,
                   const std::string& resultsPath, StatusLine& status, FileSystem& fs) {
  const DataFileWriteResult written = WriteDataFile(scratchPath, panel, fs);
  if (!written) {
    ShowError(status, written.message);
    return;
  }
  const AnalysisOutcome outcome = RunAnalysis(scratchPath, resultsPath, status, fs);
  if (outcome.e0) panel.SetE0Value(*outcome.e0);
}

}  // namespace truss
