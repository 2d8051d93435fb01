// Tests of the post-processing: the pictures primitive by primitive, the
// lists and the picture files.
#include "results_view/post_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "results_fixtures.h"
#include "results_view/plot_geometry.h"
#include "support/report_values.h"

namespace truss {
namespace {

using Primitive = RecordingCanvas::Primitive;
using Kind = Primitive::Kind;
using testing::AnalysedExample;
using testing::Model;
using testing::ReadFile;
using testing::ReportLines;
using testing::TempDir;
using testing::TriangleResults;
using testing::WriteFile;

// Distinct from black, so a line drawn "black" cannot pass as the default.
constexpr Colour kButton = 0x00102030;
constexpr Colour B = kButton, K = kBlack, M = kMagenta, Blue = kBlue, Red = kRed;

Primitive L(int x1, int y1, int x2, int y2, Colour c, int w) {
  return {Kind::Line, x1, y1, x2, y2, {}, c, w};
}
Primitive C(int x, int y, int r, Colour c, int w) { return {Kind::Circle, x, y, r, 0, {}, c, w}; }
Primitive T(int x, int y, const char* s, Colour c) { return {Kind::Text, x, y, 0, 0, s, c, 0}; }

struct Drawn {
  RecordingCanvas p1, p2, p3;
  ResultsView view;
  Drawn(const ResultsData& d, double e0 = 200000) : view(PostProcess(d, e0, kButton, p1, p2, p3)) {}
};

void ExpectPrimitives(const RecordingCanvas& canvas, const std::vector<Primitive>& expected) {
  const std::vector<Primitive>& got = canvas.Primitives();
  for (std::size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
    if (i >= got.size()) {
      ADD_FAILURE() << "missing #" << i << ": " << expected[i];
    } else if (i >= expected.size()) {
      ADD_FAILURE() << "extra #" << i << ": " << got[i];
    } else {
      EXPECT_EQ(got[i], expected[i]) << "#" << i << ": " << got[i] << " instead of " << expected[i];
    }
  }
}

// Supports of the triangle: node 1 in x and z, node 2 in z; then the load
// circle and arrow at node 3 (a positive z load points down).
const std::vector<Primitive> kTriangleSupportsAndLoad = {
    L(150, 3198, 50, 3148, K, 1),    L(150, 3198, 50, 3248, K, 1),
    L(50, 3148, 50, 3248, K, 1),     L(150, 3198, 100, 3298, K, 1),
    L(150, 3198, 200, 3298, K, 1),   L(100, 3298, 200, 3298, K, 1),
    L(5845, 3198, 5795, 3298, K, 1), L(5845, 3198, 5895, 3298, K, 1),
    L(5795, 3298, 5895, 3298, K, 1), C(2998, 350, 50, K, 2),
    L(2998, 350, 2998, 650, K, 2),   L(2998, 650, 3048, 550, K, 2),
    L(2998, 650, 2948, 550, K, 2),
};

std::vector<Primitive> Concat(std::vector<Primitive> a, const std::vector<Primitive>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PostProcess, TrianglePicturesPrimitiveByPrimitive) {
  const Drawn d(TriangleResults());
  // Stress view: member 1 in tension is the low class, the two compressed
  // members the high one; element numbers at the midpoints.
  ExpectPrimitives(d.p1, Concat({L(150, 3198, 5845, 3198, Blue, 2), T(2998, 3198, " 1", B),
                                 L(5845, 3198, 2998, 350, Red, 2), T(4422, 1774, " 2", B),
                                 L(2998, 350, 150, 3198, Red, 2), T(1574, 1774, " 3", B)},
                                kTriangleSupportsAndLoad));
  // Axial-force view: member, bar (600 twips for the largest force, up for
  // tension), base mark opposite the bar, magenta number.
  ExpectPrimitives(d.p2, {
                             L(150, 3089, 5845, 2591, B, 1),
                             L(2998, 2840, 2998, 2416, Blue, 5),
                             L(2958, 2870, 3038, 2870, K, 2),
                             T(2998, 2840, " 1", M),
                             L(5845, 2591, 1160, 650, B, 1),
                             L(3502, 1620, 3502, 2220, Red, 5),
                             L(3462, 1590, 3542, 1590, K, 2),
                             T(3502, 1620, " 2", M),
                             L(1160, 650, 150, 3089, B, 1),
                             L(655, 1870, 655, 2470, Red, 5),
                             L(615, 1840, 695, 1840, K, 2),
                             T(655, 1870, " 3", M),
                         });
  // Deformed-shape view: node numbers first (while the report is read), the
  // undeformed members, the deformed shape, supports, load.
  ExpectPrimitives(d.p3, Concat({T(0, 3248, " 1", B), T(5695, 3248, " 2", B), T(2848, 400, " 3", B),
                                 L(150, 3198, 5845, 3198, B, 1), L(5845, 3198, 2998, 350, B, 1),
                                 L(2998, 350, 150, 3198, B, 1), L(150, 3198, 5923, 3198, M, 1),
                                 L(5923, 3198, 3037, 500, M, 1), L(3037, 500, 150, 3198, M, 1)},
                                kTriangleSupportsAndLoad));
}

TEST(PostProcess, TrianglePictureFilesAndLists) {
  const Drawn d(TriangleResults());
  EXPECT_EQ(d.view.planPicture, ReadFile(FENRIK_FIXTURES_DIR "/triangle-1.tex"));
  EXPECT_EQ(d.view.obliquePicture, ReadFile(FENRIK_FIXTURES_DIR "/triangle-2.tex"));
  EXPECT_EQ(
      d.view.stressList,
      " Stress (N/mm^2)\r\n\r\n   1      50\r\n   2     -70.71068(*)\r\n   3     -70.71068(*)\r\n");
  EXPECT_EQ(
      d.view.axialForceList,
      " Axial Force (N)\r\n\r\n   1      500\r\n   2     -707.1068\r\n   3     -707.1068\r\n");
  EXPECT_EQ(d.view.displacementList,
            " z-Displacement (mm)\r\n\r\n   1      0\r\n   2      0\r\n   3      .4785534\r\n");

  // Again from the same results: the same files.
  const Drawn again(TriangleResults());
  EXPECT_EQ(again.view.planPicture, d.view.planPicture);
  EXPECT_EQ(again.view.obliquePicture, d.view.obliquePicture);
}

TEST(PostProcess, TheCurrentE0DecidesTheMarksAndNothingElse) {
  const Drawn report(TriangleResults(), 200000), stiffer(TriangleResults(), 1e8);
  EXPECT_EQ(stiffer.view.stressList,
            " Stress (N/mm^2)\r\n\r\n   1      50\r\n   2     -70.71068\r\n   3     -70.71068\r\n");
  EXPECT_EQ(stiffer.view.planPicture, report.view.planPicture);
  EXPECT_EQ(stiffer.view.obliquePicture, report.view.obliquePicture);
  EXPECT_EQ(stiffer.p1.Primitives(), report.p1.Primitives());
}

// The points "(x,y)" of a picture-file line, y turned back downward.
std::vector<Point> FilePoints(const std::string& line) {
  std::vector<Point> points;
  for (std::size_t open = line.find('('); open != std::string::npos;
       open = line.find('(', open + 1)) {
    const std::size_t comma = line.find(',', open);
    points.push_back({std::atoi(line.c_str() + open + 1), -std::atoi(line.c_str() + comma + 1)});
  }
  return points;
}

std::vector<std::string> LinesStartingWith(const std::string& file, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& line : ReportLines(file))
    if (line.rfind(start, 0) == 0) out.push_back(line);
  return out;
}

std::vector<Primitive> Select(const RecordingCanvas& c, Kind kind, Colour colour, int width) {
  std::vector<Primitive> out;
  for (const Primitive& p : c.Primitives())
    if (p.kind == kind && p.colour == colour && p.width == width) out.push_back(p);
  return out;
}

TEST(PostProcess, PictureFilesCarryTheScreenPoints) {
  const ResultsData data = AnalysedExample("pratt-bridge.dat");
  ASSERT_EQ(data.elementCount, 21);
  const Drawn d(data);
  const std::vector<std::string> paths = LinesStartingWith(d.view.planPicture, "\\path");
  // 21 members, 21 deformed members, 3 supports, 5 load shafts.
  ASSERT_EQ(paths.size(), 21u + 21u + 3u + 5u);

  std::vector<Primitive> members = Select(d.p1, Kind::Line, Blue, 2);
  for (Colour c : {kYellow, Red})
    for (const Primitive& p : Select(d.p1, Kind::Line, c, 2)) members.push_back(p);
  ASSERT_EQ(members.size(), 21u);
  const std::vector<Primitive> undeformed = Select(d.p3, Kind::Line, B, 1);
  const std::vector<Primitive> deformed = Select(d.p3, Kind::Line, M, 1);
  ASSERT_EQ(undeformed.size(), 21u);
  ASSERT_EQ(deformed.size(), 21u);
  for (int i = 0; i < 21; ++i) {
    SCOPED_TRACE(i + 1);
    const std::vector<Point> plan = FilePoints(paths[i]), shape = FilePoints(paths[21 + i]);
    EXPECT_EQ(plan, (std::vector<Point>{{undeformed[i].x1, undeformed[i].y1},
                                        {undeformed[i].x2, undeformed[i].y2}}));
    EXPECT_EQ(shape, (std::vector<Point>{{deformed[i].x1, deformed[i].y1},
                                         {deformed[i].x2, deformed[i].y2}}));
    bool onPicture1 = false;
    for (const Primitive& m : members)
      onPicture1 = onPicture1 || (Point{m.x1, m.y1} == plan[0] && Point{m.x2, m.y2} == plan[1]);
    EXPECT_TRUE(onPicture1);
  }

  // Node labels: 50 left of and 150 below the label point in the first
  // file; 150 and 150 from the oblique point in the second.
  const std::vector<Primitive> labels = Select(d.p3, Kind::Text, B, 0);
  const std::vector<std::string> plan = LinesStartingWith(d.view.planPicture, "\\put");
  const std::vector<std::string> oblique = LinesStartingWith(d.view.obliquePicture, "\\put");
  ASSERT_EQ(labels.size(), 12u);
  const PlotGeometry g(data);
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(FilePoints(plan[n - 1])[0], (Point{labels[n - 1].x1 - 50, labels[n - 1].y1 + 150}));
    const Point s = g.ObliquePoint(n);
    EXPECT_EQ(FilePoints(oblique[n - 1])[0], (Point{s.x - 150, s.y + 150}));
  }

