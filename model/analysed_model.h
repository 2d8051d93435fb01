// A model file read as an analysis reads it: into the panels, written out as
// the scratch file would be, and parsed back, so that every command that
// solves a model solves what analyze solves.
#pragma once

#include <string>

#include "model/truss_model.h"

namespace truss {

struct [[nodiscard]] AnalysedModelRead {
  bool ok = false;
  explicit operator bool() const { return ok; }
  bool unreadable = false;  // the file itself, as the reader words it in message
  std::string message;      // why not, when !ok
  TrussModel model;
};

AnalysedModelRead ReadAnalysedModel(const std::string& path,
                                    const ModelCapacity& capacity = kFileFormatCapacity);

}  // namespace truss
