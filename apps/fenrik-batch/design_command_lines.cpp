// The command lines of the design commands and influence. influence and
// self-weight read their options from the line the table parsed; check and
// size still read theirs from the line as given, once the table has checked it.
#include "apps/fenrik-batch/batch_commands.h"
#include "apps/fenrik-batch/check_options.h"
#include "apps/fenrik-batch/combination_run.h"
#include "apps/fenrik-batch/command_table.h"
#include "apps/fenrik-batch/design_commands.h"
#include "apps/fenrik-batch/influence_command.h"

namespace fenrik::batch {
namespace {

int RunInfluence(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  return Influence(line, out, err);
}
int RunCheck(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  return Check(line.arguments(), out, err);
}
int RunSize(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  return Size(line.arguments(), out, err);
}
int RunSelfWeight(const ParsedLine& line, std::ostream& out, std::ostream& err) {
  return SelfWeight(line, out, err);
}

std::vector<Option> CheckModelOptionTable() {
  std::vector<Option> options = CheckOptionTable(true);
  for (const Option& option : CombinationOptionTable()) options.push_back(option);
  options.push_back({.name = "--self-weight"});
  options.push_back({.name = "--sections", .value = "TABLE.csv"});
  return options;
}

std::vector<Option> SizeOptionTable() {
  std::vector<Option> options{{.name = "--sections", .value = "TABLE.csv", .required = true}};
  for (const Option& option : CheckOptionTable(true)) options.push_back(option);
  options.push_back({.name = "--self-weight"});
  for (const Option& option : CombinationOptionTable()) options.push_back(option);
  return options;
}

}  // namespace

const Command& InfluenceCommand() {
  static const Command kCommand{
      .name = "influence",
      .operands = "MODEL.dat OUTDIR",
      .leastOperands = 2,
      .mostOperands = 2,
      .needs = "MODEL.dat, OUTDIR and --path N1,N2,...,Nk",
      .options = {{.name = "--path", .value = "N1,N2,...,Nk", .required = true},
                  {.name = "--direction", .value = "x|z"},
                  {.name = "--vehicle", .value = "P1@D1,P2@D2,..."},
                  {.name = "--members", .value = "LIST"}},
      .help =
          "      Influence lines of the deck N1..Nk (two or more distinct nodes in\n"
          "      use, in order; the position s is the distance travelled from N1): a\n"
          "      unit load, 1 N in +z (down) or +x with --direction x, at each path\n"
          "      node alone, the model's own loads ignored, its supports and members\n"
          "      checked and analysed as analyze does (a model analyze refuses, a\n"
          "      mechanism with what can move, is refused with its red line, nothing\n"
          "      written). The stiffness is factorised once. At a node supported in\n"
          "      the load's direction the load goes into the support: every ordinate\n"
          "      0 but that reaction, -1. Writes OUTDIR/influence.csv: a column per\n"
          "      path node (\"node 2 (s=3000)\"), a row per member force (N per N),\n"
          "      per reaction at a supported direction (N per N) and per path node's\n"
          "      displacement in the load's direction (mm per N). Between path nodes\n"
          "      every ordinate is linear (the deck hands a load to its two nodes).\n"
          "      --vehicle: axle loads P (N, positive) at offsets D (mm, the first 0,\n"
          "      increasing) behind the front axle, which travels from N1 until the\n"
          "      last axle has left Nk; writes OUTDIR/vehicle.csv: per quantity its\n"
          "      largest and smallest value and the front axle's position giving it,\n"
          "      found exactly at every position where an axle stands on a path node\n"
          "      or enters or leaves the path (both sides of such a jump; of equal\n"
          "      values the first position), then the axles. --members LIST (2,5,8)\n"
          "      keeps only those members' rows of vehicle.csv. Without --vehicle an\n"
          "      earlier vehicle.csv is removed. For the other direction of travel,\n"
          "      give the path reversed. Each file written is printed on a line.\n"
          "      Exit status as analyze's: 0 written; 1 refused, a file not written or\n"
          "      OUTDIR locked; 2 MODEL.dat cannot be read or a bad option (a path\n"
          "      node not in use, a bad offset list, a load not positive), with its\n"
          "      reason.\n",
      .run = RunInfluence,
  };
  return kCommand;
}

const Command& CheckCommand() {
  static const Command kCommand{
      .name = "check",
      .operands = "[MODEL.dat] OUTDIR",
      .leastOperands = 1,
      .mostOperands = 2,
      .needs =
          "OUTDIR, --strength F and --rule R (euler, ec3-a0, ec3-a, ec3-b, ec3-c, ec3-d, "
          "aij)",
      .options = CheckModelOptionTable(),
      .help =
          "      Checks every member of OUTDIR/Truss.csv (read under OUTDIR's lock,\n"
          "      as lists reads it) against an allowable stress and writes\n"
          "      OUTDIR/check.csv (RFC 4180, CR LF, numbers as the report writes\n"
          "      them): member, section, left node, right node, length (mm), area\n"
          "      (mm^2), second moment (mm^4), force (N), stress (N/mm^2),\n"
          "      slenderness K L / sqrt(I / A), allowable (N/mm^2), ratio |stress| /\n"
          "      allowable, governs (none, tension, compression, buckling, buckling\n"
          "      out of plane, slenderness), passes (yes when the ratio is at most\n"
          "      1); then K, out-of-plane length (mm), out-of-plane slenderness LOUT /\n"
          "      sqrt(Iout / A), relative slenderness, reduction factor, rule,\n"
          "      strength (N/mm^2), factors and combination (empty here). Prints one\n"
          "      line: \"All 13 members pass; largest ratio 0.93 in member 8\n"
          "      (buckling).\" or \"3 members fail: 8, 9, 10; ...\".\n"
          "      F is the yield or reference strength (N/mm^2); the rule R is\n"
          "      required. A strut's slenderness is the larger of K L / sqrt(I / A)\n"
          "      and LOUT / sqrt(Iout / A) (LOUT and K from its --group, LOUT by\n"
          "      default L; Iout from the sizing's sections.csv beside the report\n"
          "      where A and I are the member's, else I), Euler's stress s = pi^2 E /\n"
          "      lambda^2, E = E/E0 x the echoed E0:\n"
          "        euler    a tie F/NU, a strut min(F, s) / NU (no imperfection)\n"
          "        ec3-a0, ec3-a, ec3-b, ec3-c, ec3-d\n"
          "                 after EN 1993-1-1: a tie F/G0 (6.2.3), a strut the\n"
          "                 smaller of F/G0 (6.2.4) and chi F/G1 on the flexural\n"
          "                 buckling curves (6.3.1; alpha 0.13, 0.21, 0.34, 0.49,\n"
          "                 0.76); --gamma-m0 G0, --gamma-m1 G1 (1.0 and 1.0 by\n"
          "                 default, as the code recommends for buildings; a\n"
          "                 national annex sets them); --safety NU stands for both\n"
          "        aij      the allowable stresses after Japanese steel design,\n"
          "                 long term (a tie F/1.5), or 1.5 x these with --term\n"
          "                 short; its nu is its own (--safety is refused)\n"
          "      The rules are formulas after the codes, not a code check:\n"
          "      connections, torsional and local buckling, K, LOUT, the factors and\n"
          "      F are the engineer's. A member not in tension more slender than\n"
          "      --max-slenderness fails, a tie more slender than\n"
          "      --max-slenderness-tension too. Defaults: NU 1, K 1. Numbers are\n"
          "      written in full and positive, as for --e0.\n"
          "      With MODEL.dat before OUTDIR the model is analysed first, as analyze\n"
          "      does: its own loads (with --self-weight its members' weights too)\n"
          "      into OUTDIR; with --uls C and --sls C (repeatable; C as combine's\n"
          "      cases, '1.35 dead.dat 1.5 live.dat 1.35 self', self being the\n"
          "      members' weights as self-weight makes them, with --sections TABLE's\n"
          "      masses or 7850 kg/m^3) each combination into OUTDIR/ULS1, ULS2, ...,\n"
          "      SLS1, .... Every member is checked in every ULS combination; a row\n"
          "      per member for the one that governs it (a failing row first, then the\n"
          "      largest ratio, ties to the first), named in the combination column.\n"
          "      OUTDIR/reactions.csv: per combination and supported direction the\n"
          "      reaction, the self-weight that falls straight into a z support and\n"
          "      their total (N, Truss.csv's signs). --max-deflection D (mm, or span/N\n"
          "      with the span between the outermost z supports) checks the largest\n"
          "      |uz| of each SLS combination (of the one analysis without --uls) into\n"
          "      OUTDIR/deflection.csv and a second printed line. A bad factor or\n"
          "      limit, a case of another truss: exit 2, nothing written; a\n"
          "      combination that does not analyse is named: exit 1, nothing checked.\n"
          "      Exit status: 0 all members pass; 1 some fail, the report has no\n"
          "      results or its forces do not balance the loads (an unstable truss),\n"
          "      check.csv could not be written or OUTDIR is locked; 2 the report\n"
          "      cannot be read or an option is wrong (the rule missing, a factor\n"
          "      that is not a positive number or not of the rule, a group that is\n"
          "      wrong), nothing written.\n",
      .run = RunCheck,
  };
  return kCommand;
}

const Command& SizeCommand() {
  static const Command kCommand{
      .name = "size",
      .operands = "MODEL.dat OUTDIR",
      .leastOperands = 2,
      .mostOperands = 2,
      .needs =
          "MODEL.dat, OUTDIR, --sections TABLE.csv, --strength F and --rule R (euler, "
          "ec3-a0, ec3-a, ec3-b, ec3-c, ec3-d, aij)",
      .options = SizeOptionTable(),
      .help =
          "      Fully stressed design: each group of members takes the lightest\n"
          "      section of TABLE.csv under which its members pass the check. A\n"
          "      table has the header \"name,A (mm^2),I (mm^4),mass (kg/m)\" (more\n"
          "      columns are ignored, lines beginning with # are comments); its\n"
          "      sections are ordered by mass, equal masses by area; an optional\n"
          "      column \"I out of plane (mm^4)\" gives the second moment for\n"
          "      buckling out of the truss's plane (else I). --group LIST[:K[:LOUT]]\n"
          "      (1-6, 7,9,11, 1-6:0.9 with the group's own K, 1-6:1:4000 with its\n"
          "      out-of-plane length) makes members share a section; every member\n"
          "      not named is a group of its own. The check is check's. Every group\n"
          "      starts at the lightest section; each analysis (run as analyze runs\n"
          "      it) gives each group the lightest section its members pass with\n"
          "      those forces, until none changes; then each group tries every\n"
          "      lighter section, lightest first, re-analysing, and keeps one under\n"
          "      which every member passes, until none can. A design that comes back\n"
          "      (the forces of an indeterminate truss can go round in a cycle) or\n"
          "      100 + 4 x groups analyses end the sizing with a line that says so\n"
          "      and the lightest passing design seen. A group that fails even with\n"
          "      the heaviest section is named (\"Members 7, 9, 11 fail even with\n"
          "      139.8x4.5 (ratio 1.4).\") and keeps it. --self-weight adds the\n"
          "      current sections' weights to the loads of every analysis, as\n"
          "      self-weight makes them. --uls, --sls and --max-deflection as for\n"
          "      check: every design is analysed under each combination and sized to\n"
          "      pass in every ULS one; then, while a deflection is beyond its limit,\n"
          "      the group whose next heavier section lowers the largest deflection\n"
          "      ratio most per kilogram added takes it (each candidate analysed;\n"
          "      these steps are not counted in the limit of analyses), and the\n"
          "      lighter sections are tried again keeping every check. An analysis\n"
          "      is one of the design under every combination. Writes\n"
          "      OUTDIR/sized.dat (the model with each member's A and I from its\n"
          "      section, as Save writes it), the design's Truss.csv and pictures\n"
          "      (under combinations each combination's folder, as check writes it),\n"
          "      OUTDIR/check.csv with the sections named, OUTDIR/sections.csv\n"
          "      (member, section, A, I, I out of plane: check of OUTDIR with the\n"
          "      same options then writes the same check.csv), reactions.csv,\n"
          "      deflection.csv with a limit, and OUTDIR/sizing.csv (per analysis:\n"
          "      number, total mass (kg), largest ratio, members that fail, groups\n"
          "      changed). Every analysis is made in OUTDIR/sizing-work, and the\n"
          "      files take their places together at the end, replacing every file\n"
          "      and combination folder of an earlier sizing: a sizing stopped by a\n"
          "      signal leaves OUTDIR as it was. Prints the total mass of the members\n"
          "      (sum of mass x length), the check's line and the deflection's.\n"
          "      Exit status: 0 every member passes; 1 some fail, an analysis did\n"
          "      not complete, a file could not be written or OUTDIR is locked; 2\n"
          "      MODEL.dat or TABLE.csv cannot be read or an option is wrong.\n",
      .run = RunSize,
  };
  return kCommand;
}

const Command& SelfWeightCommand() {
  static const Command kCommand{
      .name = "self-weight",
      .operands = "MODEL.dat NEW.dat",
      .leastOperands = 2,
      .mostOperands = 2,
      .needs = "MODEL.dat and NEW.dat",
      .options = {{.name = "--sections", .value = "TABLE.csv"},
                  {.name = "--density", .value = "RHO"},
                  {.name = "--force"}},
      .help =
          "      Writes NEW.dat, the same truss whose only loads are its members'\n"
          "      weights, g m L / 1000 N each (g = 9.80665 m/s^2, L in mm), half at\n"
          "      each end node in +z (down): m is the mass per metre of the section\n"
          "      of TABLE.csv that has the member's A and I (to 15 significant\n"
          "      digits), else RHO x A x 1e-6 (RHO in kg/m^3, by default 7850).\n"
          "      combine adds the case to others. A share at a node fixed in z goes\n"
          "      straight into its support and is not written; prints the total\n"
          "      weight and each such share with its node. An existing non-empty\n"
          "      NEW.dat is replaced only with --force.\n"
          "      Exit status: 0 done; 1 NEW.dat could not be written; 2 MODEL.dat or\n"
          "      TABLE.csv cannot be read, the model has a fault or an option is\n"
          "      wrong; 3 NEW.dat exists and --force was not given.\n",
      .run = RunSelfWeight,
  };
  return kCommand;
}

}  // namespace fenrik::batch
