// The post-processing passes onto the three canvases, the lists, and the
// writing of both picture files.
#include "results_view/post_process.h"

#include <optional>
#include <utility>
#include <vector>

#include "model/number_forms.h"
#include "results_view/action_marks.h"
#include "results_view/label_thinning.h"
#include "results_view/picture_files.h"
#include "results_view/plot_geometry.h"
#include "results_view/result_lists.h"

namespace truss {
namespace {

// Draws in a named colour and goes back to the picture's drawing colour.
class Pen {
 public:
  Pen(Canvas& canvas, Colour drawColour) : c_(canvas), drawColour_(drawColour) {}
  void Line(Colour colour, Point a, Point b) { Line(colour, a.x, a.y, b.x, b.y); }
  void Line(Colour colour, int x1, int y1, int x2, int y2) {
    c_.SetDrawColour(colour);
    c_.Line(x1, y1, x2, y2);
    c_.SetDrawColour(drawColour_);
  }
  void Line(Point a, Point b) { c_.Line(a.x, a.y, b.x, b.y); }
  void Circle(Colour colour, Point centre, int radius) {
    c_.SetDrawColour(colour);
    c_.Circle(centre.x, centre.y, radius);
    c_.SetDrawColour(drawColour_);
  }
  void Text(Point at, const std::string& text) { c_.Text(at.x, at.y, text); }
  void Text(Colour colour, Point at, const std::string& text) {
    c_.SetDrawColour(colour);
    c_.Text(at.x, at.y, text);
    c_.SetDrawColour(drawColour_);
  }
  void Width(int pixels) { c_.SetLineWidth(pixels); }

