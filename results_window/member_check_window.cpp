// The member check window: its layout, the check run on every change of its
// parameters, the parameters kept in the settings file, and Size members.
#include "results_window/member_check_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "design/analysed_truss.h"
#include "design/folder_analyser.h"
#include "design/self_weight.h"
#include "design/sizing.h"
#include "model/number_forms.h"
#include "model/number_text.h"
#include "model/scratch_folder.h"
#include "model/text_fill.h"
#include "model/unreachable.h"
#include "results_view/ratio_view.h"
#include "results_window/results_window.h"
#include "results_window/screen_canvas.h"
#include "toolkit/qt_support.h"
#include "toolkit/user_settings.h"

namespace results_window {
namespace {

using toolkit::Font;
using toolkit::Rect;
using toolkit::WindowText;
namespace design = truss::design;

constexpr Font kWindowFont{Font::Family::Sans, 9.75};
constexpr Font kTableFont{Font::Family::Sans, 9};
constexpr toolkit::Colour kCheckBackColour = 0x00C0C000;

// The parameters' row: a caption above each box.
constexpr int kCaptionTop = 120;
constexpr int kBoxTop = 420;
constexpr int kBoxHeight = 345;
constexpr Rect kRuleRect{120, kBoxTop, 1680, kBoxHeight};
constexpr Rect kStrengthRect{2160, kBoxTop, 1200, kBoxHeight};
constexpr Rect kSafetyRect{4560, kBoxTop, 900, kBoxHeight};
// The ec3 rules' two factors and aij's term stand where NU stands for euler.
constexpr Rect kGammaM0Rect{3600, kBoxTop, 900, kBoxHeight};
constexpr Rect kGammaM1Rect{4800, kBoxTop, 900, kBoxHeight};
// Spans 3600 to 5700, exactly the stretch that the two factor boxes above take together (3600 to
// 4500 and 4800 to 5700), and the safety box lies inside it too. The three sets overlap, so
// ShowFactors must leave at most one of them visible.
constexpr Rect kTermRect{3600, kBoxTop, 2100, kBoxHeight};
constexpr Rect kKRect{6120, kBoxTop, 900, kBoxHeight};
constexpr Rect kTableChoiceRect{9840, kBoxTop, 4800, kBoxHeight};
constexpr Rect kBrowseRect{14760, kBoxTop, 1335, kBoxHeight};
constexpr Rect kMembersRect{120, 960, 9600, 5400};
constexpr Rect kCheckPictureRect{9840, 960, 6255, 4335};
constexpr int kLegendTop = 5400;
constexpr int kBandTop = 5700;
constexpr int kBandWidth = 1500;
constexpr Rect kSummaryRect{9840, 6000, 6255, 510};
constexpr int kBottomTop = 6660;
constexpr Rect kGroupsRect{1320, kBottomTop, 3480, kBoxHeight};
constexpr Rect kSizeRect{4920, kBottomTop - 30, 2400, 420};
// Ends at 7440 + 8655 = 16095, the right edge that the browse button (14760 + 1335) and the
// picture (9840 + 6255) share. Widening one of them means moving the others.
constexpr Rect kMessageRect{7440, kBottomTop, 8655, 540};

// These constants hold the source texts only; a text is translated when it passes through Text().
// A new constant needs the same "MemberCheck" context, since that is the one Text() looks up.
constexpr const char* kRuleCaption = WindowText("MemberCheck", "検定式");
constexpr const char* kStrengthCaption = WindowText("MemberCheck", "基準強度 F (N/mm²)");
constexpr const char* kStrengthName = WindowText("MemberCheck", "基準強度 F");
constexpr const char* kTableName = WindowText("MemberCheck", "部材の検定");
constexpr const char* kPictureName = WindowText("MemberCheck", "検定比の図");
constexpr const char* kSafetyCaption = WindowText("MemberCheck", "安全率 ν");
constexpr const char* kKCaption = WindowText("MemberCheck", "座屈長さ係数 K");
constexpr const char* kGammaM0Caption = WindowText("MemberCheck", "γM0");
constexpr const char* kGammaM1Caption = WindowText("MemberCheck", "γM1");
constexpr const char* kGammaM0Name = WindowText("MemberCheck", "部分係数 γM0");
constexpr const char* kGammaM1Name = WindowText("MemberCheck", "部分係数 γM1");
constexpr const char* kTermCaption = WindowText("MemberCheck", "許容応力度");
constexpr const char* kTermName = WindowText("MemberCheck", "長期・短期");
// The order matters: index 0 is the long term and 1 the short one, which LoadSettings and
// ReadParameters turn into "long" and "short" by index.
constexpr const char* kTermItems[] = {WindowText("MemberCheck", "長期"),
                                      WindowText("MemberCheck", "短期")};
constexpr const char* kTableCaption = WindowText("MemberCheck", "断面表");
constexpr const char* kBrowseCaption = WindowText("MemberCheck", "参照…");
constexpr const char* kSizeCaption = WindowText("MemberCheck", "部材を選定");
constexpr const char* kGroupsCaption = WindowText("MemberCheck", "グループ");
constexpr const char* kLegendCaption = WindowText("MemberCheck", "色は検定比 |σ|/許容応力度");
constexpr const char* kOpenCaption = WindowText("MemberCheck", "断面表を開く");
constexpr const char* kCsvType = WindowText("MemberCheck", "断面表 (CSV)");
constexpr const char* kConfirmCaption = WindowText("MemberCheck", "部材の選定");
constexpr const char* kConfirmButton = WindowText("MemberCheck", "要素データに書き込む");
constexpr const char* kDeclineButton = WindowText("MemberCheck", "キャンセル");
// One heading per cell that ShowRows puts in a row, in the same order, twelve of each.
// kCheckColumnRatio and kCheckColumnPasses also name columns by position, so a column inserted
// here must be followed in both places.
constexpr const char* kHeadings[] = {
    WindowText("MemberCheck", "部材"),
    WindowText("MemberCheck", "断面"),
    WindowText("MemberCheck", "軸力\n(N)"),
    WindowText("MemberCheck", "応力度\n(N/mm²)"),
    WindowText("MemberCheck", "細長比"),
    WindowText("MemberCheck", "許容応力度\n(N/mm²)"),
    WindowText("MemberCheck", "検定比"),
    WindowText("MemberCheck", "決定要因"),
    WindowText("MemberCheck", "判定"),
    WindowText("MemberCheck", "K"),
    WindowText("MemberCheck", "面外座屈長さ\n(mm)"),
    WindowText("MemberCheck", "面外細長比"),
};
constexpr const char* kPasses = WindowText("MemberCheck", "OK");
constexpr const char* kFails = WindowText("MemberCheck", "NG");
// In step with truss::kRatioBands: the legend loop of the constructor indexes both with the same
// k, so a band added there needs its caption here.
constexpr const char* kBandCaptions[] = {"≦ 0.5", "≦ 0.8", "≦ 1",
                                         WindowText("MemberCheck", "＞ 1")};
// What governs a member's check, as the table shows it.
constexpr const char* kGovernsNone = WindowText("MemberCheck", "なし");
constexpr const char* kGovernsTension = WindowText("MemberCheck", "引張");
constexpr const char* kGovernsCompression = WindowText("MemberCheck", "圧縮");
constexpr const char* kGovernsBuckling = WindowText("MemberCheck", "座屈");
constexpr const char* kGovernsSlenderness = WindowText("MemberCheck", "細長比制限");
constexpr const char* kGovernsOutOfPlane = WindowText("MemberCheck", "面外座屈");

// Size members' question: a line per section (%1 the section, %2 its A, %3
// its I, %4 the elements, %5 how many), the figures (%1 the mass, %2 the
// largest ratio, %3 the analyses), a line per group that fails with every
// section (%1 the members, %2 the largest section, %3 its ratio), and why the
// sizing stopped.
constexpr const char* kSectionOne = WindowText("MemberCheck", "%1（A %2 mm²、I %3 mm⁴）：部材 %4");
constexpr const char* kSectionMany =
    WindowText("MemberCheck", "%1（A %2 mm²、I %3 mm⁴）：部材 %4（%5 本）");
constexpr const char* kFiguresOne =
    WindowText("MemberCheck", "質量 %1 kg、最大検定比 %2、解析 1 回");
constexpr const char* kFiguresMany =
    WindowText("MemberCheck", "質量 %1 kg、最大検定比 %2、解析 %3 回");
constexpr const char* kHopelessOne =
    WindowText("MemberCheck", "部材 %1 は %2 でも NG です（検定比 %3）。");
constexpr const char* kHopelessMany =
    WindowText("MemberCheck", "部材 %1 はどれも %2 でも NG です（検定比 %3）。");
constexpr const char* kStoppedRepeated = WindowText(
    "MemberCheck",
    "同じ設計に戻ったため、選定を打ち切りました。それまでの OK の設計で最も軽いものを残します。");
constexpr const char* kStoppedLimit =
    WindowText("MemberCheck",
               "解析 %1 回で選定を打ち切りました。それまでの OK の設計で最も軽いものを残します。");

// The message line's texts: %1 the group typed, the member, or the reason.
constexpr const char* kGroupFault = WindowText(
    "MemberCheck", "グループ「%1」は 1-6 や 7,9,11:0.9 のような部材の並びではありません。");
constexpr const char* kGroupFactorFault = WindowText(
    "MemberCheck", "グループ「%1」の K と面外座屈長さ LOUT には正の数を入力してください。");
constexpr const char* kNumberFault = WindowText("MemberCheck", "%1 には正の数を入力してください。");
constexpr const char* kRangeFault =
    WindowText("MemberCheck", "%1 の「%2」は扱える数の範囲を超えています。");
constexpr const char* kNoRule = WindowText("MemberCheck", "検定式を選んでください。");
constexpr const char* kGroupTwice =
    WindowText("MemberCheck", "部材 %1 が二つのグループにあります。");
constexpr const char* kGroupNoMember = WindowText("MemberCheck", "部材 %1 はありません。");
constexpr const char* kNoTable = WindowText("MemberCheck", "断面表が選ばれていません。");
// %1 the node, %2 the direction.
constexpr const char* kUnbalanced = WindowText(
    "MemberCheck",
    "節点 %1 の %2 方向で部材の軸力が荷重とつり合いません。解析でトラスが不安定と判定されたため、"
    "部材を検定しません。");
constexpr const char* kNeedsAnalyze = WindowText(
    "MemberCheck", "部材の選定には、この結果を書き出した今回のセッションの Analyze が必要です。");
constexpr const char* kPanelsChanged = WindowText(
    "MemberCheck",
    "最後の Analyze の後に入力データが変更されています。Analyze を押してから部材を選定してください。");
constexpr const char* kCannotSize = WindowText("MemberCheck", "選定できません：%1。");
constexpr const char* kCannotStart = WindowText("MemberCheck", "選定を始められません：%1");
constexpr const char* kSizingFailed = WindowText("MemberCheck", "選定を中断しました：%1");
constexpr const char* kNothingToChange =
    WindowText("MemberCheck", "どの部材もすでにその断面です。変更はありません。%1");

// The verdict under the picture: %1 the members, %2 the largest ratio, %3
// its member, %4 what governs it (and the failing members first where some
// fail).
constexpr const char* kNoMembers = WindowText("MemberCheck", "検定する部材がありません。");
constexpr const char* kOnePasses = WindowText("MemberCheck", "部材は OK、検定比 %2（部材 %3、%4）");
constexpr const char* kAllPass =
    WindowText("MemberCheck", "全 %1 部材 OK、最大検定比 %2（部材 %3、%4）");
constexpr const char* kOneFails =
    WindowText("MemberCheck", "1 部材が NG（部材 %5）、最大検定比 %2（部材 %3、%4）");
constexpr const char* kSomeFail =
    WindowText("MemberCheck", "%1 部材が NG（部材 %5）、最大検定比 %2（部材 %3、%4）");
constexpr const char* kListSeparator = WindowText("MemberCheck", "、");

std::string Text(const char* text) { return toolkit::Translated("MemberCheck", text); }

// The text in the window's language with %1, %2 ... filled in.
std::string Text(const char* text, const std::vector<std::string>& values) {
  // Translates first and fills afterwards, so a translation may put the placeholders in another
  // order or leave some out, and the values themselves are never looked up as texts.
  return truss::FillPlaceholders(Text(text), values);
}

// Gives the source text, not the translation; callers pass it through Text().
const char* GovernsCaption(design::Governs governs) {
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
  // Every enumerator returns above and the switch has no default, which lets a compiler warn when
  // a new one is added without its caption.
  truss::Unreachable();
}

// The members as the window's language lists them: "8、9、10", "8, 9, 10".
std::string MemberList(std::span<const int> members) {
  // An empty span gives an empty text; the separator goes before each member but the first, so
  // none trails.
  std::string list;
  for (const int m : members) {
    if (!list.empty()) list += Text(kListSeparator);
    list += std::to_string(m);
  }
  return list;
}

// Picks one of four sentences and hands all five values to whichever it is; a form simply leaves
// out the placeholders it has no use for. %1 counts the members when all pass but the failing ones
// otherwise: of 13 members with 8 and 9 failing, %1 is 2 and %5 is "8、9".
std::string Verdict(const design::CheckSummary& s) {
  // Must come first: with no members there is no largest ratio, member or governing cause to fill
  // into the sentences below.
  if (s.memberCount == 0) return Text(kNoMembers);
  const std::size_t failing = s.failing.size();
  const char* form = s.AllPass() ? (s.memberCount == 1 ? kOnePasses : kAllPass)
                                 : (failing == 1 ? kOneFails : kSomeFail);
  return Text(form, {std::to_string(s.AllPass() ? s.memberCount : static_cast<int>(failing)),
                     design::RatioText(s.largestRatio), std::to_string(s.largestMember),
                     Text(GovernsCaption(s.largestGoverns)), MemberList(s.failing)});
}

std::string SettingKey(const char* key) {
  return toolkit::kSettingMemberCheckPrefix + std::string(key);
}

// A value with a fixed number of decimals; "inf" beyond every number.
std::string Fixed(double value, int decimals) {
  return truss::NumberText(value, truss::Decimals(decimals));
}

// A ratio with at least that many decimals, and as many more as it takes to
// keep a ratio above 1 from showing as 1 and one below it from showing as 1.
std::string Ratio(double ratio, int decimals) {
  // More decimals would tell nothing more about an infinite or undefined ratio, so it is written
  // at once.
  if (!std::isfinite(ratio)) return Fixed(ratio, decimals);
  // Adds a decimal until the text, read back as a number, stands on the same side of 1 as the
  // ratio. From 3 decimals, 1.0004 reads back as 1 and goes on to 1.0004, and 0.9996 rounds to 1
  // and goes on to 0.9996, while 0.75 stops at once. The limit of 15 ends the loop for a ratio too
  // close to 1 to be told apart.
  for (;; ++decimals) {
    const std::string text = Fixed(ratio, decimals);
    const double shown = std::strtod(text.c_str(), nullptr);
    if (decimals >= 15 || ((shown > 1) == (ratio > 1) && (shown == 1) == (ratio == 1))) return text;
  }
}

// Returns the label so that the constructor can keep the captions that ShowFactors hides and shows
// with their boxes; the other callers drop it.
toolkit::Label* AddCaption(toolkit::Window& w, int left, int top, const char* caption) {
  toolkit::Label& label = w.AddLabel();
  label.SetWordWrap(false);
  label.SetRect({left, top, 0, 0});
  label.SetCaption(Text(caption));
  return &label;
}

// A control's name for a screen reader, a window text (most often the
// caption above it); every box and choice of the window has one.
template <class C>
C* Named(C* control, const char* name) {
  // Hands the control back so that adding, naming and storing it fit in one expression.
  control->SetAccessibleName(Text(name));
  return control;
}

toolkit::TextBox* AddBox(toolkit::Window& w, const Rect& rect, const char* name) {
  toolkit::TextBox& box = w.AddTextBox();
  box.SetRect(rect);
  // The boxes made here hold numbers. The groups box holds a list, so the constructor makes it
  // separately, without this alignment.
  box.SetRightAligned(true);
  return Named(&box, name);
}

constexpr const char* kConfirmHead =
    WindowText("MemberCheck", "部材の選定により、要素データの次の %1 行の A と I を書き換えます。");
constexpr const char* kConfirmTail =
    WindowText("MemberCheck",
               "書き込む前に結果ウィンドウを閉じます。書き込み後に Analyze を押してください。"
               "よろしいですか？");

// The groups typed apart by blanks, each as --group takes it.
std::vector<std::string> GroupWords(const std::string& text) {
  // Splits at blanks and tabs only, so the commas and colons inside a group stay: "1-6
  // 7,9,11:0.9" gives "1-6" and "7,9,11:0.9". A text that is empty or all blanks gives no groups.
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t", at);
    // Only blanks are left after the last word.
    if (start == std::string::npos) break;
    // The last word has no blank after it, so the search returns npos, the largest size_t; the
    // minimum turns that into the end of the text, which also ends the loop.
    const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// The box's name in a message, as its caption names it.
std::string FieldCaption(design::CheckField field) {
  // The symbols are the same in both languages, so they don't go through Text(). A field without a
  // symbol here gives an empty name.
  switch (field) {
    case design::CheckField::kStrength:
      return "F";
    case design::CheckField::kSafety:
      return "ν";
    case design::CheckField::kGammaM0:
      return "γM0";
    case design::CheckField::kGammaM1:
      return "γM1";
    case design::CheckField::kK:
      return "K";
    default:
      return {};
  }
}

// A parameter that is wrong as the message line says it: in an English
// window the sentence fenrik-batch prints for the same value, in a Japanese
// one its translation.
std::string ReadingFault(const design::CheckReading& r) {
  // An empty text means that the parameters read well; Check tests for exactly that before it uses
  // them.
  if (r) return {};
  if (toolkit::LanguageInUse() == toolkit::Language::English)
    return design::CheckReadingText(r) + ".";
  switch (r.fault) {
    case design::CheckTextFault::kNone:
      return {};
    // ReadParameters leaves the rule out while none is chosen, so a missing value is worded as a
    // request to choose one.
    case design::CheckTextFault::kMissing:
      return Text(kNoRule);
    case design::CheckTextFault::kOutOfRange:
      return Text(kRangeFault, {FieldCaption(r.field), r.value});
    case design::CheckTextFault::kGroup:
      // A bad K and a bad out-of-plane length share one sentence, and a member that is repeated or
      // does not exist is named by its number. The remaining cases leave the switch for the
      // sentence that shows how a group is written.
      switch (r.groupFault) {
        case design::GroupFault::kBadK:
        case design::GroupFault::kBadOutOfPlaneLength:
          return Text(kGroupFactorFault, {r.value});
        case design::GroupFault::kTwice:
          return Text(kGroupTwice, {std::to_string(r.member)});
        case design::GroupFault::kOutOfRange:
          return Text(kGroupNoMember, {std::to_string(r.member)});
        case design::GroupFault::kNone:
        case design::GroupFault::kSyntax:
          break;
      }
      return Text(kGroupFault, {r.value});
    default:  // a value that is no positive number; the window gives no other
      return Text(kNumberFault, {FieldCaption(r.field)});
  }
}

// The rows to change by section, a line each, in the order the sections
// first come: "S2 (A 20 mm^2, I 200 mm^4): elements 2,3,7-9".
std::string ChangeList(const std::vector<SizedRow>& rows) {
  // Groups the rows by section name with a linear search instead of a map, which would sort the
  // sections and lose the order in which they first come. The pointers refer into the caller's
  // rows, which must stay unchanged while this runs.
  std::vector<std::pair<const SizedRow*, std::vector<int>>> sections;
  for (const SizedRow& row : rows) {
    auto at = std::find_if(sections.begin(), sections.end(),
                           [&](const auto& s) { return s.first->section == row.section; });
    // Inserting may move the vector's storage, so the iterator is taken anew from insert; the line
    // below then serves a new section and a known one alike.
    if (at == sections.end()) at = sections.insert(sections.end(), {&row, {}});
    at->second.push_back(row.row);
  }
  std::string list;
  for (const auto& [row, elements] : sections) {
    // GroupLabel shortens runs of elements, 7, 8 and 9 to "7-9". The group built for it carries no
    // K and no out-of-plane length, so only the elements are listed.
    list += Text(elements.size() == 1 ? kSectionOne : kSectionMany,
                 {row->section, truss::NumberText(row->area), truss::NumberText(row->secondMoment),
                  design::GroupLabel(design::MemberGroup{elements, std::nullopt, std::nullopt}),
                  std::to_string(elements.size())}) +
            "\n";
  }
  return list;
}

// Why the sizing stopped, in the window's language; nothing when it settled.
std::string StopCaption(const design::SizingResult& sized) {
  // A failed analysis gives no text here because SizeMembers reports it and returns before it asks
  // for this caption.
  switch (sized.stop) {
    case design::SizingStop::kRepeated:
      return Text(kStoppedRepeated);
    case design::SizingStop::kLimit:
      return Text(kStoppedLimit, {std::to_string(sized.analyses)});
    case design::SizingStop::kSettled:
    case design::SizingStop::kAnalysisFailed:
      break;
  }
  return {};
}

}  // namespace

// Keeps the folders in the order given and sorts within each one only, so the tables of the first
// folder come first. FillSectionChoices takes the first table of all as the default, which makes
// this order matter.
std::vector<std::string> SectionTablesIn(const std::vector<std::string>& folders) {
  std::vector<std::string> tables;
  for (const std::string& folder : folders) {
    std::vector<std::string> found;
    std::error_code error;
    // The error_code forms are used throughout, so a folder that is missing or can't be read
    // throws nothing: it adds no tables and the next folder is tried. An error halfway ends that
    // folder but keeps what it has given so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      const std::filesystem::path& path = it->path();
      std::error_code ignored;
      // The extension is compared exactly, in lower case. A directory with such a name is left
      // out, and so is an entry whose type can't be read, since the check then answers false.
      if (path.extension() == ".csv" && it->is_regular_file(ignored))
        found.push_back(path.string());
    }
    // A directory iterator promises no order; without the sort the choices, and the default among
    // them, could differ from one machine to another.
    std::sort(found.begin(), found.end());
    tables.insert(tables.end(), found.begin(), found.end());
  }
  return tables;
}

// Builds the controls, fills them from the settings, then attaches the handlers and runs the first
// check. That order matters: handlers attached earlier could start checks while only part of the
// boxes are filled, some of them with controls that do not exist yet.
MemberCheckWindow::MemberCheckWindow(MemberCheckSources sources, MemberCheckOptions options)
    : window_(toolkit::CreateWindow()), sources_(std::move(sources)), options_(std::move(options)) {
  toolkit::Window& w = *window_;
  w.SetCaption(kMemberCheckCaption);
  w.SetClientSize(kCheckClientWidth, kCheckClientHeight);
  w.SetBackColour(kCheckBackColour);
  w.SetFont(kWindowFont);
  MemberCheckControls& c = controls_;

  AddCaption(w, kRuleRect.left, kCaptionTop, kRuleCaption);
  c.rule = Named(&w.AddChoiceBox(), kRuleCaption);
  c.rule->SetRect(kRuleRect);
  std::vector<std::string> rules;
  for (design::Rule rule : design::kRules) rules.emplace_back(design::RuleName(rule));
  c.rule->SetItems(rules);
  // No rule is assumed. Until the settings or the user name one, ChosenRule gives nothing and the
  // message line asks for it.
  c.rule->SetChosen(-1);

  AddCaption(w, kStrengthRect.left, kCaptionTop, kStrengthCaption);
  c.strength = AddBox(w, kStrengthRect, kStrengthName);
  c.safetyCaptions = {AddCaption(w, kSafetyRect.left, kCaptionTop, kSafetyCaption)};
  c.safety = AddBox(w, kSafetyRect, kSafetyCaption);
  c.gammaCaptions = {AddCaption(w, kGammaM0Rect.left, kCaptionTop, kGammaM0Caption),
                     AddCaption(w, kGammaM1Rect.left, kCaptionTop, kGammaM1Caption)};
  c.gammaM0 = AddBox(w, kGammaM0Rect, kGammaM0Name);
  c.gammaM1 = AddBox(w, kGammaM1Rect, kGammaM1Name);
  c.termCaptions = {AddCaption(w, kTermRect.left, kCaptionTop, kTermCaption)};
  c.term = Named(&w.AddChoiceBox(), kTermName);
  c.term->SetRect(kTermRect);
  c.term->SetItems({Text(kTermItems[0]), Text(kTermItems[1])});
  c.term->SetChosen(0);
  AddCaption(w, kKRect.left, kCaptionTop, kKCaption);
  c.k = AddBox(w, kKRect, kKCaption);

  AddCaption(w, kTableChoiceRect.left, kCaptionTop, kTableCaption);
  c.sectionTable = Named(&w.AddChoiceBox(), kTableCaption);
  c.sectionTable->SetRect(kTableChoiceRect);
  c.browse = &w.AddButton();
  c.browse->SetRect(kBrowseRect);
  c.browse->SetCaption(Text(kBrowseCaption));

  c.members = Named(&w.AddTable(), kTableName);
  c.members->SetRect(kMembersRect);
  c.members->SetFont(kTableFont);
  std::vector<std::string> headings;
  for (const char* heading : kHeadings) headings.push_back(Text(heading));
  c.members->SetHeadings(headings);

  c.picture = Named(&w.AddPictureArea(), kPictureName);
  c.picture->SetRect(kCheckPictureRect);
  c.picture->SetBackColour(kPictureBackColour);
  c.picture->SetFont(kPictureFont);

  // The legend under the picture: a line in each band's colour, its limit.
  AddCaption(w, kCheckPictureRect.left, kLegendTop, kLegendCaption);
  // Lays the bands out side by side, 1500 apart. For k = 2, left is 9840 + 3000 = 12840, the
  // sample line runs from 12900 to 13320 and its caption starts at 13440.
  for (std::size_t k = 0; k < std::size(truss::kRatioBands); ++k) {
    const int left = kCheckPictureRect.left + static_cast<int>(k) * kBandWidth;
    toolkit::Line& line = w.AddLine();
    line.SetPoints(left + 60, kBandTop + 120, left + 480, kBandTop + 120);
    line.SetLineWidth(2);
    line.SetLineColour(truss::BandColour(truss::kRatioBands[k]));
    c.legendLines.push_back(&line);
    toolkit::Label& label = w.AddLabel();
    label.SetWordWrap(false);
    label.SetRect({left + 600, kBandTop, 0, 0});
    label.SetCaption(Text(kBandCaptions[k]));
  }
  c.summary = &w.AddLabel();
  c.summary->SetRect(kSummaryRect);

  AddCaption(w, 120, kBottomTop + 45, kGroupsCaption);
  c.groups = Named(&w.AddTextBox(), kGroupsCaption);
  c.groups->SetRect(kGroupsRect);
  c.size = &w.AddButton();
  c.size->SetRect(kSizeRect);
  c.size->SetCaption(Text(kSizeCaption));
  c.message = &w.AddLabel();
  c.message->SetRect(kMessageRect);
  c.message->SetTextColour(truss::kRed);

  w.Move(sources_.left, sources_.top);
  LoadSettings();

  // Needs the rule that LoadSettings has just chosen; without one it hides all the factors.
  ShowFactors();
  c.rule->onChange = [this] {
    // Must run before Check, which builds accepted_ anew with the factors of the new rule only. A
    // safety factor accepted under euler but not yet written would drop out of the list there and
    // never reach the settings file.
    CommitSettings();  // what the last rule took
    ShowFactors();
    Check();
    CommitSettings();
  };
  c.term->onChange = [this] {
    Check();
    CommitSettings();
  };
  // Each keystroke runs the check, but the settings file is written only when the box loses the
  // focus, so typing does not write it letter by letter.
  for (toolkit::TextBox* box : {c.strength, c.safety, c.gammaM0, c.gammaM1, c.k, c.groups}) {
    box->onChange = [this] { Check(); };
    box->onFocusOut = [this] { CommitSettings(); };
  }
  c.sectionTable->onChange = [this] {
    TableChosen();
    CommitSettings();
  };
  c.browse->onClick = [this] {
    ChooseSectionTable();
    CommitSettings();
  };
  c.size->onClick = [this] {
    // Written before the sizing, because a confirmed sizing ends with this window being closed.
    CommitSettings();
    SizeMembers();
  };
  w.onUnload = [this] {
    // The settings are written before the owner hears of the closing, while the window's state is
    // certainly still there.
    CommitSettings();
    toolkit::qt::Fire(onUnload);
  };
  w.CloseOnEscape();
  // Reads the table that LoadSettings chose and, through Check, fills the rows, the picture and
  // the message for the first time.
  TableChosen();
  // That first check finds accepted_ empty, so it marks the values as changed although nobody has
  // typed. Clearing the flag keeps a window that is merely opened and closed from writing the
  // settings.
  uncommitted_ = false;  // as the settings file holds them, or the defaults
}

// A value typed and not yet committed when the program ends is kept too.
MemberCheckWindow::~MemberCheckWindow() { CommitSettings(); }

void MemberCheckWindow::CommitSettings() {
  // Makes repeated calls cheap, so every handler, the closing and the destructor can call this
  // freely. What gets written is accepted_, the last values that read without a fault: a wrong
  // number left in a box does not replace the good one in the file.
  if (!uncommitted_) return;
  uncommitted_ = false;
  for (const auto& [key, text] : accepted_) toolkit::WriteSetting(SettingKey(key), text);
}

void MemberCheckWindow::Show() { window_->Show(); }

// The choice box lists design::kRules in order, so the chosen index is also the index of the rule;
// a negative one means that none is chosen.
std::optional<design::Rule> MemberCheckWindow::ChosenRule() const {
  const int chosen = controls_.rule->Chosen();
  if (chosen < 0) return std::nullopt;
  return design::kRules[static_cast<std::size_t>(chosen)];
}

// Shows the factors of the chosen rule and hides the others, which share the same place. An empty
// optional equals no rule, so with nothing chosen all three flags are false and all the factors
// are hidden. Hidden boxes keep their text for when their rule is chosen again.
void MemberCheckWindow::ShowFactors() {
  const MemberCheckControls& c = controls_;
  const std::optional<design::Rule> rule = ChosenRule();
  const bool ec3 = rule && design::IsEc3(*rule);
  const bool aij = rule == design::Rule::kAij;
  const bool euler = rule == design::Rule::kEuler;
  c.safety->SetVisible(euler);
  for (toolkit::Label* label : c.safetyCaptions) label->SetVisible(euler);
  c.gammaM0->SetVisible(ec3);
  c.gammaM1->SetVisible(ec3);
  for (toolkit::Label* label : c.gammaCaptions) label->SetVisible(ec3);
  c.term->SetVisible(aij);
  for (toolkit::Label* label : c.termCaptions) label->SetVisible(aij);
}

void MemberCheckWindow::LoadSettings() {
  MemberCheckControls& c = controls_;
  // A saved name that is no known rule is passed over, which leaves the box with nothing chosen,
  // as on a first start.
  if (const std::optional<std::string> rule = toolkit::ReadSetting(SettingKey(kCheckRuleKey))) {
    if (const std::optional<design::Rule> named = design::RuleNamed(*rule)) {
      const auto at = std::find(design::kRules.begin(), design::kRules.end(), *named);
      c.rule->SetChosen(static_cast<int>(at - design::kRules.begin()));
    }
  }
  const std::pair<toolkit::TextBox*, std::pair<const char*, const char*>> boxes[] = {
      {c.strength, {kCheckStrengthKey, kDefaultStrength}},
      {c.safety, {kCheckSafetyKey, "1"}},
      {c.gammaM0, {kCheckGammaM0Key, "1"}},
      {c.gammaM1, {kCheckGammaM1Key, "1"}},
      {c.k, {kCheckKKey, "1"}},
      {c.groups, {kCheckGroupsKey, ""}},
  };
  // The default stands in only for a setting that does not exist; one saved as an empty text, such
  // as the groups, stays empty.
  for (const auto& [box, key] : boxes)
    box->SetText(toolkit::ReadSetting(SettingKey(key.first)).value_or(key.second));
  // An absent setting compares unequal to "short", so it gives the long term, as does any other
  // text.
  c.term->SetChosen(toolkit::ReadSetting(SettingKey(kCheckTermKey)) == "short" ? 1 : 0);
  FillSectionChoices(toolkit::ReadSetting(SettingKey(kCheckSectionTableKey)).value_or(""));
}

// Gathers the boxes as texts and leaves the reading and its faults to design::ReadCheckTexts. The
// groups are read against memberCount, which is why Check passes the report's count while
// SizeMembers reads again with the model's.
design::CheckReading MemberCheckWindow::ReadParameters(int memberCount) const {
  const MemberCheckControls& c = controls_;
  design::CheckTexts texts;
  const std::optional<design::Rule> rule = ChosenRule();
  if (rule) texts.rule = design::RuleName(*rule);
  texts.strength = c.strength->Text();
  texts.k = c.k->Text();
  // Only the chosen rule's factors, as its boxes show.
  if (rule == design::Rule::kEuler) texts.safety = c.safety->Text();
  if (rule && design::IsEc3(*rule)) {
    texts.gammaM0 = c.gammaM0->Text();
    texts.gammaM1 = c.gammaM1->Text();
  }
  // The term comes from a choice box and so is one of these two words; the user can't mistype it.
  if (rule == design::Rule::kAij) texts.term = c.term->Chosen() == 1 ? "short" : "long";
  texts.groups = GroupWords(c.groups->Text());
  return design::ReadCheckTexts(texts, memberCount);
}

// The shipped tables, then the one given when it is none of them; the given
// one chosen, else the first.
void MemberCheckWindow::FillSectionChoices(const std::string& chosenPath) {
  tablePaths_ = SectionTablesIn(options_.sectionFolders);
  // Kept as a member because ChooseSectionTable tells the user's own table by it: with two shipped
  // tables, index 2 is the user's.
  const std::size_t shipped = shippedTables_ = tablePaths_.size();
  auto at = std::find(tablePaths_.begin(), tablePaths_.end(), chosenPath);
  // An empty path is not added and leaves at on the end, which chooses the first table below.
  // After push_back the old iterator is no longer valid, so it is taken again.
  if (at == tablePaths_.end() && !chosenPath.empty()) {
    tablePaths_.push_back(chosenPath);
    at = tablePaths_.end() - 1;
  }
  std::vector<std::string> items;
  for (std::size_t k = 0; k < tablePaths_.size(); ++k) {
    // The shipped tables by their names, another by its whole path.
    items.push_back(k < shipped ? std::filesystem::path(tablePaths_[k]).filename().string()
                                : tablePaths_[k]);
  }
  // Filling the box can fire its change handler. While the flag is set TableChosen and Check
  // return at once, so no table is read for a half-filled list; callers run TableChosen themselves
  // afterwards.
  filling_ = true;
  controls_.sectionTable->SetItems(items);
  if (!tablePaths_.empty())
    controls_.sectionTable->SetChosen(
        at == tablePaths_.end() ? 0 : static_cast<int>(at - tablePaths_.begin()));
  filling_ = false;
}

void MemberCheckWindow::ChooseSectionTable() {
  toolkit::OpenFileQuestion question;
  question.caption = Text(kOpenCaption);
  // A table of the user's own is looked for beside the one chosen last, else
  // beside the model.
  const int chosen = controls_.sectionTable->Chosen();
  question.directory = chosen >= 0 && static_cast<std::size_t>(chosen) >= shippedTables_
                           ? std::filesystem::path(tablePaths_[static_cast<std::size_t>(chosen)])
                                 .parent_path()
                                 .string()
                           : sources_.folder;
  question.types = {{Text(kCsvType), ".csv"}};
  const toolkit::OpenFileAnswer answer = toolkit::AskOpenFile(*window_, question);
  // Cancelling the dialog leaves the list and the table in use as they were.
  if (!answer.chosen) return;
  // Rebuilds the list from the shipped tables and this path, so a table of the user's own chosen
  // earlier gives way to the new one.
  FillSectionChoices(answer.path);
  TableChosen();
}

// Drops the old table before reading the new one, so a failed read leaves no table: Check then
// names no sections, the reader's message is shown and the sizing button is disabled.
void MemberCheckWindow::TableChosen() {
  if (filling_) return;
  table_.reset();
  tableMessage_.clear();
  const int chosen = controls_.sectionTable->Chosen();
  if (chosen >= 0) {
    const std::string& path = tablePaths_[static_cast<std::size_t>(chosen)];
    design::SectionTableRead read = design::ReadSectionTable(path);
    if (read) {
      table_ = std::move(read.table);
    } else {
      // The reader words it to follow a program's name: "cannot read ...".
      tableMessage_ = read.message;
      // Raises a lower-case ASCII letter only, "cannot read" to "Cannot read"; a message that
      // starts with anything else stays as it is.
      if (!tableMessage_.empty() && tableMessage_[0] >= 'a' && tableMessage_[0] <= 'z')
        tableMessage_[0] = static_cast<char>(tableMessage_[0] - 'a' + 'A');
    }
  } else {
    tableMessage_ = Text(kNoTable);
  }
  Check();
}

// Runs the whole chain on each change: read the boxes, note the values to save, test the balance,
// check the members, then show the rows, the message and the state of the sizing button.
// parameters_ and rows_ are emptied first, so a fault leaves no results of earlier values on the
// screen.
void MemberCheckWindow::Check() {
  if (filling_) return;
  const MemberCheckControls& c = controls_;
  parameters_.reset();
  rows_.clear();
  const design::CheckReading read = ReadParameters(sources_.data.elementCount);
  std::string problem = ReadingFault(read);

  if (problem.empty()) {
    const design::CheckParameters& p = read.parameters;
    parameters_ = p;
    std::vector<std::pair<const char*, std::string>> accepted{
        {kCheckRuleKey, std::string(design::RuleName(p.rule))},
        {kCheckStrengthKey, c.strength->Text()},
        {kCheckKKey, c.k->Text()},
        {kCheckGroupsKey, c.groups->Text()}};
    // The factors of the rule chosen; another rule's keep what they held.
    if (p.rule == design::Rule::kEuler) accepted.emplace_back(kCheckSafetyKey, c.safety->Text());
    if (design::IsEc3(p.rule)) {
      accepted.emplace_back(kCheckGammaM0Key, c.gammaM0->Text());
      accepted.emplace_back(kCheckGammaM1Key, c.gammaM1->Text());
    }
    if (p.rule == design::Rule::kAij)
      accepted.emplace_back(kCheckTermKey, p.term == design::Term::kShort ? "short" : "long");
    // Saved as a path and not as an index, which would point to another table once the list of
    // tables changes.
    if (const int chosen = c.sectionTable->Chosen(); chosen >= 0)
      accepted.emplace_back(kCheckSectionTableKey, tablePaths_[static_cast<std::size_t>(chosen)]);
    // Marks the settings for writing only when something differs from the last accepted values.
    // The keys are compared as pointers, which works because each one comes from the same constant
    // every time.
    if (accepted != accepted_) {
      accepted_ = std::move(accepted);
      uncommitted_ = true;
    }

    const design::AnalysedTruss analysed = design::AnalysisOfReport(sources_.data, sources_.e0);
    // A group's own K and LOUT count here as in the sizing, so that the
    // sized truss checks as it was sized; a member of the table's sections
    // buckles out of the plane with the section's I out of plane.
    design::AnalysedTruss withSections = analysed;
    if (table_) {
      for (const truss::Element& e : analysed.elements) {
        const std::optional<std::size_t> s = table_->Matching(e.area, e.secondMoment);
        withSections.outOfPlaneSecondMoments.push_back(
            s ? table_->sections[*s].OutOfPlaneSecondMoment() : e.secondMoment);
      }
    }
    if (const std::optional<design::Imbalance> off = design::FindImbalance(analysed)) {
      // The forces of an unstable truss's analysis hold nothing: checked,
      // every member would pass.
      problem = Text(kUnbalanced, {std::to_string(off->node), truss::AxisName(off->direction)});
    } else {
      rows_ = design::CheckMembers(withSections.Input(), p);
    }
    if (table_) {
      for (design::MemberCheck& row : rows_) {
        if (const std::optional<std::size_t> s = table_->Matching(row.area, row.secondMoment))
          row.section = table_->sections[*s].name;
      }
    }
  }
  // Runs after a fault as well: the empty rows then clear the table and the picture of the earlier
  // check.
  ShowRows();
  // The sizing writes into the rows of the model analysed: other rows, or
  // none, would take the sections of another model's members.
  std::string sizing;
  if (!options_.analysedModel || !options_.applySizing)
    sizing = Text(kNeedsAnalyze);
  else if (options_.panelsChanged)
    sizing = Text(kPanelsChanged);
  // One line shows one reason, the most pressing first: a fault in the parameters or the forces,
  // then in the table, then what keeps the sizing from starting. With none of them the line is
  // emptied.
  ShowMessage(!problem.empty() ? problem : !tableMessage_.empty() ? tableMessage_ : sizing);
  c.size->SetEnabled(parameters_ && table_ && sizing.empty());
}

void MemberCheckWindow::ShowRows() {
  const MemberCheckControls& c = controls_;
  std::vector<std::vector<std::string>> cells;
  for (const design::MemberCheck& r : rows_) {
    cells.push_back({std::to_string(r.member), r.section, Fixed(r.force, 1), Fixed(r.stress, 2),
                     Fixed(r.slenderness, 1), Fixed(r.allowable, 2), Ratio(r.ratio, 3),
                     Text(GovernsCaption(r.governs)), Text(r.passes ? kPasses : kFails),
                     truss::NumberText(r.k, truss::kFigureStyle), Fixed(r.outOfPlaneLength, 0),
                     Fixed(r.outOfPlaneSlenderness, 1)});
  }
  // The rows must be in place before the loop below colours their cells, which it finds by row
  // index.
  c.members->SetRows(cells);
  std::vector<double> ratios;
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    ratios.push_back(rows_[k].ratio);
    // A NaN compares false with everything, so the test against 1 alone would leave an undefined
    // ratio in the normal colour.
    if (rows_[k].ratio > 1 || std::isnan(rows_[k].ratio))
      c.members->SetCellColour(static_cast<int>(k), kCheckColumnRatio, truss::kRed);
    // Follows the verdict and not the ratio, so the two cells of a row are coloured independently.
    if (!rows_[k].passes)
      c.members->SetCellColour(static_cast<int>(k), kCheckColumnPasses, truss::kRed);
  }

