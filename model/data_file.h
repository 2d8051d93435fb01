// The model file: "Data (N mm)", counts, nodes, elements, supports, loads, "end".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/atomic_file.h"
#include "model/field_reader.h"
#include "model/panel_texts.h"
#include "model/truss_model.h"

namespace truss {

// Why the panels cannot be written as a data file.
enum class DataRefusalKind {
  kNone,
  kTooLarge,    // a box whose number is not finite: panel, row, box
  kOutOfRange,  // an element's node beyond the 16-bit range: panel, row, box
  kTooManySupports,
  kTooManyLoads,
  kE0TooLarge,
  kBadAction,  // an Actions window row: panel is its table, row its row, reason what is wrong
};

struct DataRefusal {
  DataRefusalKind kind = DataRefusalKind::kNone;
  const char* panel = "";  // "Node" or "Element"
  int row = 0;
  const char* box = "";     // "x", "load z", "left node", "E/E0", ...
  std::string reason = {};  // kBadAction: "is on a fixed direction"
  int limit = 0;            // the records the panels take, for kTooManySupports and kTooManyLoads
  bool operator==(const DataRefusal&) const = default;
};

// The status line text: "Node 3: x is too large.", "More than 27 loads.",
// "Spring 2 is on a fixed direction.".
std::string DataRefusalText(const DataRefusal& refusal);

// The file text that WriteDataFile would write, or the refusal.
struct [[nodiscard]] DataFileText {
  bool ok = false;
  DataRefusal refusal;  // why the panels cannot be written, when !ok
  explicit operator bool() const { return ok; }
  std::string content;
  int fixedCount = 0;
  int restraintCount = 0;  // springs and inclined rollers
  int elementCount = 0;
  int nodeCount = 0;
};
DataFileText FormatDataFile(const PanelTexts& panel);

// Why the Actions window's rows could not be written with the panels as they
// are (the first row that cannot stand), or none: the writer's own check.
[[nodiscard]] std::optional<DataRefusal> CheckActionRows(const PanelTexts& panel);

// Sets the panels' indeterminacy text from the counts of a formatted file.
void SetIndeterminacy(const DataFileText& file, PanelTexts& panel);

struct [[nodiscard]] DataFileWriteResult {
  bool ok = false;
  DataRefusal refusal;  // the panels could not be written, when !ok
  FileFailure failure;  // else the file could not be, when !ok
  explicit operator bool() const { return ok; }
};

// The status line text of a failed write: the refusal, or "Cannot write
// truss.dat: Permission denied" with the file named as given.
std::string DataFileWriteLine(const DataFileWriteResult& result, std::string_view name);

// Writes the rows in use of the panels to path (replacing any file), then sets
// the indeterminacy text. A refusal or a failed write changes nothing.
DataFileWriteResult WriteDataFile(const std::string& path, PanelTexts& panel,
                                  FileSystem& fs = RealFileSystem());
// Writes what FormatDataFile gave (file must be ok) to path; the caller sets
// the indeterminacy text when it was written.
WriteResult WriteFormattedDataFile(const std::string& path, const DataFileText& file,
                                   FileSystem& fs = RealFileSystem());

// How many values an element record has: five in data files, four in the
// older format, which has no second moment of area.
enum class ElementRecord { WithSecondMoment, WithoutSecondMoment };

// Limits of the reader's tables; a count above them fails the read.
struct ReadLimits {
  int nodeTable = 30;
  int elementTable = 60;
  // Node numbers of supports and loads: 1..this, or up to the node count
  // where that is larger and within nodeRows.
  int recordNodeMax = kMaxNodes;
  int nodeRows = kMaxNodes;  // rows the panels have, checked once all is read
  int elementRows = kMaxElements;
  // The windows' reader as it always was (its tables a little larger than
  // the rows, the counts said against the rows); any other capacity its own.
  static ReadLimits For(const ModelCapacity& capacity);
};

// A failed read's message is its reason alone, for the caller to word with
// the file's name: "the file ends early", "No such file or directory"; file
// says what failed when the file itself could not be read.
struct [[nodiscard]] ParseResult {
  bool ok = false;
  std::string message;  // why the file could not be read, when !ok
  FileFailure file;
  explicit operator bool() const { return ok; }
  TrussModel model;
  // The older format read a file with an actions block after "end", which
  // it has no place for.
  bool actionsLeftOut = false;
};

// Reads the fields of a data file in order: title, counts and E0, nodes,
// elements, supports, loads, then the actions block when the line after "end"
// is "actions 1" (model/actions_block.h). Nothing else after the last load
// is read.
ParseResult ParseDataFile(std::string_view content, ElementRecord layout, const ReadLimits& limits);
// Reads and parses the file at path; the reason names what went wrong.
ParseResult ParseDataFileAt(const std::string& path, ElementRecord layout,
                            const ReadLimits& limits);

struct ModelCount {
  int nodes = 0;
  int elements = 0;
  bool operator==(const ModelCount&) const = default;
};

struct [[nodiscard]] DataFileReadResult {
  bool ok = false;
  std::string message;  // why the file could not be read, when !ok, as in ParseResult
  FileFailure file;
  // When !ok because the file holds a whole model larger than the panels'
  // capacity: its counts (the message is the panels' reader's all the same).
  std::optional<ModelCount> beyondCapacity = std::nullopt;
  // Read by the older format, whose files have no actions: the file had an
  // actions block, which the panels do not hold (ParseResult's).
  bool actionsLeftOut = false;
  explicit operator bool() const { return ok; }
};

// The windows' refusal of a model larger than they hold: "big.dat has 401
// nodes and 799 members; the windows hold 27 and 51. fenrik-batch analyses
// it."
std::string BeyondWindowsText(std::string_view name, const ModelCount& count);

// Fills the panels from a parsed model in the order the reader sets them:
// supports and loads, E0 text, every row reset, then nodes and elements
// through the setters (so the row rules act).
void FillPanels(const TrussModel& model, ElementRecord layout, PanelTexts& panel);

// Reads the data file at path into the panels, up to their capacity.
// Nothing changes unless the whole file reads: on failure the panels, E0
// value included, are as before.
DataFileReadResult ReadDataFile(const std::string& path, PanelTexts& panel);
// The same for either element layout.
DataFileReadResult ReadModelFile(const std::string& path, ElementRecord layout, PanelTexts& panel);

}  // namespace truss
