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

namespace {
bool g_lateWidgetsAllowed = true;
uint64_t g_controlsCreated = 0;

TWinControl* WindowOf(TWinControl* control) {
  while (control && control->Parent()) control = control->Parent();
  return control;
}
}  // namespace

void SetLateWidgetsForTesting(bool allowed) { g_lateWidgetsAllowed = allowed; }

TControl::TControl(TComponent* owner, TWinControl* parent, std::string name)
    : TComponent(owner, std::move(name)), parent_(parent), created_(++g_controlsCreated) {}

TControl::~TControl() {
  DestroyComponents();
  if (lateRoot_) {
    auto& late = lateRoot_->late_;
    // Controls go newest first, so the search from the back is short.
    if (auto it = std::find(late.rbegin(), late.rend(), this); it != late.rend()) late.erase(std::next(it).base());
    for (auto& chain : lateRoot_->lateTabs_) chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
  }
  if (parent_) parent_->RemoveControl(this);
  if (widget_) delete widget_.data();
}

QWidget* TControl::Widget() const {
  if (!widget_ && lateRoot_) lateRoot_->MakeLateWidgets();
  return widget_;
}

bool TControl::DeferWidget() {
  TWinControl* window = WindowOf(parent_);
  if (!g_lateWidgetsAllowed || !window || !window->makeLate_) return false;
  if (!window->focusTakerMade_) {
    // A late widget takes its place in the order of Tab after one made before it: until the window
    // holds a widget that takes the focus, widgets are made at once.
    QWidget* top = window->widget_;
    for (QWidget* x = top ? top->nextInFocusChain() : nullptr; x && x != top; x = x->nextInFocusChain()) {
      if (x->focusPolicy() != Qt::NoFocus) {
        window->focusTakerMade_ = true;
        break;
      }
    }
    if (!window->focusTakerMade_) return false;
  }
  lateRoot_ = window;
  window->late_.push_back(this);
  registered_ = true;
  parent_->controls_.push_back(this);
  return true;
}

void TControl::MakeDeferredWidget() {
  lateRoot_ = nullptr;
  MakeWidget();
  if (!widget_) return;
  // What was set while there was no widget.
  if (align_ != TAlign::alNone && parent_)
    parent_->Realign();
  else if (placed_)
    widget_->setGeometry(left_, top_, width_, height_);
  if (!enabled_) widget_->setEnabled(false);
  if (!hint_.empty()) widget_->setToolTip(Q(hint_));
  if (font_) widget_->setFont(font_->ToQFont());
}

void TControl::AttachWidget(QWidget* widget) {
  widget_ = widget;
  widget->setObjectName(Q(Name()));
  if (parent_) {
    if (!registered_) parent_->controls_.push_back(this);
    registered_ = true;
    parent_->InsertControl(this);
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  placed_ = true;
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

bool TControl::Enabled() const {
  if (widget_) return widget_->isEnabled();
  // A control without its widget yet is enabled as its widget would be: itself and its parents.
  return lateRoot_ && enabled_ && (!parent_ || parent_->Enabled());
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_) widget_->setEnabled(enabled);
}

void TControl::SetHint(const std::string& hint) {
  hint_ = hint;
  if (widget_) widget_->setToolTip(Q(hint));
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  if (widget_) widget_->setFont(font.ToQFont());
}

void TControl::SetFocus() {
  if (QWidget* w = Widget()) w->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const { return widget_ && widget_->hasFocus(); }

void TControl::Repaint() {
  if (widget_) widget_->repaint();
}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent, std::string name)
    : TControl(owner, parent, std::move(name)) {}

TWinControl::~TWinControl() {
  DropLateWidgets();
  DestroyComponents();
  for (TControl* c : controls_) c->parent_ = nullptr;
}

void TWinControl::DropLateWidgets() {
  for (TControl* c : late_) c->lateRoot_ = nullptr;
  late_.clear();
  lateTabs_.clear();
}

void TWinControl::CollectMade(std::vector<TControl*>& made) const {
  for (TControl* c : controls_) {
    if (c->widget_) made.push_back(c);
    if (auto* container = dynamic_cast<TWinControl*>(c)) container->CollectMade(made);
  }
}

void TWinControl::MakeLateWidgets() {
  if (late_.empty() && lateTabs_.empty()) return;
  const std::vector<TControl*> late = std::move(late_);
  late_.clear();
  // The widgets made already, in the order of creation.
  std::vector<TControl*> made;
  CollectMade(made);
  std::sort(made.begin(), made.end(), [](const TControl* a, const TControl* b) { return a->created_ < b->created_; });
  // Made in the order of creation, each takes the place it would have had among the widgets made
  // before: below the siblings created after it, and before them in the window's focus chain. So
  // the stacking of overlapping controls and the order of Tab come out as if made at the start.
  for (TControl* c : late) {
    c->MakeDeferredWidget();
    QWidget* w = c->widget_;
    if (!w || !c->parent_) continue;
    for (TControl* sibling : c->parent_->controls_) {
      if (sibling->created_ > c->created_ && sibling->widget_ &&
          sibling->widget_->parentWidget() == w->parentWidget()) {
        w->stackUnder(sibling->widget_);
        break;
      }
    }
    if (w->focusPolicy() == Qt::NoFocus) continue;  // Tab passes it by wherever it stands
    const auto next = std::upper_bound(made.begin(), made.end(), c->created_,
                                       [](uint64_t created, const TControl* m) { return created < m->created_; });
    if (next == made.end()) continue;  // it stands last, where it would have
    // Tab order knows only widgets that take the focus: it goes after the last of them before the
    // first widget created after it.
    QWidget* window = w->window();
    QWidget* previous = (*next)->widget_->previousInFocusChain();
    while (previous && previous != window && previous->focusPolicy() == Qt::NoFocus)
      previous = previous->previousInFocusChain();
    if (previous && previous != window) QWidget::setTabOrder(previous, w);
  }
  const auto tabs = std::move(lateTabs_);
  lateTabs_.clear();
  for (const auto& chain : tabs) ApplyTabOrder(chain);
}

void TWinControl::ChainTabOrder(const std::vector<TControl*>& controls) {
  for (TControl* c : controls) {
    if (c && c->lateRoot_) {
      c->lateRoot_->lateTabs_.push_back(controls);
      return;
    }
  }
  ApplyTabOrder(controls);
}

void TWinControl::ApplyTabOrder(const std::vector<TControl*>& controls) {
  QWidget* previous = nullptr;
  for (TControl* c : controls) {
    QWidget* w = c ? c->Widget() : nullptr;
    if (!w) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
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
    // A control without its widget yet is placed when the widget is made.
    QWidget* w = c->widget_;
    if (!c->Visible() || !w) continue;
    switch (c->Align()) {
      case TAlign::alTop:
        w->setGeometry(left, top, right - left, c->Height());
        top += c->Height();
        break;
      case TAlign::alBottom:
        bottom -= c->Height();
        w->setGeometry(left, bottom, right - left, c->Height());
        break;
      case TAlign::alLeft:
        w->setGeometry(left, top, c->Width(), std::max(0, bottom - top));
        left += c->Width();
        break;
      case TAlign::alRight:
        right -= c->Width();
        w->setGeometry(right, top, c->Width(), std::max(0, bottom - top));
        break;
      case TAlign::alClient:
        clientAligned = c;
        break;
      case TAlign::alNone:
        break;
    }
  }
  if (clientAligned)
    clientAligned->widget_->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QWidget* NewAlignWidget(TWinControl* owner) { return new AlignWidget(owner); }

}  // namespace platform
