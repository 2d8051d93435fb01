// The combinations of check and size: --uls, --sls and --max-deflection read
// into the design's loads, and each combination analysed as analyze does it
// into its folder of OUTDIR (ULS1, ULS2, SLS1, ...; OUTDIR itself for the
// one analysis without combinations).
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "apps/fenrik-batch/command_line.h"
#include "design/analysed_truss.h"
#include "design/combination_check.h"
#include "design/reactions_file.h"
#include "model/panel_texts.h"
#include "model/truss_model.h"
#include "model/work_folder_lock.h"

namespace fenrik::batch {

// --uls C and --sls C (repeatable), --max-deflection D.
std::vector<Option> CombinationOptionTable();

struct CombinationOptions {
  std::vector<std::string> uls, sls;
  std::optional<std::string> maxDeflection;
  bool selfWeight = false;  // --self-weight: 1 MODEL.dat 1 self
};
// Takes args[i] (and its value) when it is one of those or --self-weight;
// false with the reason in error for --max-deflection given twice or a
// missing value. taken says whether it was one of them.
bool TakeCombinationOption(const std::vector<std::string>& args, std::size_t& i,
                           CombinationOptions& options, bool& taken, std::string& error);

// The combinations read, their cases compared with the model's truss, the
// limit with the model's span. For the model's own loads alone (no --uls),
// `single` holds them with the self-weight under --self-weight, and the
// limit applies to it. kDone, or kUnreadableInput with the reason in error.
int ReadDesignLoads(const CombinationOptions& options, const truss::PanelTexts& model,
                    const truss::TrussModel& truss, truss::design::DesignLoads& loads,
                    truss::design::LoadCombination& single, std::string& error);

// OUTDIR made with the folders above it as far as they can be; false, with
// the folder named on err, when it is not a folder (a file of that name).
bool MakeOutputFolder(const std::string& dir, std::ostream& err);

// One combination analysed.
struct CombinationAnalysis {
  const truss::design::LoadCombination* combination = nullptr;
  truss::design::AnalysedTruss analysis;
  std::vector<truss::design::SupportShare> shares;  // factored, N down
};

// Each combination (ULS then SLS) applied to the panels' truss and analysed
// as analyze does into dir/NAME (dir for a name that is empty), under its
// lock (outer, the caller's, for dir), the red lines printed on out. A combination that does not
// analyse (refused, a mechanism, forces out of balance) is named on out and ends the runs: kFailed.
// masses: per member, for self.
int AnalyseCombinations(const std::string& dir, const truss::WorkFolderLock& outer,
                        const truss::PanelTexts& truss,
                        std::span<const truss::design::LoadCombination* const> combinations,
                        std::span<const double> masses, std::ostream& out,
                        std::vector<CombinationAnalysis>& analyses);

// Whether the analyses are of --uls/--sls combinations (named), not the
// model's own loads.
bool HaveCombinations(std::span<const CombinationAnalysis> analyses);

// The design's files beside check.csv from its analyses: reactions.csv,
// deflection.csv with the deflections when there are any, and
// combinations.csv under combinations. False with the failure said on err.
bool WriteCombinationFiles(const std::string& dir, std::span<const CombinationAnalysis> analyses,
                           std::span<const truss::design::DeflectionRow> deflections,
                           std::ostream& err);

// The deflections of the serviceability analyses against limit (mm).
std::vector<truss::design::DeflectionRow> Deflections(std::span<const CombinationAnalysis> analyses,
                                                      double limit);

}  // namespace fenrik::batch
