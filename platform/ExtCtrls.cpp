#include "platform/ExtCtrls.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace platform {

QWidget* NewAlignWidget(TWinControl* owner);  // Controls.cpp

namespace {
// Runs an action when the watched widget is shown.
class ShowWatcher : public QObject {
 public:
  ShowWatcher(QObject* parent, std::function<void()> onShow) : QObject(parent), onShow_(std::move(onShow)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) QTimer::singleShot(0, this, onShow_);
    return false;
  }

 private:
  std::function<void()> onShow_;
};
}  // namespace

// ---- TScrollBox

TScrollBox::TScrollBox(TComponent* owner, TWinControl* parent, std::string name)
    : TWinControl(owner, parent, std::move(name)) {
  auto* area = new QScrollArea;
  area->setWidgetResizable(false);
  content_ = new QWidget;
  area->setWidget(content_);
  AttachWidget(area);
  area->installEventFilter(new ShowWatcher(area, [this] { Area()->verticalScrollBar()->setValue(position_); }));
  QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, [this](int v) {
    if (Area()->isVisible()) position_ = v;
  });
}

QScrollArea* TScrollBox::Area() const { return static_cast<QScrollArea*>(Widget()); }
QWidget* TScrollBox::ClientWidget() const { return content_; }

void TScrollBox::UpdateContentSize() {
  int w = 0, h = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* control = Controls(i);
    if (!control->Visible()) continue;
    // A placed control whose widget is still to be made will stand at its bounds.
    QRect g;
    if (!control->HasWidget() && control->HasBounds() && control->Align() == TAlign::alNone)
      g = QRect(control->Left(), control->Top(), control->Width(), control->Height());
    else if (QWidget* c = control->Widget())
      g = c->geometry();
    else
      continue;
    w = std::max(w, g.right() + 1);
    h = std::max(h, g.bottom() + 1);
  }
  content_->resize(w, h);
}

int TScrollBox::VertScrollPosition() const {
  return Area()->isVisible() ? Area()->verticalScrollBar()->value() : position_;
}

void TScrollBox::SetVertScrollPosition(int position) {
  // A box on a hidden page has no scroll range yet; it keeps the position until it is shown.
  const int range = std::max(0, content_->height() - Area()->viewport()->height());
  position_ = std::clamp(position, 0, Area()->isVisible() ? Area()->verticalScrollBar()->maximum() : range);
  Area()->verticalScrollBar()->setValue(position_);
}

// ---- TImage

// Paints the picture itself, straight from its pixels, making the rows it shows that are still to
// be made; stretched, it leaves the label to scale the picture.
class TImage::View : public QLabel {
 public:
  explicit View(TImage* image) : image_(image) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (image_->stretch_)
      QLabel::paintEvent(event);
    else
      image_->Paint(this, event->region());
  }
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    image_->UpdateOpaque();
  }

 private:
  TImage* image_;
};

TImage::TImage(TComponent* owner, TWinControl* parent, std::string name) : TControl(owner, parent, std::move(name)) {
  label_ = new View(this);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AttachWidget(label_);
}

namespace {
// The rows made at once as a picture over a base is shown.
constexpr int kBandRows = 64;

// Runs an action the first time the watched widget is about to be shown, before it is painted.
class FirstShowWatcher : public QObject {
 public:
  FirstShowWatcher(QObject* parent, std::function<void()> onShow) : QObject(parent), onShow_(std::move(onShow)) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && onShow_) {
      watched->removeEventFilter(this);
      std::exchange(onShow_, nullptr)();
    }
    return false;
  }

 private:
  std::function<void()> onShow_;
};
}  // namespace

void TImage::SetPicture(const QImage& picture) {
  makePicture_ = nullptr;
  DropOverlay();
  picture_ = picture;
  Changed();
}

void TImage::SetPictureWhenShown(QSize size, std::function<QImage()> make) {
  DropOverlay();
  picture_ = QImage();
  label_->clear();
  makePicture_ = std::move(make);
  pendingSize_ = size;
  UpdateOpaque();
  if (!stretch_ && !size.isEmpty()) {
    SetBounds(Left(), Top(), size.width(), size.height());
    if (auto* box = dynamic_cast<TScrollBox*>(Parent())) box->UpdateContentSize();
  }
  if (label_->isVisible())
    MakePendingPicture();
  else
    label_->installEventFilter(new FirstShowWatcher(label_, [this] { MakePendingPicture(); }));
}

void TImage::MakePendingPicture() {
  if (!makePicture_) return;
  picture_ = std::exchange(makePicture_, nullptr)();
  if (!picture_.isNull()) Changed();
}

void TImage::SetPictureOver(const QImage& base, Overlay over) {
  makePicture_ = nullptr;
  DropOverlay();
  if (base.isNull()) {
    picture_ = QImage();
    Changed();
    return;
  }
  // The last picture's pixels are written over when they are ours alone.
  if (picture_.size() != base.size() || picture_.format() != base.format() || !picture_.isDetached() ||
      picture_.cacheKey() == base.cacheKey())
    picture_ = QImage(base.size(), base.format());
  picture_.setDotsPerMeterX(base.dotsPerMeterX());
  picture_.setDotsPerMeterY(base.dotsPerMeterY());
  base_ = base;
  overlay_ = std::move(over);
  bandsMade_.assign(static_cast<size_t>((base.height() + kBandRows - 1) / kBandRows), false);
  SizeToPicture();
  UpdateOpaque();
  label_->update();
}

