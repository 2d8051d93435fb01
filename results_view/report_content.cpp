// The report's content in either language, from the report read back.
#include "results_view/report_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "model/number_forms.h"
#include "model/text_fill.h"
#include "model/unreachable.h"
#include "results_view/mode_shape_plot.h"
#include "results_view/plot_geometry.h"
#include "results_view/ratio_view.h"
#include "results_view/report_numbers.h"
#include "results_view/result_lists.h"

namespace truss {

PanelModel ReportModel(const ResultsData& d) {
  PanelModel model;
  model.e0 = d.reportE0;
  for (const NodeCoord& c : d.nodes) model.nodes.push_back({c.x, c.z});
  for (const FixedDisplacement& f : d.fixed) {
    PanelNode& n = model.nodes[static_cast<std::size_t>(f.node - 1)];
    (f.direction == kDirectionX ? n.fixX : n.fixZ) = true;
  }
  for (std::size_t k = 0; k < d.forces.size(); ++k) {
    PanelNode& n = model.nodes[static_cast<std::size_t>(d.forces[k].node - 1)];
    (d.forces[k].direction == kDirectionX ? n.loadX : n.loadZ) += d.printed.loads[k].value;
  }
  for (const Element& e : d.elements)
    model.members.push_back({static_cast<double>(e.left), static_cast<double>(e.right), e.area,
                             e.secondMoment, e.youngRatio});
  model.actions = d.actions;
  return model;
}

std::string ReportTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

namespace {

// The report's texts: Japanese, English.
struct Words {
  const char* ja;
  const char* en;
};
constexpr Words kTitle{"トラス解析報告書", "Truss analysis report"};
constexpr Words kModel{"モデル名", "Model"};
constexpr Words kFolder{"フォルダー", "Folder"};
constexpr Words kSizedModel{"選定後のモデル", "Sized model"};
constexpr Words kAnalysed{"解析日時", "Analysed"};
constexpr Words kShownCombination{"表示する解析結果", "Results shown"};
constexpr Words kDefinition{"荷重の組合せ", "load combination"};
constexpr Words kSelfWeightTerm{"自重", "self-weight"};
constexpr Words kShownOf{"%1（荷重の組合せ %2 のうち）", "%1 (of the load combinations %2)"};
constexpr Words kProgram{"プログラム", "Program"};
constexpr Words kE0{"基準ヤング率 E0", "Reference modulus E0"};
constexpr Words kModelSection{"解析モデル", "The model"};
constexpr Words kResultsSection{"解析結果", "The results"};
constexpr Words kPicturesSection{"解析図", "The pictures"};
constexpr Words kNodesCaption{"節点", "Nodes"};
constexpr Words kMembersCaption{"部材", "Members"};
constexpr Words kDisplacementsCaption{"節点変位", "Displacements"};
constexpr Words kForcesCaption{"部材の軸力と応力度（引張を正）",
                               "Member forces and stresses (tension positive)"};
constexpr Words kReactionsCaption{"支点反力（固定された方向のみ）",
                                  "Reactions (at the supported directions only)"};
// A model with springs or inclined rollers: their forces on the truss are
// reactions too.
constexpr Words kHeldReactionsCaption{"支点反力（固定・ばね・傾斜ローラーの方向）",
                                      "Reactions (at the supported, sprung and inclined nodes)"};
constexpr Words kActionsCaption{"支点沈下・ばね・傾斜ローラー・温度変化・製作誤差",
                                "Settlements, springs, inclined rollers, temperature and misfit"};
constexpr Words kAction{"作用", "action"};
constexpr Words kAt{"節点・部材", "node or member"};
constexpr Words kValue{"値", "value"};
constexpr Words kSettlementWord{"支点沈下", "settlement"};
constexpr Words kSpringWord{"ばね支点", "spring"};
constexpr Words kInclineWord{"傾斜ローラー", "inclined roller"};
constexpr Words kTemperatureWord{"温度変化", "temperature change"};
constexpr Words kMisfitWord{"製作誤差", "misfit"};
constexpr Words kNodeAt{"節点 %1", "node %1"};
constexpr Words kMemberAt{"部材 %1", "member %1"};
constexpr Words kAngleValue{"面の角度 %1°", "surface at %1°"};
constexpr Words kNode{"節点", "Node"};
constexpr Words kMember{"部材", "Member"};
constexpr Words kFixedX{"x 固定", "fixed x"};
constexpr Words kFixedZ{"z 固定", "fixed z"};
constexpr Words kLoadX{"荷重 x (N)", "load x (N)"};
constexpr Words kLoadZ{"荷重 z (N)", "load z (N)"};
constexpr Words kFixed{"固定", "fixed"};
constexpr Words kFree{"自由", "free"};
constexpr Words kLeft{"左節点", "left node"};
constexpr Words kRight{"右節点", "right node"};
constexpr Words kLength{"長さ (mm)", "length (mm)"};
constexpr Words kArea{"断面積 A (mm²)", "A (mm^2)"};
constexpr Words kSecond{"断面二次モーメント I (mm⁴)", "I (mm^4)"};
constexpr Words kRatio{"E/E0", "E/E0"};
constexpr Words kMagnitude{"合成変位 (mm)", "magnitude (mm)"};
constexpr Words kForce{"軸力 (N)", "axial force (N)"};
constexpr Words kStress{"応力度 (N/mm²)", "stress (N/mm^2)"};
constexpr Words kBuckles{"座屈", "buckles"};
constexpr Words kBucklingNote{
    "(*)：圧縮応力度の絶対値がオイラー座屈応力度を超える部材（E0 = %1 N/mm²）",
    "(*): the magnitude of the compressive stress exceeds the member's "
    "Euler buckling stress (E0 = %1 N/mm^2)."};
constexpr Words kContinued{"（続き）", " (continued)"};
constexpr Words kReactionX{"反力 x (N)", "reaction x (N)"};
constexpr Words kReactionZ{"反力 z (N)", "reaction z (N)"};
constexpr Words kEquilibrium{"荷重の合計：x %1 N、z %2 N　反力の合計：x %3 N、z %4 N",
                             "Sum of the loads: x %1 N, z %2 N. Sum of the reactions: x %3 N, "
                             "z %4 N."};
constexpr Words kStressView{"応力度（色は応力度の絶対値の大きさ）",
                            "Stresses (the colour tells the magnitude)"};
constexpr Words kForceView{"軸力", "Axial forces"};
constexpr Words kDeformedView{"変形図", "Deformed shape"};
constexpr Words kBand{"%1 ～ %2 N/mm²", "%1 to %2 N/mm^2"};
constexpr Words kTension{"引張軸力（上向き）", "tension (rising)"};
constexpr Words kCompression{"圧縮軸力（下向き）", "compression (hanging)"};
constexpr Words kForceScale{"棒の長さは軸力に比例（最長の棒 = %1 N）",
                            "the longest bar is the largest force, %1 N"};
constexpr Words kNoForce{"軸力はすべて 0", "every axial force is 0"};
constexpr Words kExaggerated{"誇張された変形図（変位倍率 %1）",
                             "exaggerated deformed shape (displacements times %1)"};
constexpr Words kUndeformed{"変形前の部材", "the members before deforming"};
constexpr Words kSupportsLoads{"三角：支点、矢印：荷重", "triangles: supports; arrows: loads"};
constexpr Words kPlanPicture{"構造と変形図（太線、変位倍率 %1）、荷重 (N)",
                             "The structure, its deformed shape (thick lines, displacements "
                             "times %1) and the loads (N)"};
constexpr Words kObliquePicture{"軸力（斜投影、棒の高さが軸力、最長 %1 N）",
                                "Axial forces (oblique view; a bar's height is its force, "
                                "the longest %1 N)"};

constexpr Words kModelView{"解析モデル図", "The model as analysed"};
constexpr Words kModelLegend{
    "三角：支点、矢印：荷重（長さは荷重に比例）",
    "triangles: supports; arrows: loads (length proportional to the load)"};
constexpr Words kCheckSection{"部材の検定", "Member check"};
constexpr Words kCheckCaption{"部材の検定（検定比 = |応力度| / 許容応力度）",
                              "Member check (ratio = |stress| / allowable stress)"};
constexpr Words kSection{"断面", "section"};
constexpr Words kSlenderness{"細長比", "slenderness"};
constexpr Words kAllowable{"許容応力度 (N/mm²)", "allowable (N/mm^2)"};
constexpr Words kCheckRatio{"検定比", "ratio"};
constexpr Words kGoverns{"決定要因", "governs"};
constexpr Words kVerdict{"判定", "verdict"};
constexpr Words kPasses{"OK", "passes"};
constexpr Words kFails{"NG", "fails"};
constexpr Words kGovernsNone{"なし", "none"};
constexpr Words kGovernsTension{"引張", "tension"};
constexpr Words kGovernsCompression{"圧縮", "compression"};
constexpr Words kGovernsBuckling{"座屈", "buckling"};
constexpr Words kGovernsSlenderness{"細長比制限", "slenderness"};
constexpr Words kGovernsOutOfPlane{"面外座屈", "buckling out of plane"};
constexpr Words kAllPass{"全 %1 部材 OK、最大検定比 %2（部材 %3）",
                         "All %1 members pass; the largest ratio is %2 (member %3)."};
constexpr Words kSomeFail{"%2 部材のうち %1 部材が NG（部材 %4）、最大検定比 %3",
                          "%1 of %2 members fail: %4; the largest ratio is %3."};
constexpr Words kListSeparator{"、", ", "};
constexpr Words kStressUnit{" N/mm²", " N/mm^2"};
constexpr Words kCheckView{"検定比", "Member check ratios"};
constexpr Words kBandHalf{"検定比 0.5 以下", "ratio up to 0.5"};
constexpr Words kBand08{"検定比 0.8 以下", "ratio up to 0.8"};
constexpr Words kBand1{"検定比 1 以下", "ratio up to 1"};
constexpr Words kBandOver{"検定比 1 超（NG）", "ratio over 1 (fails)"};

constexpr Words kDynamicsSection{"振動と座屈", "Vibration and buckling"};
constexpr Words kModesCaption{"固有振動数と有効質量", "Natural frequencies and effective masses"};
constexpr Words kModesNote{
    "質量は節点に集中させ、支持された方向には置きません。有効質量は自由方向の質量に対する割合です。",
    "Masses lumped at the nodes; supported directions carry none. The "
    "effective masses are shares of the free directions' mass."};
constexpr Words kMode{"モード", "Mode"};
constexpr Words kFrequency{"振動数 (Hz)", "Frequency (Hz)"};
constexpr Words kPeriod{"周期 (s)", "Period (s)"};
constexpr Words kMassX{"有効質量 x (%)", "Effective mass x (%)"};
constexpr Words kMassZ{"有効質量 z (%)", "Effective mass z (%)"};
constexpr Words kFactorsCaption{"弾性座屈荷重係数（解析荷重に対する倍率）",
                                "Elastic critical load factors (multiples of the analysed loads)"};
constexpr Words kFactor{"係数 α", "Factor alpha"};
constexpr Words kFactorLine{
    "αcr = %1：幾何剛性による線形（分岐）座屈の推定値で、非線形解析に代わるものではありません。"
    "部材単体の座屈は部材の検定によります。",
    "alpha_cr = %1: the linear (bifurcation) estimate from the geometric stiffness, no "
    "substitute for a nonlinear analysis; each member's own buckling is the member check's."};
constexpr Words kNoFactor{"正の座屈荷重係数はありません。圧縮材がトラスの剛性を下げていません。",
                          "No positive critical load factor: no compressed member softens the "
                          "truss."};
constexpr Words kInfluenceSection{"影響線と車両", "Influence lines and the vehicle"};
constexpr Words kVehicleCaption{"車両による最大値と最小値", "The vehicle's extremes"};
constexpr Words kQuantity{"量", "quantity"};
constexpr Words kVehicleLargest{"最大", "largest"};
constexpr Words kVehicleSmallest{"最小", "smallest"};
constexpr Words kFrontAxleAt{"前軸位置 (mm)", "front axle at (mm)"};
constexpr Words kAxles{"車両の軸：%1", "The vehicle's axles: %1"};
constexpr Words kAxle{"%1 N（前軸から %2 mm）", "%1 N at %2 mm behind the front axle"};
constexpr Words kInfluenceView{"部材 %1 の影響線（1 N あたりの N）",
                               "Influence line of member %1 (N per N)"};
constexpr Words kModeView{"振動モード %1（%2 Hz）", "Mode %1 of vibration, %2 Hz"};
constexpr Words kBucklingView{"座屈モード %1（α = %2）", "Buckling mode %1, α = %2"};
constexpr Words kModeShape{"モード形（最大の成分をトラスの大きさの 1/10 に描く）",
                           "the mode shape (its largest component a tenth of the truss's size)"};
constexpr Words kModeLatexNote{
    "細線：変形前の部材、太線：モード形（最大の成分はトラスの大きさの 1/10）",
    "thin lines: the members before deforming; thick lines: the mode shape, its largest "
    "component a tenth of the truss's size"};
constexpr Words kMemberForce{"部材 %1 軸力", "member %1 force"};
constexpr Words kReaction{"節点 %1 %2 反力", "node %1 %2 reaction"};
constexpr Words kDisplacement{"節点 %1 %2 変位", "node %1 %2 displacement"};

constexpr Words kBasisSection{"設計の条件", "Basis of design"};
constexpr Words kBasisRule{"圧縮材の許容応力度", "Compression members"};
constexpr Words kRuleEuler{"オイラー座屈応力度 min(F, σcr)/ν",
                           "Euler's critical stress, min(F, σcr)/ν"};
constexpr Words kRuleEc3{
    "曲げ座屈、欧州鋼構造規準（EN 1993-1-1 6.3.1）の座屈曲線 %1（α = %2）による "
    "min(F/γM0, χF/γM1)",
    "flexural buckling, European steel code (EN 1993-1-1 6.3.1), buckling "
    "curve %1 (α = %2): min(F/γM0, χF/γM1)"};
constexpr Words kRuleAij{"長期許容圧縮応力度（日本の鋼構造設計規準による）",
                         "long-term allowable compressive stress, Japanese steel design"};
constexpr Words kRuleAijShort{"短期許容圧縮応力度（日本の鋼構造設計規準による、長期の 1.5 倍）",
                              "short-term allowable compressive stress, Japanese steel design "
                              "(1.5 times the long-term one)"};
constexpr Words kBasisTension{"引張材の許容応力度", "Tension members"};
constexpr Words kTensionNu{"F/ν", "F/ν"};
constexpr Words kTensionGamma{"F/γM0", "F/γM0"};
constexpr Words kTensionAij{"F/1.5（長期）", "F/1.5 (long-term)"};
constexpr Words kTensionAijShort{"F（短期）", "F (short-term)"};
constexpr Words kBasisStrength{"基準強度 F", "strength F"};
constexpr Words kBasisFactors{"係数", "factors"};
constexpr Words kBasisSafety{"安全率 ν", "safety factor ν"};
constexpr Words kFactorSafety{"安全率 ν %1", "safety factor ν %1"};
constexpr Words kFactorGammas{"γM0 %1、γM1 %2", "γM0 %1, γM1 %2"};
constexpr Words kFactorLong{"長期", "long term"};
constexpr Words kFactorShort{"短期", "short term"};
constexpr Words kBasisK{"座屈長さ係数 K", "K"};
constexpr Words kBasisLengths{"座屈長さ（面内 K × 部材長さ、面外 LOUT）",
                              "buckling lengths (in the plane K × length, out of it LOUT)"};
constexpr Words kGroupLengths{"部材 %1：K %2、LOUT %3", "members %1: K %2, LOUT %3"};
constexpr Words kAllLengths{"全部材：K %1、LOUT %2", "all members: K %1, LOUT %2"};
constexpr Words kOwnLength{"部材長さ", "the member's length"};
constexpr Words kBasisSlenderness{"細長比制限", "slenderness limit"};
constexpr Words kBasisSlendernessTension{"細長比制限（引張材）", "slenderness limit of ties"};
constexpr Words kNoLimit{"なし", "none"};
constexpr Words kLimitsUnknown{
    "check.csv には記録されていません（制限を超えた部材は「細長比制限」で NG）",
    "not recorded in check.csv (a member beyond it fails on \"slenderness\")"};
constexpr Words kBasisCombinations{"荷重の組合せ", "load combinations"};
constexpr Words kCombinationsGiven{"%1（各部材を決める組合せは検定表に示します）",
                                   "%1 (the one that governs each member in the check's table)"};
constexpr Words kBasisUnknown{"検定の条件", "Check made against"};
constexpr Words kUnknownText{
    "記録されていません。この check.csv（以前の版）は規則、F、係数、K を記録していません。"
    "許容応力度は check.csv のとおりです。",
    "not recorded: this check.csv, of an earlier version, holds no rule, strength, factors or K; "
    "the allowable stresses are check.csv's."};
constexpr Words kGroupSeparator{"；", "; "};
constexpr Words kCombination{"組合せ", "combination"};
constexpr Words kTotalsCaption{"支点反力と自重（reactions.csv）",
                               "Reactions with the self-weight (reactions.csv)"};
constexpr Words kTotalsNote{
    "自重の分担：z 方向に固定された節点に接する部材の自重の半分で、解析には含まれません。",
    "The self-weight's share: the halves of the weights of the members at a node fixed in z, "
    "which go straight into the support and are in no analysis."};
constexpr Words kDirection{"方向", "direction"};
constexpr Words kFromAnalysis{"解析の反力 (N)", "from the analysis (N)"};
constexpr Words kSelfShare{"自重の分担 (N)", "self-weight share (N)"};
constexpr Words kTotal{"合計 (N)", "total (N)"};
constexpr Words kDeflectionCaption{"たわみの検定（deflection.csv）",
                                   "Deflection check (deflection.csv)"};
constexpr Words kDeflectionUz{"最大たわみ uz (mm)", "largest uz (mm)"};
constexpr Words kDeflectionLimit{"制限値 (mm)", "limit (mm)"};
constexpr Words kDeflectionPass{"たわみはすべて制限値以内、最大 %1 mm（節点 %2）",
                                "Every deflection is within its limit; the largest is %1 mm "
                                "(node %2)."};
constexpr Words kDeflectionFail{"制限値を超えるたわみ：%1", "Deflections beyond the limit: %1."};
constexpr Words kSingleAnalysis{"解析", "the analysis"};
constexpr Words kAssumptions{
    "線形弾性・微小変位とし、部材はピン接合の軸力材とします。部材の座屈は面内・面外とも、"
    "与えた座屈長さ（K × 部材長さ、部材の一つの断面二次モーメント）で扱い、接合部の設計は"
    "技術者によります。",
    "The analysis is linear elastic with small displacements, its members pin-jointed bars. "
    "A member buckles in and out of the plane over the length given (K times its length, with "
    "its one second moment); the connections are the engineer's."};

class Say {
 public:
  explicit Say(ReportLanguage language) : english_(language == ReportLanguage::English) {}
  // Between the items of a list.
  std::string Separator() const { return english_ ? "; " : "、"; }
  std::string operator()(const Words& w) const { return english_ ? w.en : w.ja; }
  // The text with %1, %2, ... replaced by the arguments.
  std::string operator()(const Words& w, std::initializer_list<std::string> arguments) const {
    return FillPlaceholders((*this)(w), arguments);
  }

