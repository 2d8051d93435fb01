// The envelope of a study whose models are load cases of one truss.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "apps/fenrik-batch/model_run.h"

namespace fenrik::batch {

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

  bool withRatios_ = false;
  std::size_t added_ = 0;
  std::string withoutResults_;  // why none: the first run without results
  std::string difference_;      // why none: the first run that differs from the first
  ModelRun first_;              // the first run, its results kept to compare with
  std::vector<MemberExtremes> members_;
  std::vector<NodeExtreme> nodes_;
};

}  // namespace fenrik::batch