  // Axial-force view: member lines and the dots at the bars' feet.
  const std::vector<std::string> obliquePaths = LinesStartingWith(d.view.obliquePicture, "\\path");
  const std::vector<std::string> dots = LinesStartingWith(d.view.obliquePicture, "\\put");
  const std::vector<Primitive> lines = Select(d.p2, Kind::Line, B, 1);
  const std::vector<Primitive> numbers = Select(d.p2, Kind::Text, M, 0);
  ASSERT_EQ(obliquePaths.size(), 21u);
  ASSERT_EQ(lines.size(), 21u);
  ASSERT_EQ(numbers.size(), 21u);
  for (int i = 0; i < 21; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(FilePoints(obliquePaths[i]),
              (std::vector<Point>{{lines[i].x1, lines[i].y1}, {lines[i].x2, lines[i].y2}}));
    EXPECT_EQ(FilePoints(dots[12 + 2 * i])[0], (Point{numbers[i].x1, numbers[i].y1}));
  }

  // Loads: value boxes 100 above the circles' centres.
  const std::vector<Primitive> circles = Select(d.p1, Kind::Circle, K, 2);
  ASSERT_EQ(circles.size(), 5u);
  const std::vector<std::string> boxes = LinesStartingWith(d.view.planPicture, "\\put(");
  for (int i = 0; i < 5; ++i) {
    const std::string& box = boxes[boxes.size() - 5 + i];
    EXPECT_NE(box.find("){\\fbox{$10000$}}"), std::string::npos) << box;
    EXPECT_EQ(FilePoints(box)[0], (Point{circles[i].x1, circles[i].y1 - 100}));
  }
}