 private:
  bool english_;
};

// A table built column by column. Numbers are rounded against the largest
// magnitude of their column, or of the columns given together when they
// hold one quantity in one unit (x and z of a displacement, of a reaction):
// a reaction of 1e-13 N in the only support in x is 0 beside 500 N in z.
class Columns {
 public:
  using Values = std::vector<std::optional<double>>;
  explicit Columns(std::size_t rows) : rows_(rows) {}
  void Numbers(const Values& values) { Numbers(std::vector<Values>{values}); }
  void Numbers(const std::vector<Values>& together) {
    double largest = 0;
    for (const Values& values : together)
      for (const std::optional<double>& v : values)
        if (v && std::isfinite(*v)) largest = std::max(largest, std::fabs(*v));
    for (const Values& values : together) {
      std::vector<std::string> cells;
      for (const std::optional<double>& v : values)
        cells.push_back(v ? ReportNumber(*v, largest) : ReportContent::kNone);
      columns_.push_back(std::move(cells));
    }
  }
  void Texts(std::vector<std::string> cells) { columns_.push_back(std::move(cells)); }
  void Items(std::size_t count) {
    std::vector<std::string> cells;
    for (std::size_t i = 1; i <= count; ++i) cells.push_back(std::to_string(i));
    columns_.push_back(std::move(cells));
  }
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows(rows_);
    for (const std::vector<std::string>& column : columns_)
      for (std::size_t r = 0; r < rows_; ++r) rows[r].push_back(column[r]);
    return rows;
  }

