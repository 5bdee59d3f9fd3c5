#include "platform/ExtCtrls.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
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

TImage::TImage(TComponent* owner, TWinControl* parent, std::string name) : TControl(owner, parent, std::move(name)) {
  label_ = new QLabel;
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AttachWidget(label_);
}

namespace {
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
  picture_ = picture;
  Changed();
}

void TImage::SetPictureWhenShown(QSize size, std::function<QImage()> make) {
  picture_ = QImage();
  label_->clear();
  makePicture_ = std::move(make);
  pendingSize_ = size;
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

QImage& TImage::Picture() {
  MakePendingPicture();
  return picture_;
}

const QImage& TImage::Picture() const {
  const_cast<TImage*>(this)->MakePendingPicture();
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
}

void TImage::Changed() {
  label_->setPixmap(QPixmap::fromImage(picture_));
  if (!stretch_ && !picture_.isNull()) {
    // Sized to its picture, at the top-left of its parent.
    SetBounds(Left(), Top(), picture_.width(), picture_.height());
    if (auto* box = dynamic_cast<TScrollBox*>(Parent())) box->UpdateContentSize();
  }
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