TEST(PostProcess, AModelWithoutNodesWritesBareFrames) {
  const Drawn d(Model({}));
  const std::string head =
      "% \\documentclass{article}\r\n% \\usepackage{epic,eepic,eepicsup}\r\n"
      "% \\begin{document}\r\n\\unitlength=.02mm\r\n";
  EXPECT_EQ(d.view.planPicture,
            head +
                "\\begin{picture}(600,600)(-150,-700)\r\n% node number\r\n\\thicklines\r\n"
                "\\thinlines\r\n% fixed displacement\r\n\\thicklines\r\n% force data\r\n"
                "\\thinlines\r\n\\end{picture}\r\n% \\end{document}\r\n");
  EXPECT_EQ(d.view.obliquePicture,
            head +
                "\\begin{picture}(600,300)(-150,-650)\r\n% node number\r\n\\thinlines\r\n"
                "\\end{picture}\r\n% \\end{document}\r\n");
  EXPECT_EQ(d.view.stressList, " Stress (N/mm^2)\r\n\r\n");
  EXPECT_EQ(d.view.displacementList, " z-Displacement (mm)\r\n\r\n");
  EXPECT_TRUE(d.p1.Primitives().empty());
  EXPECT_TRUE(d.p2.Primitives().empty());
  EXPECT_TRUE(d.p3.Primitives().empty());
}

