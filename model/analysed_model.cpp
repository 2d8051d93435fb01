// The model file through the panels and the scratch file's form.
#include "model/analysed_model.h"

#include "model/data_file.h"
#include "model/panel_texts.h"

namespace truss {

AnalysedModelRead ReadAnalysedModel(const std::string& path, const ModelCapacity& capacity) {
  AnalysedModelRead out;
  PanelTexts panel(capacity);
  const DataFileReadResult read = ReadDataFile(path, panel);
  if (!read) {
    out.unreadable = true;
    out.message = read.message;
    return out;
  }
  return AnalysedModelOf(panel, capacity);
}

AnalysedModelRead AnalysedModelOf(const PanelTexts& panel, const ModelCapacity& capacity) {
  AnalysedModelRead out;
  const DataFileText text = FormatDataFile(panel);
  if (!text) {
    out.message = DataRefusalText(text.refusal);
    return out;
  }
  ParseResult parsed =
      ParseDataFile(text.content, ElementRecord::WithSecondMoment, ReadLimits::For(capacity));
  if (!parsed) {
    out.message = parsed.message;
    return out;
  }
  out.model = std::move(parsed.model);
  out.ok = true;
  return out;
}

}  // namespace truss
