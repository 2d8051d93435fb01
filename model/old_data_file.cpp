// The reader of the older format: the data file reader with four-value
// element records.
#include "model/old_data_file.h"

namespace truss {

DataFileReadResult ReadOldDataFile(const std::string& path, PanelTexts& panel) {
  return ReadModelFile(path, ElementRecord::WithoutSecondMoment, panel);
}

}  // namespace truss