 private:
  std::size_t rows_;
  std::vector<std::vector<std::string>> columns_;
};

// The nodes' table: node, x, z, fixed x, fixed z, load x, load z.
constexpr std::size_t kLoadXColumn = 5;

bool Supported(const ResultsData& d, int node, int direction) {
  for (const FixedDisplacement& f : d.fixed)
    if (f.node == node && f.direction == direction) return true;
  return false;
}

// Whether the report gives a reaction there: a support, a spring's direction,
// or either direction of an inclined roller.
bool Held(const ResultsData& d, int node, int direction) {
  if (Supported(d, node, direction)) return true;
  for (const Spring& s : d.actions.springs)
    if (s.node == node && s.direction == direction) return true;
  for (const Incline& c : d.actions.inclines)
    if (c.node == node) return true;
  return false;
}

// The actions' table: one row per action, its values as the model gives them.
std::optional<ReportTable> ActionsTable(const Actions& a, const Say& say) {
  if (a.Empty()) return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  auto at = [&](const Words& words, int item) { return say(words, {std::to_string(item)}); };
  auto axis = [](std::int16_t direction) { return std::string(AxisName(direction)) + " "; };
  for (const Settlement& s : a.settlements)
    rows.push_back({say(kSettlementWord), at(kNodeAt, s.node),
                    axis(s.direction) + NumberText(s.value) + " mm"});
  for (const Spring& s : a.springs)
    rows.push_back({say(kSpringWord), at(kNodeAt, s.node),
                    axis(s.direction) + "k = " + NumberText(s.stiffness) + " N/mm"});
  for (const Incline& c : a.inclines)
    rows.push_back(
        {say(kInclineWord), at(kNodeAt, c.node), say(kAngleValue, {NumberText(c.angle)})});
  for (const TemperatureChange& t : a.temperatures)
    rows.push_back({say(kTemperatureWord), at(kMemberAt, t.element),
                    "\u0394T = " + NumberText(t.change) +
                        " K, \u03b1 = " + NumberText(t.Expansion()) + " 1/K"});
  for (const Misfit& m : a.misfits)
    rows.push_back(
        {say(kMisfitWord), at(kMemberAt, m.element), "e = " + NumberText(m.excess) + " mm"});
  return ReportTable{say(kActionsCaption), {say(kAction), say(kAt), say(kValue)}, rows, {}};
}

// A node's loads in one direction as the report lists them; none without.
std::optional<double> LoadOf(const ResultsData& d, int node, int direction) {
  std::optional<double> load;
  for (std::size_t k = 0; k < d.forces.size(); ++k) {
    const ResultLoad& f = d.forces[k];
    if (f.node == node && f.direction == direction)
      load = load.value_or(0) + d.printed.loads[k].value;
  }
  return load;
}

std::string Number(double v) { return ReportNumber(v, std::fabs(v)); }

const Words& GovernsWords(design::Governs governs) {
  switch (governs) {
    case design::Governs::kNone:
      return kGovernsNone;
    case design::Governs::kTension:
      return kGovernsTension;
    case design::Governs::kCompression:
      return kGovernsCompression;
    case design::Governs::kBuckling:
      return kGovernsBuckling;
    case design::Governs::kSlenderness:
      return kGovernsSlenderness;
    case design::Governs::kBucklingOutOfPlane:
      return kGovernsOutOfPlane;
  }
  Unreachable();
}

// vehicle.csv's "member 8 force (N)", "node 1 z reaction (N)" and "node 4
// z displacement (mm)" in the report's language; any other as written.
std::string QuantityText(const std::string& q, const Say& say) {
  int number = 0;
  char direction = 0;
  char unit[8] = {};
  if (std::sscanf(q.c_str(), "member %d force (%7[^)])", &number, unit) == 2)
    return say(kMemberForce, {std::to_string(number)}) + " (" + unit + ")";
  for (const auto& [form, words] : {std::pair{"node %d %c reaction (%7[^)])", &kReaction},
                                    std::pair{"node %d %c displacement (%7[^)])", &kDisplacement}})
    if (std::sscanf(q.c_str(), form, &number, &direction, unit) == 3)
      return say(*words, {std::to_string(number), std::string(1, direction)}) + " (" + unit + ")";
  return q;
}

void MakeInfluence(ReportContent& c, const ReportInfluence& influence, const Say& say) {
  c.influenceSection = say(kInfluenceSection);
  if (!influence.extremes.empty()) {
    Columns t(influence.extremes.size());
    std::vector<std::string> names;
    std::vector<std::optional<double>> largest, largestAt, smallest, smallestAt;
    for (const ReportVehicleRow& r : influence.extremes) {
      names.push_back(QuantityText(r.quantity, say));
      largest.push_back(r.largest);
      largestAt.push_back(r.largestAt);
      smallest.push_back(r.smallest);
      smallestAt.push_back(r.smallestAt);
    }
    t.Texts(names);
    // The extremes rounded against the largest of their unit (a force's
    // 1e-9 is not a displacement's), the positions against the path's.
    auto unit = [](const std::string& q) { return q.substr(q.rfind('(') + 1); };
    std::map<std::string, double> most;
    for (const ReportVehicleRow& r : influence.extremes)
      most[unit(r.quantity)] =
          std::max({most[unit(r.quantity)], std::fabs(r.largest), std::fabs(r.smallest)});
    double path = 0;
    for (const ReportVehicleRow& r : influence.extremes)
      path = std::max({path, std::fabs(r.largestAt), std::fabs(r.smallestAt)});
    for (const auto& [column, positions] : {std::pair{&largest, false},
                                            {&largestAt, true},
                                            {&smallest, false},
                                            {&smallestAt, true}}) {
      std::vector<std::string> cells;
      for (std::size_t k = 0; k < column->size(); ++k)
        cells.push_back(ReportNumber(
            *(*column)[k], positions ? path : most[unit(influence.extremes[k].quantity)]));
      t.Texts(cells);
    }
    c.vehicle = ReportTable{say(kVehicleCaption),
                            {say(kQuantity), say(kVehicleLargest), say(kFrontAxleAt),
                             say(kVehicleSmallest), say(kFrontAxleAt)},
                            t.Rows(),
                            {}};
  }
  std::string axles;
  for (const ReportInfluence::Axle& a : influence.axles)
    axles +=
        (axles.empty() ? "" : say.Separator()) + say(kAxle, {Number(a.load), Number(a.offset)});
  if (!axles.empty()) c.vehicleAxles = say(kAxles, {axles});
}

// Member numbers as ranges: "1-6, 8, 10-12".
std::string MemberRanges(const std::vector<int>& members) {
  std::string out;
  for (std::size_t k = 0; k < members.size();) {
    std::size_t end = k;
    while (end + 1 < members.size() && members[end + 1] == members[end] + 1) ++end;
    out += (out.empty() ? "" : ", ") + std::to_string(members[k]);
    if (end > k) out += "-" + std::to_string(members[end]);
    k = end + 1;
  }
  return out;
}

// The values a check's rows take, in the order they first appear, with the
// members of each.
template <typename Key, typename Of>
std::vector<std::pair<Key, std::vector<int>>> Distinct(const std::vector<design::MemberCheck>& rows,
                                                       Of of) {
  std::vector<std::pair<Key, std::vector<int>>> found;
  for (const design::MemberCheck& r : rows) {
    const Key key = of(r);
    auto at =
        std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == key; });
    if (at == found.end()) at = found.insert(found.end(), {key, {}});
    at->second.push_back(r.member);
  }
  return found;
}

