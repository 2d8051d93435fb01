// sections.csv: the section each member of a sized design took, written by
// the sizing beside its files, so that a later check of that folder names
// the sections and knows their second moments out of the plane.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/analysed_truss.h"
#include "design/member_check.h"
#include "design/section_table.h"
#include "model/truss_model.h"

namespace truss::design {

inline constexpr const char* kSectionRecordName = "sections.csv";

struct RecordedSection {
  std::string name;
  double area = 0;                    // mm^2
  double secondMoment = 0;            // mm^4
  double outOfPlaneSecondMoment = 0;  // mm^4
};

// The header and a row per member of the model: member, section, A, I and
// I out of plane, numbers in full (RFC 4180, CR LF).
std::string SectionRecordCsv(const TrussModel& model, const SectionTable& table,
                             const std::vector<std::size_t>& memberSections);

// The rows of a sections.csv, member 1 first; none for a file that is not
// one (a wrong header, a row out of order or a value that is no number).
[[nodiscard]] std::optional<std::vector<RecordedSection>> ReadSectionRecord(std::string_view text);

// Each member whose A and I are the record's (to the 15 digits a file keeps)
// takes the record's second moment out of the plane into analysed; the rest
// their own I. The names of those members, empty for the rest.
std::vector<std::string> ApplySectionRecord(std::span<const RecordedSection> record,
                                            AnalysedTruss& analysed);

}  // namespace truss::design
