// A gauge: progress between a minimum and a maximum, shown as a bar with its percentage.
#pragma once

#include "platform/Controls.h"

class QProgressBar;

namespace platform {

class TCGauge : public TControl {
 public:
  TCGauge(TComponent* owner, TWinControl* parent, std::string name);
  long long MinValue() const { return min_; }
  long long MaxValue() const { return max_; }
  long long Progress() const { return progress_; }
  void SetMinValue(long long value);
  void SetMaxValue(long long value);
  void SetProgress(long long value);
  void AddProgress(long long step) { SetProgress(progress_ + step); }
  int PercentDone() const;

 private:
  void Update();
  long long min_ = 0, max_ = 100, progress_ = 0;
};

}  // namespace platform
