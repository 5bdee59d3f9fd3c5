#include "platform/Controls.h"

#include <QEvent>
#include <QFont>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// A container that docks its children the way the design says whenever it is resized.
class AlignWidget : public QWidget {
 public:
  explicit AlignWidget(TWinControl* owner) : owner_(owner) {}

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    owner_->Realign();
  }

 private:
  TWinControl* owner_;
};
}  // namespace

QFont TFont::ToQFont() const {
  QFont f(Q(Name));
  if (Height < 0)
    f.setPixelSize(-Height);
  else if (Height > 0)
    f.setPixelSize(Height);
  f.setBold(Bold);
  f.setItalic(Italic);
  f.setUnderline(Underline);
  f.setStrikeOut(StrikeOut);
  return f;
}

TControl::TControl(TComponent* owner, TWinControl* parent, std::string name)
    : TComponent(owner, std::move(name)), parent_(parent) {}

TControl::~TControl() {
  DestroyComponents();
  if (parent_) parent_->RemoveControl(this);
  if (widget_) delete widget_.data();
}

void TControl::AttachWidget(QWidget* widget) {
  widget_ = widget;
  widget->setObjectName(Q(Name()));
  if (parent_) {
    parent_->controls_.push_back(this);
    parent_->InsertControl(this);
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (!widget_) return;
  if (align_ == TAlign::alNone)
    widget_->setGeometry(left, top, width, height);
  else if (parent_)
    parent_->Realign();
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (widget_ && !widget_->isWindow()) widget_->setVisible(visible);
  if (parent_) parent_->Realign();
}

bool TControl::Enabled() const { return widget_ ? widget_->isEnabled() : false; }

void TControl::SetEnabled(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}

void TControl::SetHint(const std::string& hint) {
  if (widget_) widget_->setToolTip(Q(hint));
}

void TControl::SetFont(const TFont& font) {
  if (widget_) widget_->setFont(font.ToQFont());
}

void TControl::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const { return widget_ && widget_->hasFocus(); }

void TControl::Repaint() {
  if (widget_) widget_->repaint();
}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent, std::string name)
    : TControl(owner, parent, std::move(name)) {}

TWinControl::~TWinControl() {
  DestroyComponents();
  for (TControl* c : controls_) c->parent_ = nullptr;
}

void TWinControl::InsertControl(TControl* control) {
  control->Widget()->setParent(ClientWidget());
  control->Widget()->setVisible(control->Visible());
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

int TWinControl::ClientWidth() const { return ClientWidget() ? ClientWidget()->width() : 0; }
int TWinControl::ClientHeight() const { return ClientWidget() ? ClientWidget()->height() : 0; }

void TWinControl::Realign() {
  QWidget* client = ClientWidget();
  if (!client) return;
  int left = 0, top = 0, right = client->width(), bottom = client->height();
  TControl* clientAligned = nullptr;
  for (TControl* c : controls_) {
    if (!c->Visible() || !c->Widget()) continue;
    switch (c->Align()) {
      case TAlign::alTop:
        c->Widget()->setGeometry(left, top, right - left, c->Height());
        top += c->Height();
        break;
      case TAlign::alBottom:
        bottom -= c->Height();
        c->Widget()->setGeometry(left, bottom, right - left, c->Height());
        break;
      case TAlign::alLeft:
        c->Widget()->setGeometry(left, top, c->Width(), std::max(0, bottom - top));
        left += c->Width();
        break;
      case TAlign::alRight:
        right -= c->Width();
        c->Widget()->setGeometry(right, top, c->Width(), std::max(0, bottom - top));
        break;
      case TAlign::alClient:
        clientAligned = c;
        break;
      case TAlign::alNone:
        break;
    }
  }
  if (clientAligned)
    clientAligned->Widget()->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QWidget* NewAlignWidget(TWinControl* owner) { return new AlignWidget(owner); }

}  // namespace platform