// The values, each followed by its members when they are not all alike.
template <typename Key>
std::string Listed(const std::vector<std::pair<Key, std::vector<int>>>& found, const Say& say,
                   const std::function<std::string(const Key&)>& text) {
  std::string out;
  for (const auto& [key, members] : found)
    out += (out.empty() ? "" : say.Separator()) + text(key) +
           (found.size() > 1 ? " (" + MemberRanges(members) + ")" : "");
  return out;
}

std::string RuleText(design::Rule rule, const std::string& factors, const Say& say) {
  switch (rule) {
    case design::Rule::kEuler:
      return say(kRuleEuler);
    case design::Rule::kAij:
      return say(factors == "short term" ? kRuleAijShort : kRuleAij);
    default:
      break;
  }
  const std::string name = design::RuleName(rule);  // "ec3-b"
  const std::pair<const char*, const char*> curves[] = {
      {"a0", "0.13"}, {"a", "0.21"}, {"b", "0.34"}, {"c", "0.49"}, {"d", "0.76"}};
  for (const auto& [curve, alpha] : curves)
    if (name == std::string("ec3-") + curve) return say(kRuleEc3, {curve, alpha});
  return name;
}

std::string TensionText(design::Rule rule, const std::string& factors, const Say& say) {
  if (rule == design::Rule::kAij)
    return say(factors == "short term" ? kTensionAijShort : kTensionAij);
  if (design::IsEc3(rule)) return say(kTensionGamma);
  return say(kTensionNu);
}

