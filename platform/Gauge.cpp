/*
 * Keeps a gauge's minimum, maximum and progress as 64-bit values and, after each change, sets a
 * 0–100 bar to only the whole percentage done, shown as text.
 */
#include "platform/Gauge.h"

#include <QProgressBar>
#include <algorithm>

namespace platform {

TCGauge::TCGauge(TComponent* owner, TWinControl* parent, std::string name) : TControl(owner, parent, std::move(name)) {
  auto* bar = new QProgressBar;
  bar->setRange(0, 100);
  bar->setTextVisible(true);
  bar->setFormat(QStringLiteral("%p%"));
  bar->setAlignment(Qt::AlignCenter);
  AttachWidget(bar);
  Update();
}

void TCGauge::SetMinValue(long long value) {
  min_ = value;
  Update();
}

void TCGauge::SetMaxValue(long long value) {
  max_ = value;
  Update();
}

void TCGauge::SetProgress(long long value) {
  progress_ = value;
  Update();
}

int TCGauge::PercentDone() const {
  // Bytes may run past what an int holds; the bar shows only the share done.
  if (max_ <= min_) return progress_ >= max_ ? 100 : 0;
  // Progress outside the range is clamped first, and the share is truncated, so min 0, max 200,
  // progress 199 gives 99, never 100.
  const long double share = static_cast<long double>(std::clamp(progress_, min_, max_) - min_) / (max_ - min_);
  return static_cast<int>(share * 100);
}

void TCGauge::Update() { static_cast<QProgressBar*>(Widget())->setValue(PercentDone()); }

}  // namespace platform