TEST(PostProcess, ALevelBarWithoutForcesOrDisplacements) {
  // One z for all nodes, no force, no displacement: every divisor is 0.
  ResultsData data = Model({{0, 0}, {1000, 0}}, {{1, 2}});
  data.forces.push_back({2, kDirectionX, 0});  // a zero load points left
  const Drawn d(data);
  const PlotGeometry g(data);
  const Point m = Midpoint(g.ObliquePoint(1), g.ObliquePoint(2));
  const std::string x = std::to_string(m.x), y = std::to_string(-m.y);
  // The bar has zero height, drawn as a dot; the base mark goes through the
  // midpoint.
  EXPECT_NE(d.view.obliquePicture.find("\\shade[0.5]\\path(" + std::to_string(m.x - 100) + "," + y +
                                       ")(" + std::to_string(m.x - 100) + "," + y + ")\r\n(" +
                                       std::to_string(m.x + 100) + "," + y + ")\r\n"),
            std::string::npos)
      << d.view.obliquePicture;
  EXPECT_EQ(Select(d.p2, Kind::Line, Red, 5),
            (std::vector<Primitive>{L(m.x, m.y, m.x, m.y, Red, 5)}));
  EXPECT_EQ(Select(d.p2, Kind::Line, K, 2),
            (std::vector<Primitive>{L(m.x - 40, m.y, m.x + 40, m.y, K, 2)}));
  // The deformed shape lies on the structure.
  EXPECT_EQ(Select(d.p3, Kind::Line, M, 1), (std::vector<Primitive>{L(150, 350, 5845, 350, M, 1)}));
  EXPECT_NE(d.view.planPicture.find("\\begin{picture}(6295,600)(-150,-700)\r\n"),
            std::string::npos);
  EXPECT_NE(
      d.view.planPicture.find("\\put(5845,-250){\\fbox{$0$}}\r\n\\path(5845,-350)(5545,-350)\r\n"),
      std::string::npos);
  for (const std::string* text :
       {&d.view.planPicture, &d.view.obliquePicture, &d.view.stressList}) {
    EXPECT_EQ(text->find("nan"), std::string::npos);
    EXPECT_EQ(text->find("inf"), std::string::npos);
  }
}