 private:
  Canvas& c_;
  Colour drawColour_;
};

std::string Number(int i) { return StrForm(static_cast<std::int16_t>(i)); }

// The actions' places in the plan; the deformed shape draws a settled
// support where its node went.
ActionPlaces PlanPlaces(const ResultsData& data, const PlotGeometry& g, bool deformed) {
  ActionPlaces places;
  for (int i = 1; i <= data.nodeCount; ++i) {
    places.nodes.push_back(g.PlanPoint(i));
    if (deformed) places.settledNodes.push_back(g.DeformedPoint(i));
  }
  for (const Element& e : data.elements) places.members.push_back({e.left, e.right});
  return places;
}

// Every k-th number of each kind of label, for a model larger than the
// windows hold.
struct LabelStrides {
  int nodes = 1, obliqueNodes = 1, members = 1, obliqueMembers = 1;
};

LabelStrides StridesOf(const ResultsData& data, const PlotGeometry& g) {
  const bool large = data.nodeCount > kMaxNodes || data.elementCount > kMaxElements;
  LabelStrides s;
  if (!large) return s;
  std::vector<Point> plan, oblique, middles, obliqueMiddles;
  for (int i = 1; i <= data.nodeCount; ++i) {
    plan.push_back(g.LabelPoint(i));
    oblique.push_back(g.ObliquePoint(i));
  }
  for (const Element& e : data.elements) {
    middles.push_back(Midpoint(g.PlanPoint(e.left), g.PlanPoint(e.right)));
    obliqueMiddles.push_back(Midpoint(g.ObliquePoint(e.left), g.ObliquePoint(e.right)));
  }
  s.nodes = LabelStride(plan, large);
  s.obliqueNodes = LabelStride(oblique, large);
  s.members = LabelStride(middles, large);
  s.obliqueMembers = LabelStride(obliqueMiddles, large);
  return s;
}

// A support: a triangle left of the node for x, below it for z.
void DrawSupport(Pen& pen, Point p, int direction) {
  if (direction == kDirectionX) {
    pen.Line(kBlack, p.x, p.y, p.x - 100, p.y - 50);
    pen.Line(kBlack, p.x, p.y, p.x - 100, p.y + 50);
    pen.Line(kBlack, p.x - 100, p.y - 50, p.x - 100, p.y + 50);
  } else {
    pen.Line(kBlack, p.x, p.y, p.x - 50, p.y + 100);
    pen.Line(kBlack, p.x, p.y, p.x + 50, p.y + 100);
    pen.Line(kBlack, p.x - 50, p.y + 100, p.x + 50, p.y + 100);
  }
}

// A load arrow from the node; a load that is not positive points the
// negative way. Screen y points down, as z does.
void DrawArrow(Pen& pen, Point p, int direction, float value) {
  const int s = value > 0 ? 1 : -1;
  if (direction == kDirectionX) {
    const Point tip{p.x + 300 * s, p.y};
    pen.Line(kBlack, p, tip);
    pen.Line(kBlack, tip, {p.x + 200 * s, p.y - 50});
    pen.Line(kBlack, tip, {p.x + 200 * s, p.y + 50});
  } else {
    const Point tip{p.x, p.y + 300 * s};
    pen.Line(kBlack, p, tip);
    pen.Line(kBlack, tip, {p.x + 50, p.y + 200 * s});
    pen.Line(kBlack, tip, {p.x - 50, p.y + 200 * s});
  }
}

}  // namespace

void DrawResultViews(const ResultsData& data, Colour buttonText, Canvas& picture1, Canvas& picture2,
                     Canvas& picture3) {
  for (Canvas* c : {&picture1, &picture2, &picture3}) {
    c->SetDrawColour(buttonText);
    c->SetLineWidth(1);
  }
  Pen stress(picture1, buttonText), force(picture2, buttonText), shape(picture3, buttonText);
  const PlotGeometry g(data);
  const LabelStrides strides = StridesOf(data, g);
  // A large model's labels go on top of its crowded members, bars and
  // arrows; a model of the windows' size draws them as it always has.
  struct Label {
    Pen* pen;
    Colour colour;
    Point at;
    int number;
  };
  std::vector<Label> onTop;
  const bool large = data.nodeCount > kMaxNodes || data.elementCount > kMaxElements;
  const auto label = [&](Pen& pen, std::optional<Colour> colour, Point at, int number) {
    if (large)
      onTop.push_back({&pen, colour.value_or(buttonText), at, number});
    else if (colour)
      pen.Text(*colour, at, Number(number));
    else
      pen.Text(at, Number(number));
  };

  for (int i = 1; i <= data.nodeCount; ++i)
    if (Labelled(i, strides.nodes)) label(shape, std::nullopt, g.LabelPoint(i), i);

  // Stress pass: members in their stress colours, and the undeformed members
  // of the deformed-shape view.
  stress.Width(2);
  for (int i = 1; i <= data.elementCount; ++i) {
    const Element& e = data.elements[i - 1];
    const Point p1 = g.PlanPoint(e.left), p2 = g.PlanPoint(e.right);
    stress.Line(StressColour(g.ClassOf(i)), p1, p2);
    shape.Line(p1, p2);
    if (Labelled(i, strides.members)) label(stress, std::nullopt, Midpoint(p1, p2), i);
  }

  // Axial-force pass: a bar per member, rising for tension; the largest
  // force is 600 twips long.
  for (int i = 1; i <= data.elementCount; ++i) {
    const Element& e = data.elements[i - 1];
    const double n = data.members[i - 1].axialForce;
    force.Width(1);
    const Point q1 = g.ObliquePoint(e.left), q2 = g.ObliquePoint(e.right);
    force.Line(q1, q2);
    const Point m = Midpoint(q1, q2);
    force.Width(5);
    force.Line(n > 0 ? kBlue : kRed, m, {m.x, Nearest(m.y - g.BarHeight(i))});
    // The base mark lies opposite the bar, or through the midpoint for 0.
    force.Width(2);
    const int side = 30 * ((n > 0) - (n < 0));
    force.Line(kBlack, m.x - 40, m.y + side, m.x + 40, m.y + side);
    if (Labelled(i, strides.obliqueMembers)) label(force, kMagenta, m, i);
  }

  stress.Width(1);
  for (const Element& e : data.elements)
    shape.Line(kMagenta, g.DeformedPoint(e.left), g.DeformedPoint(e.right));
  for (Pen* pen : {&stress, &force, &shape}) pen->Width(1);

  for (const FixedDisplacement& f : data.fixed) {
    const Point p = g.PlanPoint(f.node);
    DrawSupport(stress, p, f.direction);
    DrawSupport(shape, p, f.direction);
  }
  // A model without actions draws as it always did.
  if (!data.actions.Empty()) {
    DrawActions(picture1, data.actions, PlanPlaces(data, g, false));
    DrawActions(picture3, data.actions, PlanPlaces(data, g, true));
    for (Canvas* c : {&picture1, &picture3}) c->SetDrawColour(buttonText);
  }

  for (Pen* pen : {&stress, &force, &shape}) pen->Width(2);
  for (const ResultLoad& f : data.forces) {
    const Point p = g.PlanPoint(f.node);
    stress.Circle(kBlack, p, 50);
    shape.Circle(kBlack, p, 50);
    DrawArrow(stress, p, f.direction, f.value);
    DrawArrow(shape, p, f.direction, f.value);
  }
  for (const Label& l : onTop) l.pen->Text(l.colour, l.at, Number(l.number));
}

ResultLists MakeResultLists(const ResultsData& data, double currentE0) {
  ResultLists lists;
  lists.displacementList = ListHeading(kDisplacementListHeading);
  for (int i = 1; i <= data.nodeCount; ++i)
    lists.displacementList += ListLine(i, data.displacements[i - 1].uz);
  lists.stressList = ListHeading(kStressListHeading);
  lists.axialForceList = ListHeading(kAxialForceListHeading);
  for (int i = 1; i <= data.elementCount; ++i) {
    lists.stressList += ListLine(i, data.members[i - 1].memberStress, Buckles(data, i, currentE0));
    lists.axialForceList += ListLine(i, data.members[i - 1].axialForce);
  }
  return lists;
}

PictureTexts MakePictureTexts(const ResultsData& data) {
  const PlotGeometry g(data);
  const LabelStrides strides = StridesOf(data, g);
  PictureFileBuilder tex;
  tex.Head(g);
  tex.NodeNumberComment();
  for (int i = 1; i <= data.nodeCount; ++i)
    tex.NodeNumber(i, g.LabelPoint(i), g.ObliquePoint(i), Labelled(i, strides.nodes),
                   Labelled(i, strides.obliqueNodes));
  for (int i = 1; i <= data.elementCount; ++i) {
    const Element& e = data.elements[i - 1];
    const Point p1 = g.PlanPoint(e.left), p2 = g.PlanPoint(e.right);
    tex.PlanMember(i, p1, p2, Midpoint(p1, p2), Labelled(i, strides.members));
  }
  for (int i = 1; i <= data.elementCount; ++i) {
    const Element& e = data.elements[i - 1];
    const Point q1 = g.ObliquePoint(e.left), q2 = g.ObliquePoint(e.right);
    const Point m = Midpoint(q1, q2);
    tex.ObliqueMember(i, q1, q2, m, -m.y + g.BarHeight(i), Labelled(i, strides.obliqueMembers));
  }
  tex.BeginDeformedShape();
  for (const Element& e : data.elements)
    tex.DeformedMember(g.DeformedPoint(e.left), g.DeformedPoint(e.right));
  tex.BeginSupports();
  for (const FixedDisplacement& f : data.fixed) tex.Support(g.PlanPoint(f.node), f.direction);
  // As the deformed-shape view: a settled support where its node went.
  tex.PlanActions(data.actions, PlanPlaces(data, g, true));
  tex.BeginLoads();
  for (const ResultLoad& f : data.forces) tex.Load(g.PlanPoint(f.node), f.direction, f.value);
  tex.Tail();
  return {tex.Plan(), tex.Oblique()};
}

ResultsView PostProcess(const ResultsData& data, double currentE0, Colour buttonText,
                        Canvas& picture1, Canvas& picture2, Canvas& picture3) {
  DrawResultViews(data, buttonText, picture1, picture2, picture3);
  ResultLists lists = MakeResultLists(data, currentE0);
  PictureTexts pictures = MakePictureTexts(data);
  return {std::move(lists.stressList), std::move(lists.axialForceList),
          std::move(lists.displacementList), std::move(pictures.planPicture),
          std::move(pictures.obliquePicture)};
}

void DrawSupportsAndLoads(const ResultsData& data, Colour drawColour, Canvas& canvas) {
  Pen pen(canvas, drawColour);
  const PlotGeometry g(data);
  pen.Width(1);
  for (const FixedDisplacement& f : data.fixed) DrawSupport(pen, g.PlanPoint(f.node), f.direction);
  if (!data.actions.Empty()) {
    DrawActions(canvas, data.actions, PlanPlaces(data, g, false));
    canvas.SetDrawColour(drawColour);
  }
  pen.Width(2);
  for (const ResultLoad& f : data.forces) {
    const Point p = g.PlanPoint(f.node);
    pen.Circle(kBlack, p, 50);
    DrawArrow(pen, p, f.direction, f.value);
  }
}

PictureWriteResult WritePictureFiles(const ResultsView& view, const std::string& planPath,
                                     const std::string& obliquePath, FileSystem& fs) {
  PictureWriteResult result;
  const std::pair<const std::string*, const std::string*> files[] = {
      {&planPath, &view.planPicture}, {&obliquePath, &view.obliquePicture}};
  for (const auto& [path, content] : files) {
    const WriteResult written = WriteFileAtomically(*path, *content, fs);
    if (written) continue;
    const std::string name = FileNameOf(*path);
    // "Cannot write Truss-1.tex: REASON; Truss-2.tex: REASON."
    if (result.message.empty()) {
      result.message = FileFailureLine(FileAction::kWrite, name, written.failure);
    } else {
      result.message.pop_back();
      result.message += "; " + name + ": " + FileFailureReason(written.failure) + ".";
    }
    result.failedFiles.push_back(name);
    result.failures.push_back(written.failure);
  }
  result.ok = result.failedFiles.empty();
  return result;
}

}  // namespace truss
