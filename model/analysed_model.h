// A model file, or the panels, read as an analysis reads them: written out
// as the scratch file would be and parsed back, so that every command that
// solves a model solves what analyze solves.
#pragma once

#include <string>

#include "model/panel_texts.h"
#include "model/truss_model.h"

namespace truss {

struct [[nodiscard]] AnalysedModelRead {
  bool ok = false;
  explicit operator bool() const { return ok; }
  bool unreadable = false;  // the file itself, as the reader words it in message
  std::string message;      // why not, when !ok
  TrussModel model;
};

// The file read into the panels as Fenrik's Input reads it, then as below
// (unreadable, with the reader's reason, when the file cannot be read).
AnalysedModelRead ReadAnalysedModel(const std::string& path,
                                    const ModelCapacity& capacity = kFileFormatCapacity);

// The panels as an analysis of their file sees them, within the read limits
// of capacity; the writer's refusal or the parser's message when not.
AnalysedModelRead AnalysedModelOf(const PanelTexts& panel,
                                  const ModelCapacity& capacity = kFileFormatCapacity);

}  // namespace truss