// Every number of the triangle report replaced, one at a time, by extreme
// values: what the reader takes, the view draws and writes without a
// non-finite number, and every drawing coordinate stays clamped.
TEST(PostProcess, ExtremeValuesThatReadStayFinite) {
  const std::string report = ReadFile(FENRIK_FIXTURES_DIR "/triangle-report.csv");
  const char* values[] = {"0",       "-0",       "1E+300", "-1E+300", "1E-300",
                          "3.4E+38", "-3.4E+38", "1E-45",  "27",      "51"};
  int read = 0;
  for (std::size_t start = 0; start < report.size();) {
    // The next number: after a comma and blanks, up to a blank or comma.
    std::size_t at = report.find(',', start);
    if (at == std::string::npos) break;
    start = at + 1;
    while (start < report.size() && report[start] == ' ') ++start;
    std::size_t end = start;
    while (end < report.size() && report[end] != ' ' && report[end] != ',' && report[end] != '\r')
      ++end;
    if (end == start) continue;
    for (const char* v : values) {
      const std::string changed = report.substr(0, start) + v + report.substr(end);
      const ResultsReadResult r = ParseResultsFile(changed);
      if (!r) continue;
      ++read;
      SCOPED_TRACE(changed.substr(0, end + 20));
      const Drawn d(r.data);
      for (const std::string* text :
           {&d.view.planPicture, &d.view.obliquePicture, &d.view.stressList, &d.view.axialForceList,
            &d.view.displacementList}) {
        EXPECT_EQ(text->find("nan"), std::string::npos);
        EXPECT_EQ(text->find("inf"), std::string::npos);
      }
      for (const RecordingCanvas* c : {&d.p1, &d.p2, &d.p3})
        for (const Primitive& p : c->Primitives())
          for (const int coordinate : {p.x1, p.y1, p.x2, p.y2})
            ASSERT_LE(std::abs(coordinate), 1000000000 + 300);
    }
  }
  EXPECT_GT(read, 100);
}

// Fails the rename of the temporary file that would become the given name.
class RenameFailsFor : public FileSystem {
 public:
  explicit RenameFailsFor(std::string name) : name_(std::move(name)) {}
  int Rename(const std::string& from, const std::string& to) override {
    if (FileNameOf(to) == name_) {
      errno = EACCES;
      return -1;
    }
    return FileSystem::Rename(from, to);
  }

 private:
  std::string name_;
};

TEST(WritePictureFiles, WritesBothAndNamesTheOneThatFailed) {
  TempDir dir;
  const Drawn d(TriangleResults());
  const std::string plan = dir.File(kPlanPictureName), oblique = dir.File(kObliquePictureName);
  ASSERT_TRUE(WritePictureFiles(d.view, plan, oblique));
  EXPECT_EQ(ReadFile(plan), d.view.planPicture);
  EXPECT_EQ(ReadFile(oblique), d.view.obliquePicture);

  WriteFile(plan, "old plan");
  WriteFile(oblique, "old oblique");
  RenameFailsFor fs("Truss-1.tex");
  const PictureWriteResult r = WritePictureFiles(d.view, plan, oblique, fs);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.failedFiles, std::vector<std::string>{"Truss-1.tex"});
  EXPECT_EQ(r.message, "Cannot write Truss-1.tex: Permission denied.");
  EXPECT_EQ(ReadFile(plan), "old plan");
  EXPECT_EQ(ReadFile(oblique), d.view.obliquePicture);
}

}  // namespace
}  // namespace truss

