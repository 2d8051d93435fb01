// fenrik-batch's design commands: check (each member against an allowable
// stress), size (members from a section table) and self-weight (the members'
// weights as a load case), and the check's options and texts that a study
// shares.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "design/check_presenter.h"
#include "design/member_check.h"

namespace fenrik::batch {

// The check's options as a command line gives them, and the parameters
// they come to once read.
struct CheckOptions {
  truss::design::CheckTexts texts;
  truss::design::CheckParameters parameters;
  unsigned given = 0;  // a bit per option taken
  bool StrengthGiven() const { return texts.strength.has_value(); }
};

// What an argument at args[i] was to the check's options.
enum class OptionTaken { kNotMine, kTaken, kWrong };

// Takes args[i] (and its value, advancing i) when it is one of the check's
// options (--strength, --rule, --safety, --gamma-m0, --gamma-m1, --term, --k,
// --group, --max-slenderness, --max-slenderness-tension). kWrong with the
// reason in error for an option given twice (--group may come again) or
// without its value.
OptionTaken TakeCheckOption(const std::vector<std::string>& args, std::size_t& i,
                            CheckOptions& options, std::string& error);

// The options' texts read into options.parameters, as the member check
// window reads its boxes; false with the reason in error for one that is
// wrong. With memberCount the groups are bounded by it and complete (every
// member in one group).
bool ReadCheckParameters(CheckOptions& options, std::optional<int> memberCount, std::string& error);

// A positive number written in full (205000, 2.05E5, .5): no sign, blank,
// hexadecimal, inf or nan. One written so that a double cannot hold it
// (1e400, 1e-99999) sets outOfRange.
std::optional<double> PositiveNumber(const std::string& text, bool* outOfRange = nullptr);

// What is wrong with the value of a number option, as --e0 says it: "--k
// needs a positive number, not \"x\"" or "--k \"1e999\" is out of range
// (larger than a double holds)".
std::string NumberOptionError(const std::string& name, const std::string& value);

// The verdict's words, shared with the member check window.
using truss::design::CheckLine;
using truss::design::MemberList;
using truss::design::RatioText;

// args are the command line after the command's name. Each command parses
// its options and returns its exit status (kDone, kFailed,
// kUnreadableInput, kTargetExists), the reasons on err.
int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
struct CombinationOptions;
// check MODEL.dat OUTDIR: the model analysed under its combinations, then
// checked; tablePath's sections give the members' masses for self.
int CheckModel(const std::string& modelPath, const std::string& outDir, const CheckOptions& options,
               const CombinationOptions& combinations, const std::optional<std::string>& tablePath,
               std::ostream& out, std::ostream& err);
int Size(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

class ParsedLine;
// self-weight's line as its option table read it.
int SelfWeight(const ParsedLine& line, std::ostream& out, std::ostream& err);

}  // namespace fenrik::batch
