// The model file: "Data (N mm)", counts, nodes, elements, supports, loads, "end".
#pragma once

#include <string>

#include "model/atomic_file.h"
#include "model/field_reader.h"
#include "model/panel_texts.h"
#include "model/truss_model.h"

namespace truss {

struct DataFileWriteResult {
  bool ok = false;
  std::string message;  // a short reason for the status line when !ok
  explicit operator bool() const { return ok; }
};

// The file text that WriteDataFile would write, or the refusal.
struct DataFileText {
  bool ok = false;
  std::string message;  // why the panels cannot be written, when !ok
  explicit operator bool() const { return ok; }
  std::string content;
  int fixedCount = 0;
  int elementCount = 0;
  int nodeCount = 0;
};
DataFileText FormatDataFile(const PanelTexts& panel);

// Writes the rows in use of the panels to path (replacing any file), then sets
// the indeterminacy text. A refusal or a failed write changes nothing.
DataFileWriteResult WriteDataFile(const std::string& path, PanelTexts& panel,
                                  FileSystem& fs = RealFileSystem());
// WriteDataFile for a caller that has formatted the panels already: file is
// what FormatDataFile gave for them, unchanged since.
DataFileWriteResult WriteFormattedDataFile(const std::string& path, const DataFileText& file,
                                           PanelTexts& panel, FileSystem& fs = RealFileSystem());

// How many values an element record has: five in data files, four in the
// older format, which has no second moment of area.
enum class ElementRecord { WithSecondMoment, WithoutSecondMoment };

// Limits of the reader's tables; a count above them fails the read.
struct ReadLimits {
  int nodeTable = 30;
  int elementTable = 60;
  int recordNodeMax = kMaxNodes;  // node numbers of supports and loads: 1..this
  int nodeRows = kMaxNodes;       // rows the panels have, checked once all is read
  int elementRows = kMaxElements;
};

struct ParseResult {
  bool ok = false;
  std::string message;  // why the file could not be read, when !ok
  explicit operator bool() const { return ok; }
  TrussModel model;
};

// Reads the fields of a data file in order: title, counts and E0, nodes,
// elements, supports, loads. Nothing after the last load is read.
ParseResult ParseDataFile(std::string_view content, ElementRecord layout, const ReadLimits& limits);
// Reads and parses the file at path; the reason names what went wrong.
ParseResult ParseDataFileAt(const std::string& path, ElementRecord layout,
                            const ReadLimits& limits);

struct DataFileReadResult {
  bool ok = false;
  std::string message;  // why the file could not be read, when !ok
  explicit operator bool() const { return ok; }
};

// Fills the panels from a parsed model in the order the reader sets them:
// supports and loads, E0 text, every row reset, then nodes and elements
// through the setters (so the row rules act).
void FillPanels(const TrussModel& model, ElementRecord layout, PanelTexts& panel);

// Reads the data file at path into the panels. Nothing changes unless the
// whole file reads: on failure the panels, E0 value included, are as before.
DataFileReadResult ReadDataFile(const std::string& path, PanelTexts& panel);

}  // namespace truss