// check.csv's factors ("safety 1.5", "gamma-m0 1; gamma-m1 1.1", "long
// term") in the report's words.
std::string FactorsWords(const std::string& factors, const Say& say) {
  if (factors == "long term") return say(kFactorLong);
  if (factors == "short term") return say(kFactorShort);
  if (factors.rfind("safety ", 0) == 0) return say(kFactorSafety, {factors.substr(7)});
  const std::string m0 = "gamma-m0 ", m1 = "; gamma-m1 ";
  const std::size_t at = factors.find(m1);
  if (factors.rfind(m0, 0) == 0 && at != std::string::npos)
    return say(kFactorGammas,
               {factors.substr(m0.size(), at - m0.size()), factors.substr(at + m1.size())});
  return factors;
}

std::string LimitText(const std::optional<double>& limit, const Say& say) {
  return limit && std::isfinite(*limit) ? Number(*limit) : say(kNoLimit);
}

// "ULS1 = 1.35 × dead.dat + 1.35 × self-weight", each case by its file's name
// as the model is.
std::string DefinitionText(const design::RecordedCombination& combination, const Say& say) {
  std::string text = combination.name + " =";
  for (std::size_t k = 0; k < combination.terms.size(); ++k) {
    const design::RecordedCombination::Term& t = combination.terms[k];
    text += (k == 0 ? " " : " + ") + Number(t.factor) + " × " +
            (t.self ? say(kSelfWeightTerm) : std::filesystem::path(t.path).filename().string());
  }
  return text;
}

