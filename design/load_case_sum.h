// The factored sum of load cases of one truss, as combine writes it: the
// first case's truss with, in each load box, the sum of factor times the
// case's load, and the cases' settlements, temperatures and misfits factored.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "model/panel_texts.h"

namespace truss::design {

struct LoadCaseFile {
  double factor = 1;
  std::string path;
};

enum class CaseSumFault {
  kNone,
  kUnreadable,     // the case's file could not be read: reason is the reader's message
  kNotACase,       // the case's truss differs from the first's: reason is the first difference
  kLoadTooLarge,   // a node's summed load is not finite
  kActionRefused,  // the cases' actions cannot be factored: reason is the refusal
};

struct [[nodiscard]] CaseSum {
  CaseSumFault fault = CaseSumFault::kNone;
  std::size_t caseIndex = 0;  // the case unreadable or not of the first's truss
  std::string reason;
  int node = 0;  // the node of a load too large, in x or z
  NodeText direction = NodeText::LoadX;
  // The first case's panels holding the sum; none after a fault.
  std::unique_ptr<PanelTexts> panels;
  explicit operator bool() const { return fault == CaseSumFault::kNone; }
};

// Reads every case as Fenrik's Input does, in order, stopping at the first
// fault. The sum is 0 ("0", no load record) where it is 0 in single precision.
CaseSum SumLoadCases(std::span<const LoadCaseFile> cases);

}  // namespace truss::design
