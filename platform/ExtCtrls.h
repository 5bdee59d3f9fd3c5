// Scroll boxes, images, timers and image lists.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Graphics.h"

class QScrollArea;
class QLabel;
class QPainter;
class QRegion;
class QTimer;

namespace platform {

class TScrollBox : public TWinControl {
 public:
  TScrollBox(TComponent* owner, TWinControl* parent, std::string name);
  QWidget* ClientWidget() const override;
  int VertScrollPosition() const;
  void SetVertScrollPosition(int position);
  // Makes the scrolled area as large as the children need.
  void UpdateContentSize();
  QScrollArea* Area() const;

 private:
  QWidget* content_;
  int position_ = 0;
};

// A picture shown at its own size (AutoSize) at the top-left of its parent.
class TImage : public TControl {
 public:
  TImage(TComponent* owner, TWinControl* parent, std::string name);
  ~TImage() override;
  // The picture; callers draw into it and then call Changed().
  QImage& Picture();
  const QImage& Picture() const;
  void SetPicture(const QImage& picture);
  // A picture that is costly to make and may never be seen: `make` runs when the image is first
  // shown or its picture is asked for; until then the image has the picture's size, `size`.
  void SetPictureWhenShown(QSize size, std::function<QImage()> make);
  // The base with what `over` paints on it, made a band of rows at a time as the rows are shown
  // (and whole when the picture is asked for): `over` paints at least whatever reaches the rows it
  // is given, through a painter clipped to them. Each row comes out as painting everything over
  // the whole base at once makes it.
  using Overlay = std::function<void(QPainter& painter, TDeviceRows rows)>;
  void SetPictureOver(const QImage& base, Overlay over);
  // The size of the picture, made or still to be made.
  QSize PictureSize() const;
  // Shows the picture as it now is.
  void Changed();
  void SetStretch(bool stretch);
  // Draws straight into the picture (one made at the control's size when there is none); pen,
  // brush and font carry over from one call to the next.
  TCanvas& Canvas();

 private:
  class PictureCanvas;
  class View;
  void MakePendingPicture();
  // Makes the rows from top to bottom (both included) that are still to be painted over the base.
  void MakeRows(int top, int bottom);
  void DropOverlay();
  void Paint(QWidget* view, const QRegion& region);
  void SizeToPicture();
  // Marks the view opaque while its picture covers it.
  void UpdateOpaque();
  std::unique_ptr<PictureCanvas> canvas_;
  QImage picture_;
  std::function<QImage()> makePicture_;
  QSize pendingSize_;
  // While rows are still to be painted over the base: the base, the overlay and, per band of
  // rows, whether it is made.
  QImage base_;
  Overlay overlay_;
  std::vector<bool> bandsMade_;
  QLabel* label_;
  bool stretch_ = false;
};

class TTimer : public TComponent {
 public:
  TTimer(TComponent* owner, std::string name);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  void SetInterval(int milliseconds);
  TNotifyEvent OnTimer;

 private:
  QTimer* timer_;
  bool enabled_ = false;
};

class TImageList : public TComponent {
 public:
  TImageList(TComponent* owner, std::string name) : TComponent(owner, std::move(name)) {}
  void Add(const QIcon& icon) { icons_.push_back(icon); }
  int Count() const { return static_cast<int>(icons_.size()); }
  QIcon Icon(int index) const { return index >= 0 && index < Count() ? icons_[static_cast<size_t>(index)] : QIcon(); }

 private:
  std::vector<QIcon> icons_;
};

}  // namespace platform
