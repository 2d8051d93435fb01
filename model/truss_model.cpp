// The axis names of support and load records.
#include "model/truss_model.h"

namespace truss {

const char* AxisName(std::int16_t direction) { return direction == kDirectionX ? "x" : "z"; }

}  // namespace truss