void MakeBasis(ReportContent& c, const std::vector<design::MemberCheck>& rows,
               const ReportBasis* basis,
               const std::vector<design::RecordedCombination>* definitions, const Say& say) {
  c.basisSection = say(kBasisSection);
  c.assumptions = say(kAssumptions);
  if (basis != nullptr && !basis->recorded) {
    c.basis = {{say(kBasisUnknown), say(kUnknownText)}};
    return;
  }
  using RuleKey = std::pair<design::Rule, std::string>;  // the rule and its factors
  const auto rules = Distinct<RuleKey>(rows, [](const design::MemberCheck& r) {
    return RuleKey{r.rule, r.factors};
  });
  c.basis = {{say(kBasisRule),
              Listed<RuleKey>(rules, say,
                              [&](const RuleKey& k) { return RuleText(k.first, k.second, say); })},
             {say(kBasisTension), Listed<RuleKey>(rules, say, [&](const RuleKey& k) {
                return TensionText(k.first, k.second, say);
              })}};
  c.basis.emplace_back(
      say(kBasisStrength),
      Listed<double>(
          Distinct<double>(rows, [](const design::MemberCheck& r) { return r.strength; }), say,
          [&](const double& f) { return Number(f) + say(kStressUnit); }));
  c.basis.emplace_back(
      say(kBasisFactors),
      Listed<std::string>(
          Distinct<std::string>(rows, [](const design::MemberCheck& r) { return r.factors; }), say,
          [&](const std::string& f) { return FactorsWords(f, say); }));
  // K and the out-of-plane length per group of members alike; LOUT that is
  // the member's own length said as such.
  using Lengths = std::pair<double, std::optional<double>>;
  const auto lengths = Distinct<Lengths>(rows, [](const design::MemberCheck& r) {
    return Lengths{
        r.k, r.outOfPlaneLength == r.length ? std::nullopt : std::optional(r.outOfPlaneLength)};
  });
  std::string groups;
  for (const auto& [key, members] : lengths) {
    const std::string k = Number(key.first);
    const std::string lout = key.second ? Number(*key.second) + " mm" : say(kOwnLength);
    groups += (groups.empty() ? "" : say(kGroupSeparator)) +
              (lengths.size() > 1 ? say(kGroupLengths, {MemberRanges(members), k, lout})
                                  : say(kAllLengths, {k, lout}));
  }
  c.basis.emplace_back(say(kBasisLengths), groups);
  if (basis != nullptr && basis->limitsKnown) {
    c.basis.emplace_back(say(kBasisSlenderness), LimitText(basis->maxSlenderness, say));
    c.basis.emplace_back(say(kBasisSlendernessTension),
                         LimitText(basis->maxSlendernessTension, say));
  } else {
    c.basis.emplace_back(say(kBasisSlenderness), say(kLimitsUnknown));
  }
  std::string combinations;
  for (const auto& [name, members] :
       Distinct<std::string>(rows, [](const design::MemberCheck& r) { return r.combination; }))
    if (!name.empty()) combinations += (combinations.empty() ? "" : ", ") + name;
  if (!combinations.empty())
    c.basis.emplace_back(say(kBasisCombinations), say(kCombinationsGiven, {combinations}));
  if (definitions != nullptr)
    for (const design::RecordedCombination& combination : *definitions)
      c.basis.emplace_back(say(kDefinition), DefinitionText(combination, say));
}

void MakeCheck(ReportContent& c, const std::vector<design::MemberCheck>& check, const Say& say) {
  Columns t(check.size());
  std::vector<std::string> members, sections, governs, verdicts;
  std::vector<std::optional<double>> slenderness, allowable, ratio;
  std::string failing;
  int fails = 0;
  const design::MemberCheck* largest = &check.front();
  for (const design::MemberCheck& r : check) {
    members.push_back(std::to_string(r.member));
    sections.push_back(r.section.empty() ? ReportContent::kNone : r.section);
    slenderness.push_back(r.slenderness);
    allowable.push_back(r.allowable);
    ratio.push_back(r.ratio);
    governs.push_back(say(GovernsWords(r.governs)));
    verdicts.push_back(say(r.passes ? kPasses : kFails));
    if (!r.passes) failing += (fails++ ? say(kListSeparator) : "") + std::to_string(r.member);
    if (r.ratio > largest->ratio) largest = &r;
  }
  t.Texts(members);
  t.Texts(sections);
  t.Numbers(slenderness);
  t.Numbers(allowable);
  t.Numbers(ratio);
  t.Texts(governs);
  t.Texts(verdicts);
  std::vector<std::string> headings{say(kMember),    say(kSection),    say(kSlenderness),
                                    say(kAllowable), say(kCheckRatio), say(kGoverns),
                                    say(kVerdict)};
  // Under combinations, the one that governs each member.
  std::vector<std::string> combinations;
  for (const design::MemberCheck& r : check) combinations.push_back(r.combination);
  if (std::any_of(combinations.begin(), combinations.end(),
                  [](const std::string& name) { return !name.empty(); })) {
    t.Texts(combinations);
    headings.push_back(say(kCombination));
  }
  c.checkSection = say(kCheckSection);
  c.check = ReportTable{say(kCheckCaption), headings, t.Rows(), {}};
  const std::string count = std::to_string(check.size());
  c.checkVerdict =
      fails == 0 ? say(kAllPass, {count, Number(largest->ratio), std::to_string(largest->member)})
                 : say(kSomeFail, {std::to_string(fails), count, Number(largest->ratio), failing});
}

void MakeSupportTotals(ReportContent& c, const std::vector<design::ReactionRow>& rows,
                       const Say& say) {
  Columns t(rows.size());
  std::vector<std::string> names, nodes, directions;
  Columns::Values analysis, share, total;
  bool named = false;
  for (const design::ReactionRow& r : rows) {
    names.push_back(r.combination.empty() ? say(kSingleAnalysis) : r.combination);
    named = named || !r.combination.empty();
    nodes.push_back(std::to_string(r.node));
    directions.push_back(std::string(1, r.direction));
    analysis.push_back(r.analysis);
    share.push_back(r.selfWeight);
    total.push_back(r.total);
  }
  std::vector<std::string> headings;
  if (named) {
    t.Texts(names);
    headings.push_back(say(kCombination));
  }
  t.Texts(nodes);
  t.Texts(directions);
  t.Numbers({analysis, share, total});
  headings.insert(headings.end(),
                  {say(kNode), say(kDirection), say(kFromAnalysis), say(kSelfShare), say(kTotal)});
  c.supportTotals = ReportTable{say(kTotalsCaption), headings, t.Rows(), say(kTotalsNote)};
}

void MakeDeflection(ReportContent& c, const std::vector<design::DeflectionRow>& rows,
                    const Say& say) {
  Columns t(rows.size());
  std::vector<std::string> names, nodes, verdicts;
  Columns::Values uz, limit, ratio;
  std::string failing;
  const design::DeflectionRow* largest = &rows.front();
  for (const design::DeflectionRow& r : rows) {
    names.push_back(r.combination.empty() ? say(kSingleAnalysis) : r.combination);
    nodes.push_back(std::to_string(r.node));
    uz.push_back(r.uz);
    limit.push_back(r.limit);
    ratio.push_back(r.Ratio());
    verdicts.push_back(say(r.passes ? kPasses : kFails));
    if (!r.passes)
      failing += (failing.empty() ? "" : say.Separator()) + names.back() + " " +
                 ReportNumber(r.uz, std::fabs(r.uz)) + " mm";
    if (std::fabs(r.uz) > std::fabs(largest->uz)) largest = &r;
  }
  t.Texts(names);
  t.Texts(nodes);
  t.Numbers({uz, limit});
  t.Numbers(ratio);
  t.Texts(verdicts);
  c.deflection = ReportTable{say(kDeflectionCaption),
                             {say(kCombination), say(kNode), say(kDeflectionUz),
                              say(kDeflectionLimit), say(kCheckRatio), say(kVerdict)},
                             t.Rows(),
                             {}};
  c.deflectionVerdict =
      failing.empty() ? say(kDeflectionPass, {ReportNumber(largest->uz, std::fabs(largest->uz)),
                                              std::to_string(largest->node)})
                      : say(kDeflectionFail, {failing});
}

