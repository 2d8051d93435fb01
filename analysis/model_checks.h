// The checks a model read from a data file passes before it is solved.
#pragma once

#include <string>

#include "model/truss_model.h"

namespace truss {

enum class ModelFaultKind {
  kNone,
  kNegativeNodeCount,
  kNegativeElementCount,
  kNegativeSupportCount,
  kNegativeLoadCount,
  kTooManyNodes,  // value: the capacity's count, as for the three below
  kTooManyElements,
  kTooManySupports,
  kTooManyLoads,
  kElementNodeMissing,  // item: the element, value: the node it names
  kZeroLength,          // item: the element
  kAreaNotPositive,     // item: the element
  kYoungRatioNotPositive,
  kE0NotPositive,
  kSupportNodeMissing,  // item: the support record, value: the node
  kSupportDirection,    // item: the support record, value: the direction
  kLoadNodeMissing,     // item: the load record, value: the node
  kLoadDirection,       // item: the load record, value: the direction
};

// The first reason a model cannot be analysed; true when there is none.
struct [[nodiscard]] ModelCheck {
  ModelFaultKind kind = ModelFaultKind::kNone;
  int item = 0;   // the element, support or load (from 1) the fault is in
  int value = 0;  // the node or direction it names
  explicit operator bool() const { return kind == ModelFaultKind::kNone; }
  bool operator==(const ModelCheck&) const = default;
};

// The counts are checked against the capacity of the panels that wrote the
// model: the windows', unless a program without windows says otherwise.
ModelCheck ModelFault(const TrussModel& m, const ModelCapacity& capacity = kWindowsCapacity);

// The status line text of a fault: "Element 3: zero length.", "More than 27
// nodes."; empty for none.
std::string ModelFaultText(const ModelCheck& check);

}  // namespace truss
