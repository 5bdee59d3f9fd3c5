/*
 * Replays a page's display list into a target rectangle, and records draw items in a canvas buffer
 * that Release moves into the metafile, replacing its earlier items.
 */
#include "platform/Metafile.h"

#include <QPainter>
#include <QRectF>

namespace platform {

void TMetafile::Play(QPainter& painter, const QRectF& target, std::optional<TDeviceRows> rows) const {
  // A page with no width or height draws nothing, which also keeps the scale below from dividing
  // by zero.
  if (width_ <= 0 || height_ <= 0) return;
  painter.save();
  painter.translate(target.topLeft());
  // Page units map onto the target: a 1000-unit-wide page played into a 500-wide target scales by
  // 0.5.
  painter.scale(target.width() / width_, target.height() / height_);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintItems(painter, items_, rows);
  painter.restore();
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile) : metafile_(&metafile) {}

TMetafileCanvas::~TMetafileCanvas() { Release(); }

void TMetafileCanvas::Release() {
  if (!metafile_) return;
  metafile_->items_ = std::move(recorded_);
  recorded_.clear();
  metafile_ = nullptr;
}

void TMetafileCanvas::Emit(TDrawItem item) {
  if (metafile_) recorded_.push_back(std::move(item));
}

}  // namespace platform