void MakeDynamics(ReportContent& c, const ReportDynamics& d, const Say& say) {
  c.dynamicsSection = say(kDynamicsSection);
  if (!d.modes.empty()) {
    Columns t(d.modes.size());
    t.Items(d.modes.size());
    Columns::Values frequency, period, massX, massZ;
    for (const ReportModeRow& m : d.modes) {
      frequency.push_back(m.frequency);
      period.push_back(m.period);
      massX.push_back(m.massX);
      massZ.push_back(m.massZ);
    }
    t.Numbers(frequency);
    t.Numbers(period);
    t.Numbers({massX, massZ});
    c.modes = ReportTable{say(kModesCaption),
                          {say(kMode), say(kFrequency), say(kPeriod), say(kMassX), say(kMassZ)},
                          t.Rows(),
                          say(kModesNote)};
  }
  if (d.factors) {
    if (d.factors->empty()) {
      c.factorLine = say(kNoFactor);
      return;
    }
    Columns t(d.factors->size());
    t.Items(d.factors->size());
    t.Numbers(Columns::Values(d.factors->begin(), d.factors->end()));
    c.factors = ReportTable{say(kFactorsCaption), {say(kMode), say(kFactor)}, t.Rows(), {}};
    c.factorLine = say(kFactorLine, {Number(d.factors->front())});
  }
}

}  // namespace