void TImage::DropOverlay() {
  base_ = QImage();
  overlay_ = nullptr;
  bandsMade_.clear();
}

void TImage::MakeRows(int top, int bottom) {
  if (!overlay_) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, picture_.height() - 1);
  const int last = bottom / kBandRows;
  for (int band = top / kBandRows; band <= last; ++band) {
    if (bandsMade_[static_cast<size_t>(band)]) continue;
    // A run of bands still to be made, painted in one go.
    int end = band;
    while (end < last && !bandsMade_[static_cast<size_t>(end + 1)]) ++end;
    const int y0 = band * kBandRows, y1 = std::min(picture_.height(), (end + 1) * kBandRows) - 1;
    const auto line = static_cast<size_t>(std::min(picture_.bytesPerLine(), base_.bytesPerLine()));
    for (int y = y0; y <= y1; ++y) std::memcpy(picture_.scanLine(y), base_.constScanLine(y), line);
    {
      QPainter painter(&picture_);
      painter.setClipRect(QRect(0, y0, picture_.width(), y1 - y0 + 1));
      overlay_(painter, TDeviceRows{y0, y1});
    }
    for (int b = band; b <= end; ++b) bandsMade_[static_cast<size_t>(b)] = true;
    band = end;
  }
  if (std::all_of(bandsMade_.begin(), bandsMade_.end(), [](bool made) { return made; })) DropOverlay();
}

void TImage::Paint(QWidget* view, const QRegion& region) {
  MakePendingPicture();
  if (picture_.isNull()) return;
  const QRect shown = region.boundingRect() & picture_.rect();
  if (shown.isEmpty()) return;
  MakeRows(shown.top(), shown.bottom());
  QPainter painter(view);
  for (const QRect& part : region) {
    const QRect r = part & picture_.rect();
    if (!r.isEmpty()) painter.drawImage(r.topLeft(), picture_, r);
  }
}

QImage& TImage::Picture() {
  MakePendingPicture();
  MakeRows(0, picture_.height() - 1);
  return picture_;
}

const QImage& TImage::Picture() const {
  const_cast<TImage*>(this)->MakePendingPicture();
  const_cast<TImage*>(this)->MakeRows(0, picture_.height() - 1);
  return picture_;
}

QSize TImage::PictureSize() const { return makePicture_ ? pendingSize_ : picture_.size(); }

class TImage::PictureCanvas : public TCanvas {
 public:
  explicit PictureCanvas(TImage* image) : image_(image) {}

 protected:
  void Emit(TDrawItem item) override {
    QImage& picture = image_->Picture();
    if (picture.isNull()) {
      if (image_->Width() <= 0 || image_->Height() <= 0) return;
      picture = QImage(image_->Width(), image_->Height(), QImage::Format_RGB32);
      picture.fill(Qt::white);
    }
    MakePaintable(picture);
    {
      QPainter painter(&picture);
      PaintItems(painter, std::span<const TDrawItem>(&item, 1));
    }
    image_->Changed();
  }

 private:
  TImage* image_;
};

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<PictureCanvas>(this);
  return *canvas_;
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  label_->setScaledContents(stretch);
  Changed();
}

void TImage::Changed() {
  // Only a stretched picture goes through the label's pixmap; the view paints the others itself.
  if (stretch_) label_->setPixmap(QPixmap::fromImage(Picture()));
  SizeToPicture();
  UpdateOpaque();
  label_->update();
}

void TImage::UpdateOpaque() {
  // A view that its own picture covers whole, with no pixel to let through, paints every pixel it
  // shows: what lies under it need not be painted first (on a tab switch the window, the tab frame
  // and the scroll area's fills).
  const bool covered = !stretch_ && !makePicture_ && !picture_.isNull() && !picture_.hasAlphaChannel() &&
                       label_->size() == picture_.size();
  if (label_->testAttribute(Qt::WA_OpaquePaintEvent) != covered) label_->setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void TImage::SizeToPicture() {
  if (stretch_ || picture_.isNull()) return;
  // Sized to its picture, at the top-left of its parent.
  SetBounds(Left(), Top(), picture_.width(), picture_.height());
  if (auto* box = dynamic_cast<TScrollBox*>(Parent())) box->UpdateContentSize();
}

// ---- TTimer

TTimer::TTimer(TComponent* owner, std::string name) : TComponent(owner, std::move(name)), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (OnTimer) SafeCall([this] { OnTimer(this); });
  });
}

TTimer::~TTimer() { delete timer_; }

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled)
    timer_->start();
  else
    timer_->stop();
}

void TTimer::SetInterval(int milliseconds) { timer_->setInterval(milliseconds); }

}  // namespace platform
