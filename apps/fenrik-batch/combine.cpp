// The combine command: the cases summed in the core, worded and saved here.
#include "apps/fenrik-batch/combine.h"

#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/printable_text.h"
#include "model/data_file.h"

namespace fenrik::batch {
namespace {

using truss::design::CaseSum;
using truss::design::CaseSumFault;

// The line that says why the cases were not summed, and combine's exit status.
int SayCaseSumFault(const CaseSum& sum, const std::string& newPath, std::span<const LoadCase> cases,
                    std::ostream& err) {
  err << "fenrik-batch: ";
  switch (sum.fault) {
    case CaseSumFault::kUnreadable:
      err << truss::FileFailureText(truss::FileAction::kRead, Printable(cases[sum.caseIndex].path),
                                    sum.reason)
          << '\n';
      return kUnreadableInput;
    case CaseSumFault::kNotACase:
      err << Printable(cases[sum.caseIndex].path) << " is not a load case of "
          << Printable(cases.front().path) << ": " << sum.reason << '\n';
      return kUnreadableInput;
    case CaseSumFault::kLoadTooLarge:
      err << Printable(newPath) << ": Node " << sum.node << ": load "
          << (sum.direction == truss::NodeText::LoadX ? "x" : "z") << " is too large.\n";
      return kFailed;
    case CaseSumFault::kActionRefused:
    case CaseSumFault::kNone:
      break;
  }
  err << Printable(newPath) << ": " << sum.reason << '\n';
  return kFailed;
}

}  // namespace

int Combine(const std::string& newPath, const std::vector<LoadCase>& cases, bool force,
            std::ostream& err) {
  const CaseSum sum = truss::design::SumLoadCases(cases);
  if (!sum) return SayCaseSumFault(sum, newPath, cases, err);
  return SaveModel(newPath, *sum.panels, force, err);
}

}  // namespace fenrik::batch
