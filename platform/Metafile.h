// A page image: our own display list in page units, recorded through a metafile canvas and
// replayed onto any painter (preview picture, printer page, PNG) with one translate-and-scale.
#pragma once

#include <optional>
#include <vector>

#include "platform/Graphics.h"

class QPainter;
class QRectF;

namespace platform {

class TMetafile {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { width_ = width; }
  void SetHeight(int height) { height_ = height; }
  // What the page holds, in drawing order.
  const std::vector<TDrawItem>& Items() const { return items_; }
  bool Empty() const { return items_.empty(); }
  void Clear() { items_.clear(); }
  // Draws the page stretched into target (in the painter's coordinates); with rows, only what can
  // reach those device rows (see PaintItems).
  void Play(QPainter& painter, const QRectF& target, std::optional<TDeviceRows> rows = std::nullopt) const;
  // Whether playing it band by band, through painters clipped to the bands, gives the pixels of one
  // play (see PaintsAlikeClipped).
  bool PlaysInBands() const { return PaintsAlikeClipped(items_); }

 private:
  friend class TMetafileCanvas;
  int width_ = 0, height_ = 0;
  std::vector<TDrawItem> items_;
};

// Records into a metafile. Releasing it (Release() or destruction) completes the metafile:
// what was recorded replaces what the metafile held before. A released canvas records nothing.
class TMetafileCanvas : public TCanvas {
 public:
  explicit TMetafileCanvas(TMetafile& metafile);
  ~TMetafileCanvas() override;
  void Release();
  bool Released() const { return metafile_ == nullptr; }

 protected:
  void Emit(TDrawItem item) override;

 private:
  TMetafile* metafile_;
  std::vector<TDrawItem> recorded_;
};

}  // namespace platform