ReportContent MakeReportContent(const ResultsData& d, const ReportMeta& meta) {
  const Say say(meta.language);
  const std::size_t nodes = static_cast<std::size_t>(d.nodeCount);
  const std::size_t elements = static_cast<std::size_t>(d.elementCount);
  ReportContent c;
  c.language = meta.language;
  c.title = say(kTitle);
  c.facts = {{say(meta.nameIsFolder ? kFolder : kModel), meta.modelName}};
  if (!meta.sizedModelName.empty()) c.facts.emplace_back(say(kSizedModel), meta.sizedModelName);
  if (!meta.combinations.empty()) {
    std::string all;
    for (const std::string& name : meta.combinations) all += (all.empty() ? "" : ", ") + name;
    c.facts.emplace_back(say(kShownCombination), say(kShownOf, {meta.combinations.front(), all}));
  }
  c.facts.insert(c.facts.end(), {{say(kAnalysed), ReportTime(d.written)},
                                 {say(kProgram), meta.program + " " + meta.version},
                                 {say(kE0), Number(d.reportE0) + say(kStressUnit)}});
  c.modelSection = say(kModelSection);
  c.resultsSection = say(kResultsSection);
  c.picturesSection = say(kPicturesSection);
  c.continued = say(kContinued);

  {
    Columns t(nodes);
    t.Items(nodes);
    std::vector<std::optional<double>> x, z, lx, lz;
    std::vector<std::string> fx, fz;
    for (int i = 1; i <= d.nodeCount; ++i) {
      x.push_back(d.nodes[i - 1].x);
      z.push_back(d.nodes[i - 1].z);
      fx.push_back(say(Supported(d, i, kDirectionX) ? kFixed : kFree));
      fz.push_back(say(Supported(d, i, kDirectionZ) ? kFixed : kFree));
      lx.push_back(LoadOf(d, i, kDirectionX));
      lz.push_back(LoadOf(d, i, kDirectionZ));
    }
    t.Numbers({x, z});
    t.Texts(fx);
    t.Texts(fz);
    t.Numbers({lx, lz});
    c.nodes = {
        say(kNodesCaption),
        {say(kNode), "x (mm)", "z (mm)", say(kFixedX), say(kFixedZ), say(kLoadX), say(kLoadZ)},
        t.Rows(),
        {}};
  }
  {
    Columns t(elements);
    t.Items(elements);
    std::vector<std::string> left, right;
    std::vector<std::optional<double>> length, area, second, ratio;
    for (const Element& e : d.elements) {
      left.push_back(std::to_string(e.left));
      right.push_back(std::to_string(e.right));
      const NodeCoord& a = d.nodes[e.left - 1];
      const NodeCoord& b = d.nodes[e.right - 1];
      length.push_back(std::hypot(b.x - a.x, b.z - a.z));
      area.push_back(e.area);
      second.push_back(e.secondMoment);
      ratio.push_back(e.youngRatio);
    }
    t.Texts(left);
    t.Texts(right);
    // The sections by name, when a check or sizing named any.
    std::vector<std::string> sections;
    bool named = false;
    if (meta.check != nullptr && meta.check->size() == elements) {
      for (const design::MemberCheck& row : *meta.check) {
        sections.push_back(row.section.empty() ? ReportContent::kNone : row.section);
        named = named || !row.section.empty();
      }
    }
    if (named) t.Texts(sections);
    t.Numbers(length);
    t.Numbers(area);
    t.Numbers(second);
    t.Numbers(ratio);
    std::vector<std::string> headings{say(kMember), say(kLeft), say(kRight)};
    if (named) headings.push_back(say(kSection));
    headings.insert(headings.end(), {say(kLength), say(kArea), say(kSecond), say(kRatio)});
    c.members = {say(kMembersCaption), headings, t.Rows(), {}};
  }
  {
    Columns t(nodes);
    t.Items(nodes);
    std::vector<std::optional<double>> ux, uz, u;
    for (const PrintedPair& p : d.printed.displacements) {
      ux.push_back(p.x.value);
      uz.push_back(p.z.value);
      u.push_back(std::hypot(p.x.value, p.z.value));
    }
    t.Numbers({ux, uz, u});
    c.displacements = {say(kDisplacementsCaption),
                       {say(kNode), "x (mm)", "z (mm)", say(kMagnitude)},
                       t.Rows(),
                       {}};
  }
  {
    Columns t(elements);
    t.Items(elements);
    std::vector<std::optional<double>> force, stress;
    std::vector<std::string> marks;
    for (int i = 1; i <= d.elementCount; ++i) {
      force.push_back(d.members[i - 1].axialForce);
      stress.push_back(d.members[i - 1].memberStress);
      marks.push_back(Buckles(d, i, meta.e0) ? kBucklingMark : "");
    }
    t.Numbers(force);
    t.Numbers(stress);
    t.Texts(marks);
    c.forces = {say(kForcesCaption),
                {say(kMember), say(kForce), say(kStress), say(kBuckles)},
                t.Rows(),
                say(kBucklingNote, {Number(meta.e0)})};
  }
  c.actions = ActionsTable(d.actions, say);
  double largest = 0;  // of every load and reaction, for sums given as doubles
  for (const PrintedNumber& load : d.printed.loads)
    largest = std::max(largest, std::fabs(load.value));
  {
    std::vector<std::string> items;
    std::vector<std::optional<double>> rx, rz;
    for (int i = 1; i <= d.nodeCount; ++i) {
      const bool x = Held(d, i, kDirectionX), z = Held(d, i, kDirectionZ);
      if (!x && !z) continue;
      const PrintedPair& r = d.printed.reactions[i - 1];
      items.push_back(std::to_string(i));
      // A direction supported twice holds one reaction.
      rx.push_back(x ? std::optional<double>(r.x.value) : std::nullopt);
      rz.push_back(z ? std::optional<double>(r.z.value) : std::nullopt);
      if (x) largest = std::max(largest, std::fabs(r.x.value));
      if (z) largest = std::max(largest, std::fabs(r.z.value));
    }
    Columns t(items.size());
    t.Texts(items);
    t.Numbers({rx, rz});
    const bool held = !d.actions.springs.empty() || !d.actions.inclines.empty();
    c.reactions = {say(held ? kHeldReactionsCaption : kReactionsCaption),
                   {say(kNode), say(kReactionX), say(kReactionZ)},
                   t.Rows(),
                   {}};
  }
  // The sums are those of the numbers the tables print (the loads in the
  // nodes' table, the reactions in theirs), so that a reader adding up a
  // column by hand finds the line's figure.
  auto sum = [largest](const ReportTable& table, std::size_t column) {
    std::vector<std::string> cells;
    for (const std::vector<std::string>& row : table.rows) cells.push_back(row[column]);
    return ReportSum(cells, largest);
  };
  c.equilibrium = say(kEquilibrium, {sum(c.nodes, kLoadXColumn), sum(c.nodes, kLoadXColumn + 1),
                                     sum(c.reactions, 1), sum(c.reactions, 2)});

  if (meta.check != nullptr && !meta.check->empty()) {
    MakeBasis(c, *meta.check, meta.basis, meta.definitions, say);
    MakeCheck(c, *meta.check, say);
  }
  if (meta.reactions != nullptr && !meta.reactions->empty())
    MakeSupportTotals(c, *meta.reactions, say);
  if (meta.deflections != nullptr && !meta.deflections->empty())
    MakeDeflection(c, *meta.deflections, say);
  if (meta.dynamics != nullptr && (!meta.dynamics->modes.empty() || meta.dynamics->factors))
    MakeDynamics(c, *meta.dynamics, say);
  if (meta.influence != nullptr) MakeInfluence(c, *meta.influence, say);

  // The legends, from the geometry the passes draw with.
  const PlotGeometry g(d);
  const double low = g.Smin(), band = g.Band(), high = g.Smax();
  const std::string forceScale = Number(g.Nmax());
  // The largest displacement component is drawn 150 twips long, the
  // structure at the plan's scale in twips per mm.
  const double factor = g.Dmax() == 0 || g.PlanScale() == 0 ? 0 : 150 / g.Dmax() / g.PlanScale();
  const std::string times = Number(factor);
  // The bands' bounds, single-precision stresses, beside the largest.
  auto Bound = [high](double v) { return ReportNumber(v, high); };
  ReportFigure stressView{1, say(kStressView), {}};
  if (elements > 0) {
    stressView.legend = {
        {kRed, 2, say(kBand, {Bound(high - band), Bound(high)})},
        {kYellow, 2, say(kBand, {Bound(low + band), Bound(high - band)})},
        {kBlue, 2, say(kBand, {Bound(low), Bound(low + band)})},
    };
  }
  stressView.legend.push_back({kBlack, 0, say(kSupportsLoads)});
  ReportFigure forceView{
      2, say(kForceView), {{kBlue, 5, say(kTension)}, {kRed, 5, say(kCompression)}}};
  forceView.legend.push_back(
      {kBlack, 0, g.Nmax() == 0 ? say(kNoForce) : say(kForceScale, {forceScale})});
  ReportFigure deformedView{3,
                            say(kDeformedView),
                            {{kBlack, 1, say(kUndeformed)},
                             {kMagenta, 1, say(kExaggerated, {times})},
                             {kBlack, 0, say(kSupportsLoads)}}};
  c.views = {{ReportFigure::kModelFigure, say(kModelView), {{kBlack, 0, say(kModelLegend)}}},
             stressView,
             forceView,
             deformedView};
  if (c.check) {
    c.views.push_back({ReportFigure::kCheckFigure,
                       say(kCheckView),
                       {{BandColour(RatioBand::UpToHalf), 2, say(kBandHalf)},
                        {BandColour(RatioBand::UpTo08), 2, say(kBand08)},
                        {BandColour(RatioBand::UpTo1), 2, say(kBand1)},
                        {BandColour(RatioBand::Over1), 2, say(kBandOver)}}});
  }
  if (meta.influence != nullptr) {
    for (const int member : meta.influence->members) {
      ReportFigure line{
          ReportFigure::kInfluenceFigure, say(kInfluenceView, {std::to_string(member)}), {}};
      line.member = member;
      c.views.push_back(line);
    }
  }
  if (meta.dynamics != nullptr) {
    const ReportDynamics& dynamics = *meta.dynamics;
    const std::size_t shapes = 2 * static_cast<std::size_t>(d.nodeCount);
    const std::vector<ReportLegendEntry> legend{{kModeUndeformedColour, 1, say(kUndeformed)},
                                                {kModeShapeColour, 2, say(kModeShape)}};
    for (std::size_t k = 0; k < dynamics.modes.size() && k < kReportModeShapes; ++k) {
      if (dynamics.modes[k].shape.size() != shapes) continue;
      const std::string number = std::to_string(k + 1);
      ReportFigure mode{ReportFigure::kModeFigure,
                        say(kModeView, {number, Number(dynamics.modes[k].frequency)}), legend};
      mode.mode = static_cast<int>(k + 1);
      mode.latexNote = say(kModeLatexNote);
      c.views.push_back(mode);
    }
    const std::size_t factors = dynamics.factors ? dynamics.factors->size() : 0;
    for (std::size_t k = 0; k < factors && k < kReportBucklingShapes; ++k) {
      if (k >= dynamics.bucklingShapes.size() || dynamics.bucklingShapes[k].size() != shapes)
        continue;
      const std::string number = std::to_string(k + 1);
      ReportFigure mode{ReportFigure::kBucklingFigure,
                        say(kBucklingView, {number, Number((*dynamics.factors)[k])}), legend};
      mode.mode = static_cast<int>(k + 1);
      mode.latexNote = say(kModeLatexNote);
      c.views.push_back(mode);
    }
  }
  c.latexPictures = {{1, say(kPlanPicture, {times}), {}},
                     {2, say(kObliquePicture, {forceScale}), {}}};
  return c;
}

}  // namespace truss
