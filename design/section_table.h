// Section tables: the sections a member may take, each with its area, second
// moment and mass per metre, read from a comma-separated file.
//
// The file's first line that is not a comment is the header
//   name,A (mm^2),I (mm^4),mass (kg/m)
// (further columns, such as the dimensions, are allowed and ignored, but for
// an optional "I out of plane (mm^4)", the second moment for buckling out of
// the truss's plane, I where it is not given); then
// one section a row. Lines that start with '#' are comments, before the header
// or among the rows; blank lines are skipped. Fields follow RFC 4180 (double
// quotes around a field with a comma or quote, inner quotes doubled).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_failure.h"

namespace truss::design {

struct Section {
  std::string name;
  double area = 0;          // mm^2
  double secondMoment = 0;  // mm^4
  double massPerMetre = 0;  // kg/m
  // mm^4, for buckling out of the truss's plane; 0 where the table gives
  // none (the section's I counts).
  double outOfPlaneSecondMoment = 0;
  double OutOfPlaneSecondMoment() const {
    return outOfPlaneSecondMoment > 0 ? outOfPlaneSecondMoment : secondMoment;
  }
};

// The sections ordered lightest first: by mass per metre, equal masses by
// area, then as the file lists them.
struct SectionTable {
  std::vector<Section> sections;
  // The index of the section whose area and second moment equal these when
  // both are rounded to 15 significant digits (the digits a model file
  // keeps), the first such; none when no section matches.
  std::optional<std::size_t> Matching(double area, double secondMoment) const;
};

// Why a table was refused.
enum class TableFault {
  kNone,
  kUnreadable,     // the file could not be read: error holds the errno (0 if none)
  kNoHeader,       // no line besides comments and blank ones
  kWrongHeader,    // the first four header fields are not the expected ones
  kShortRow,       // a row with fewer than four fields, or an unclosed quote
  kEmptyName,      // a row without a name
  kNameNotText,    // a name that is not valid UTF-8 or holds a control character
  kNotANumber,     // a value that is not a whole number text: column says which
  kNotPositive,    // a value that is zero, negative or not finite
  kDuplicateName,  // a name a row above has already
  kNoRows,         // a header but no section
};

struct SectionTableRead {
  TableFault fault = TableFault::kNone;
  int line = 0;      // the file's line of the fault (1-based), 0 for the whole file
  int column = 0;    // the 1-based column of the value of kNotANumber / kNotPositive
  FileFailure file;  // why the file could not be read, for kUnreadable
  // A sentence naming the file and line, e.g. "tubes.csv, line 7: the area
  // is not a positive number.", or for an unreadable file "cannot read
  // tubes.csv: Permission denied", for a line that starts with the program's
  // name; empty when the table was read.
  std::string message;
  explicit operator bool() const { return fault == TableFault::kNone; }
  SectionTable table;
};

inline constexpr const char* kSectionTableHeader = "name,A (mm^2),I (mm^4),mass (kg/m)";
inline constexpr const char* kOutOfPlaneColumn = "I out of plane (mm^4)";

// Reads the table at path; fileName is the name its messages use.
[[nodiscard]] SectionTableRead ReadSectionTable(const std::string& path);
[[nodiscard]] SectionTableRead ParseSectionTable(std::string_view content,
                                                 std::string_view fileName);

// The value rounded to 15 significant digits, as a model file keeps it.
double RoundedAsWritten(double value);

}  // namespace truss::design
