// The reader of the older format: the data file reader with four-value
// element records.
#include "model/old_data_file.h"

namespace truss {

DataFileReadResult ReadOldDataFile(const std::string& path, PanelTexts& panel) {
  const ParseResult parsed =
      ParseDataFileAt(path, ElementRecord::WithoutSecondMoment, ReadLimits{});
  if (!parsed.ok) return {false, parsed.message, parsed.file};
  FillPanels(parsed.model, ElementRecord::WithoutSecondMoment, panel);
  return {true, {}, {}};
}

}  // namespace truss
