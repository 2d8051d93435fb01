// The checks a model read from a data file passes before it is solved.
#pragma once

#include <string>

#include "model/truss_model.h"

namespace truss {

// The first reason the model cannot be analysed, or empty.
std::string ModelFault(const TrussModel& m);

}  // namespace truss
