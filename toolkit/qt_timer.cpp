// The toolkit's timer on a QTimer.
#include <QTimer>

#include "toolkit/qt_support.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

class QtTimer final : public Timer {
 public:
  QtTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { qt::Fire(onTick); });
  }
  void Start(int milliseconds) override { timer_.start(milliseconds); }
  void Stop() override { timer_.stop(); }
  bool IsRunning() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> CreateTimer() { return std::make_unique<QtTimer>(); }

}  // namespace toolkit
