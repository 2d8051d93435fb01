// The envelope of a study whose models are load cases of one truss.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runs/model_run.h"

namespace truss::runs {

// Takes the runs of a study one by one in their order and keeps only the
// extremes so far, so that a study of many models holds no run's results
// once they are taken.
class Envelope {
 public:
  // withRatios adds to each member the largest ratio of the member check
  // over the models (the runs' ratios) and the model giving it.
  explicit Envelope(bool withRatios = false) : withRatios_(withRatios) {}
  void Add(const ModelRun& run);

  // Empty when every run has results and all have the nodes, members and
  // supports of the first; else one sentence saying why not, naming the first
  // model without results or, when all have them, the first that differs and
  // the first thing in which it does. Needs at least one run.
  std::string WhyNone() const;

  // Two tables, CSV with CR LF, an empty line between them. Per member: the
  // largest tension force and its stress with the model (folder name) that
  // gives it, the same for compression (empty where no model gives one), and
  // "yes" when some model marks the member as buckling. Per node: the largest
  // displacement magnitude and its model. Ties go to the model listed first.
  // Only when WhyNone is empty.
  std::string Csv() const;

  // What a shard of a study keeps of its envelope so that the shards
  // together give the whole study's: the extremes with their exact values,
  // the first model's truss and why there is none (shard.txt).
  std::string StateText() const;
  // The envelope of a state text; none when the text is not one.
  static std::optional<Envelope> FromStateText(std::string_view text);
  // Takes the envelope of the models that follow this one's in the list, as
  // Add would have taken them one by one.
  void Join(const Envelope& later);
  std::size_t Models() const { return added_; }

 private:
  struct Extreme {
    bool found = false;
    double force = 0;
    std::string forceText, stressText, folder;
  };
  struct MemberExtremes {
    Extreme tension, compression;
    bool buckles = false;
    bool rated = false;
    double ratio = 0;
    std::string ratioFolder;
  };
  struct NodeExtreme {
    double magnitude = 0;
    std::string folder;
  };

  // The truss of the first run, kept to compare the others with.
  struct Truss {
    std::int16_t nodeCount = 0, elementCount = 0;
    std::vector<truss::NodeCoord> nodes;
    std::vector<truss::Element> elements;
    std::vector<truss::FixedDisplacement> fixed;
  };
  static std::string Difference(const Truss& a, const Truss& b);

  bool withRatios_ = false;
  std::size_t added_ = 0;
  std::string withoutResults_;  // why none: the first run without results
  // Why none: the first run that differs from the first, and in what.
  std::string differentFolder_, difference_;
  bool firstHasResults_ = false;
  std::string firstFolder_;
  Truss first_;
  std::vector<MemberExtremes> members_;
  std::vector<NodeExtreme> nodes_;
};

}  // namespace truss::runs