namespace truss {
namespace {

// A Warren truss of the given panels, 2000 mm wide and 1500 deep: bottom
// chord nodes 1..panels + 1, top chord after them.
ResultsData Warren(int panels) {
  std::vector<NodeCoord> nodes;
  std::vector<std::pair<int, int>> members;
  for (int i = 0; i <= panels; ++i) nodes.push_back({2000.0 * i, 0});
  for (int i = 0; i < panels; ++i) nodes.push_back({2000.0 * i + 1000, -1500});
  const int top = panels + 2;
  for (int i = 1; i <= panels; ++i)
    members.insert(members.end(), {{i, i + 1}, {i, top + i - 1}, {top + i - 1, i + 1}});
  for (int i = 1; i < panels; ++i) members.push_back({top + i - 1, top + i});
  return Model(nodes, members);
}

// The labels drawn on a canvas: their numbers and points.
std::vector<std::pair<int, Point>> Labels(const RecordingCanvas& c) {
  std::vector<std::pair<int, Point>> out;
  for (const Primitive& p : c.Primitives())
    if (p.kind == Kind::Text) out.push_back({std::atoi(p.text.c_str()), {p.x1, p.y1}});
  return out;
}

// Whether any two of the labels' boxes (a digit 120 twips wide, 240 high,
// from the text's top left) overlap, pair by pair.
bool AnyOverlap(const std::vector<std::pair<int, Point>>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const auto& [a, p] = labels[i];
      const auto& [b, q] = labels[j];
      const int wa = 120 * static_cast<int>(std::to_string(a).size()),
                wb = 120 * static_cast<int>(std::to_string(b).size());
      if (p.x < q.x + wb && q.x < p.x + wa && p.y < q.y + 240 && q.y < p.y + 240) return true;
    }
  return false;
}

// A model larger than the windows hold labels every k-th node and member,
// the smallest k whose labels do not overlap, drawn after everything else;
// its LaTeX pictures label the same ones. A model of the windows' size labels
// every one, crowded or not, as it always has.
TEST(PostProcess, ALargeModelsLabelsAreThinnedUntilNoneOverlap) {
  const ResultsData data = Warren(120);
  const Drawn d(data);
  const PlotGeometry g(data);
  struct View {
    const char* what;
    const RecordingCanvas& canvas;
    std::vector<Point> at;  // every label's point, index number - 1
  };
  std::vector<Point> nodes, middles, oblique;
  for (int i = 1; i <= data.nodeCount; ++i) nodes.push_back(g.LabelPoint(i));
  for (const Element& e : data.elements) {
    middles.push_back(Midpoint(g.PlanPoint(e.left), g.PlanPoint(e.right)));
    oblique.push_back(Midpoint(g.ObliquePoint(e.left), g.ObliquePoint(e.right)));
  }
  for (const View& v : {View{"nodes", d.p3, nodes}, View{"members", d.p1, middles},
                        View{"axial forces", d.p2, oblique}}) {
    SCOPED_TRACE(v.what);
    const std::vector<std::pair<int, Point>> shown = Labels(v.canvas);
    ASSERT_GE(shown.size(), 2u);
    const int k = shown[1].first - shown[0].first;
    EXPECT_GT(k, 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].first, 1 + k * static_cast<int>(i));
      EXPECT_EQ(shown[i].second, v.at[static_cast<std::size_t>(shown[i].first - 1)]);
    }
    EXPECT_EQ(shown.back().first + k > static_cast<int>(v.at.size()), true);
    EXPECT_FALSE(AnyOverlap(shown));
    // No smaller stride would do.
    for (int smaller = 1; smaller < k; ++smaller) {
      std::vector<std::pair<int, Point>> tried;
      for (std::size_t i = 0; i < v.at.size(); i += static_cast<std::size_t>(smaller))
        tried.push_back({static_cast<int>(i + 1), v.at[i]});
      EXPECT_TRUE(AnyOverlap(tried)) << smaller;
    }
    // On top: the texts come after every line and circle.
    const std::vector<Primitive>& all = v.canvas.Primitives();
    std::size_t firstText = all.size();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].kind == Kind::Text && firstText == all.size()) firstText = i;
    for (std::size_t i = firstText; i < all.size(); ++i) EXPECT_EQ(all[i].kind, Kind::Text);
  }
  // The plan picture's node numbers are the screen's.
  std::vector<int> inPlan;
  for (const std::string& line : LinesStartingWith(d.view.planPicture, "\\put("))
    if (const std::size_t at = line.find("\\footnotesize "); at != std::string::npos)
      inPlan.push_back(std::atoi(line.c_str() + at + 14));
  std::vector<int> onScreen;
  for (const auto& [number, point] : Labels(d.p3)) onScreen.push_back(number);
  EXPECT_EQ(inPlan, onScreen);

  // 27 nodes a millimetre apart: every one labelled.
  std::vector<NodeCoord> crowded;
  for (int i = 0; i < 27; ++i) crowded.push_back({static_cast<double>(i), 0});
  crowded.back().x = 100000;
  const Drawn small(Model(crowded, {{1, 27}}));
  EXPECT_EQ(Labels(small.p3).size(), 27u);
}

}  // namespace
}  // namespace truss
