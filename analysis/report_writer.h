// The comma-separated report of an analysis: its lines in print zones, the
// heading, the echo of the model read and the results of the solve.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/solve.h"
#include "model/truss_model.h"

namespace truss {

// Lines of the report, built in memory and written in one go.
class Report {
 public:
  Report& operator<<(std::string_view item) {
    text_ += item;
    return *this;
  }
  // Blanks up to the start of the next 14-column print zone.
  Report& Zone() {
    text_.append(kZoneWidth - (text_.size() - lineStart_) % kZoneWidth, ' ');
    return *this;
  }
  void EndLine() {
    text_ += "\r\n";
    lineStart_ = text_.size();
  }
  void EmptyLine() { EndLine(); }
  const std::string& Text() const { return text_; }

 private:
  static constexpr std::size_t kZoneWidth = 14;
  std::string text_;
  std::size_t lineStart_ = 0;  // where the line being written starts in text_
};

// The program's heading and the two empty lines after it.
void WriteHeading(Report& r);
// The model as read: title, counts, nodes, elements, supports and loads.
void WriteEcho(const TrussModel& m, Report& r);
// The actions' lines after the loads, for a model that has them:
//   # of actions =, 2
//   settlement z-component at node #, 1  (value=, 12.5 , )
//   temperature at elmt no., 3  (change=, 40 , alpha=, 1.2E-05 , )
// then an empty line.
void WriteActionsEcho(const Actions& actions, Report& r);
// Displacements, member forces and stresses, and reactions.
void WriteResults(const TrussModel& m, const AnalysisResults& res, Report& r);

}  // namespace truss