  // Removes the drawing of the last check, which would otherwise stay beneath the new one.
  c.picture->Clear();
  ScreenCanvas canvas(*c.picture);
  truss::DrawRatioView(sources_.data, ratios, toolkit::ButtonTextColour(), canvas);
  // Left blank only while the parameters can't be read; empty rows with readable parameters still
  // get a sentence from Verdict.
  c.summary->SetCaption(rows_.empty() && !parameters_ ? std::string()
                                                      : Verdict(design::Summarise(rows_)));
  // Gives a screen reader the verdict in words in place of the coloured picture.
  c.picture->SetAccessibleDescription(c.summary->Caption());
}

void MemberCheckWindow::ShowMessage(const std::string& text) {
  controls_.message->SetCaption(text);
}

// Sizes the members of the analysed model, lists the rows whose section would change, and hands
// them to applySizing once the user agrees. Every return before that leaves the input data
// untouched and, after the first guard, gives its reason in the message line or follows the user's
// own refusal.
void MemberCheckWindow::SizeMembers() {
  // The optionals and the callback are used without further tests below, so they are checked here
  // too and not left to the button's state.
  if (!parameters_ || !table_ || !options_.analysedModel || !options_.applySizing) return;
  const truss::TrussModel& model = *options_.analysedModel;
  const design::CheckReading read = ReadParameters(model.elementCount);
  if (!read) {  // another count of members than the report's
    ShowMessage(ReadingFault(read));
    return;
  }
  // Asked before any analysis is run, so a table that can't serve is refused at once with its
  // reason.
  if (const design::SectionWeightCheck weights = design::CheckSectionWeights(model, *table_, false);
      !weights) {
    ShowMessage(Text(kCannotSize, {design::SectionWeightFaultText(weights, *table_)}));
    return;
  }
  design::SizingParameters parameters;
  parameters.check = read.parameters;
  // The sizing takes the groups as a field of their own, so they are moved out of the check's
  // parameters. hopeless refers to them by index into parameters.groups.
  parameters.check.groups.clear();
  parameters.groups = read.parameters.groups;
  design::SizingResult sized;
  {
    // The block ends the busy cursor and the scratch folder before any question is put to the
    // user. The folder is declared before the analyser that works in it, so it also outlives it.
    const toolkit::BusyCursor busy;
    // Analysed as fenrik-batch size analyses, in a folder of its own, so that
    // the window and the command come to the same sections.
    const truss::ScratchFolder work;
    if (!work) {
      ShowMessage(Text(kCannotStart, {work.Refusal()}));
      return;
    }
    design::FolderAnalyser analyser(work.Path());
    sized = design::SizeMembers(model, *table_, parameters,
                                [&analyser](const truss::TrussModel& m) { return analyser(m); });
  }
  if (sized.stop == design::SizingStop::kAnalysisFailed) {
    ShowMessage(Text(kSizingFailed, {design::SizingFaultText(sized.failure)}));
    return;
  }

  std::vector<SizedRow> rows;
  // Elements are numbered from 1 while both vectors start at 0, hence j - 1; the second bound
  // keeps the index inside memberSections.
  for (int j = 1; j <= model.elementCount && j <= static_cast<int>(sized.memberSections.size());
       ++j) {
    const design::Section& section =
        table_->sections[sized.memberSections[static_cast<std::size_t>(j - 1)]];
    const truss::Element& e = model.elements[static_cast<std::size_t>(j - 1)];
    if (design::RoundedAsWritten(e.area) == design::RoundedAsWritten(section.area) &&
        design::RoundedAsWritten(e.secondMoment) == design::RoundedAsWritten(section.secondMoment))
      continue;
    rows.push_back({j, section.name, section.area, section.secondMoment});
  }
  std::string asked = Text(sized.analyses == 1 ? kFiguresOne : kFiguresMany,
                           {truss::NumberText(sized.mass, truss::kMassStyle),
                            design::RatioText(sized.largestRatio), std::to_string(sized.analyses)});
  // A group that fails even with the section named here does not stop the sizing; it is reported
  // in the question, so the user decides knowing that its members stay NG.
  for (const design::HopelessGroup& h : sized.hopeless) {
    const design::MemberGroup& g = parameters.groups[h.group];
    const std::string& section = table_->sections[h.section].name;
    asked += "\n" + Text(g.members.size() == 1 ? kHopelessOne : kHopelessMany,
                         {MemberList(g.members), section, design::RatioText(h.ratio)});
  }
  if (const std::string stop = StopCaption(sized); !stop.empty()) asked += "\n" + stop;
  // With every member already on its section there is nothing to confirm; the figures go to the
  // message line instead of the question.
  if (rows.empty()) {
    ShowMessage(Text(kNothingToChange, {asked}));
    return;
  }

  toolkit::Confirmation question;
  question.caption = Text(kConfirmCaption);
  question.text = toolkit::Translated("MemberCheck", kConfirmHead, std::to_string(rows.size())) +
                  "\n\n" + ChangeList(rows) + "\n" + asked + "\n\n" + Text(kConfirmTail);
  question.confirm = Text(kConfirmButton);
  question.decline = Text(kDeclineButton);
  // The call below captures its own copy of applySizing, because options_ goes when this window
  // does, and rows lives on this function's stack. Nothing after that call may touch the window's
  // members.
  if (!toolkit::AskConfirmation(*window_, question)) return;
  // The program closes the results window, and with it this one, to write.
  toolkit::qt::Fire([apply = options_.applySizing, &rows] { apply(rows); });
}

}  // namespace results_window
