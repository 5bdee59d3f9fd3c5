/*
 * Backs each form with a Qt top-level window that holds a vertical layout around the client align
 * widget. The window sends its close box to Close, presses default buttons on Enter and passes
 * wheel turns to OnMouseWheel. One application-wide WheelFilter sends wheel turns over child
 * widgets to that same window handler. RunModalLoop shows the window application-modal and spins a
 * nested QEventLoop kept in modalLoop_, which SetModalResult, Close and the destructor quit.
 * Screen reports the primary screen's size unless tests set one.
 */
#include "platform/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include "platform/Menus.h"

namespace platform {

QWidget* NewAlignWidget(TWinControl* owner);  // Controls.cpp

namespace {
// Passing the size converts the whole std::string, bytes after an embedded null included.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
// Zero means no size set by tests: Screen then asks the primary screen, or answers 1024x768 when
// there is none.
int g_screenWidth = 0, g_screenHeight = 0;
}  // namespace

class TForm::Window : public QWidget {
 public:
  explicit Window(TForm* form) : form_(form) {}

 protected:
  // closing_ is true only while Hide runs, so a close then is accepted. Any other close is ignored
  // here and left to Close, which may hide the form, end a modal loop or, when OnClose sets
  // caNone, do nothing.
  void closeEvent(QCloseEvent* e) override {
    // The close box and the system menu go through the form's own close logic.
    if (form_->closing_) {
      e->accept();
      return;
    }
    e->ignore();
    SafeCall([this] { form_->Close(); });
  }

  bool event(QEvent* e) override {
    if (e->type() == QEvent::Wheel) return WheelEvent(static_cast<QWheelEvent*>(e), this);
    return QWidget::event(e);
  }

  // Enter that no control took: a window with a default button presses the focused button, or
  // else the default one. A window without one presses nothing.
  void keyPressEvent(QKeyEvent* e) override {
    // Keypad Enter counts; Enter with Shift, Ctrl or another modifier goes to the base handler.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == 0) {
      QPushButton* fallback = nullptr;
      // When several default buttons are visible and enabled, the last one in findChildren order
      // is used.
      for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled()) fallback = b;
      if (fallback) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused && focused->isEnabled() ? focused : fallback)->click();
        e->accept();
        return;
      }
    }
    QWidget::keyPressEvent(e);
  }

 public:
  // The form's wheel handler sees every wheel turn over the window. The turn then goes on to the
  // control under the mouse, except a scroll box, which the form's handler scrolls itself.
  bool WheelEvent(QWheelEvent* e, QWidget* target) {
    // Without a handler the turn goes the usual Qt way, unhandled.
    if (!form_->OnMouseWheel) return false;
    bool handled = false;
    const int delta = e->angleDelta().y();
    SafeCall([&] { form_->OnMouseWheel(form_, delta, handled); });
    // Walks from the target up to the window. A wheel over a label inside a QScrollArea is
    // accepted here even when the handler left handled false, so the scroll area never scrolls on
    // its own.
    for (QWidget* w = target; w && w != this; w = w->parentWidget())
      if (qobject_cast<QScrollArea*>(w)) {
        e->accept();
        return true;
      }
    return handled;
  }

 private:
  TForm* form_;
};

namespace {
// Sends wheel events over any child of a form to that form's wheel handler first.
class WheelFilter : public QObject {
  // The pointer and timestamp together tell one event from another: a later event may be given the
  // same address.
  const QWheelEvent* last_ = nullptr;
  quint64 lastTime_ = 0;

 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Wheel) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    QWidget* top = w->window();
    auto* formWindow = dynamic_cast<TForm::Window*>(top);
    // A turn over the window itself reaches Window::event directly, so handling it here too would
    // call the handler twice.
    if (!formWindow || formWindow == w) return false;
    // A turn that a child ignores travels on to its parents as the same event: handle it once.
    auto* wheel = static_cast<QWheelEvent*>(e);
    if (wheel == last_ && wheel->timestamp() == lastTime_) return false;
    last_ = wheel;
    lastTime_ = wheel->timestamp();
    return formWindow->WheelEvent(wheel, w);
  }
};
}  // namespace

TForm::TForm(TComponent* owner, std::string name) : TWinControl(owner, nullptr, std::move(name)) {
  window_ = new Window(this);
  // Closing must only hide: the TForm goes on using window_ after a close.
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  layout_ = new QVBoxLayout(window_);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  client_ = NewAlignWidget(this);
  layout_->addWidget(client_, 1);
  AttachWidget(window_);
  SetVisible(false);
  // A function-local static, so the filter is made on the first form only. It is installed only if
  // qApp exists by then.
  static WheelFilter* filter = [] {
    auto* f = new WheelFilter;
    if (qApp) qApp->installEventFilter(f);
    return f;
  }();
  (void)filter;
}

TForm::~TForm() {
  DropLateWidgets();
  DestroyComponents();
  // A form destroyed while its modal loop runs ends that loop.
  if (modalLoop_) modalLoop_->quit();
}

QWidget* TForm::ClientWidget() const { return client_; }

std::string TForm::Caption() const { return window_->windowTitle().toStdString(); }

void TForm::SetCaption(const std::string& caption) { window_->setWindowTitle(Q(caption)); }

void TForm::SetClientSize(int width, int height) {
  window_->resize(width, height);
  // Keeps the control's stored bounds in step with the window size.
  TControl::SetBounds(Left(), Top(), width, height);
}

void TForm::SetBorderStyle(TBorderStyle style) {
  if (style == TBorderStyle::bsDialog) {
    // A dialog border: title bar with the close box only, no resizing by the user.
    window_->setWindowFlags(Qt::Window | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint);
  } else if (style == TBorderStyle::bsNone) {
    window_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  } else {
    window_->setWindowFlags(Qt::Window);
  }
}

void TForm::SetWithoutBorderIcons() {
  window_->setWindowFlags(Qt::Window | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TForm::SetStayOnTop(bool stayOnTop) { window_->setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop); }

void TForm::SetColor(unsigned rgb) {
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(rgb));
  window_->setPalette(palette);
  window_->setAutoFillBackground(true);
}

void TForm::SetDialog(const std::string& caption, int clientWidth, int clientHeight) {
  SetCaption(caption);
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = -11;
  SetFont(font);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(clientWidth, clientHeight);
}

void TForm::SetMenu(TMainMenu* menu) {
  QMenuBar* bar = menu->BuildMenuBar(window_);
  layout_->setMenuBar(bar);
}

void TForm::Center() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  const QSize frame = window_->frameSize();
  // Only the vertical offset is clamped at zero, so a window taller than the work area keeps its
  // top edge on screen.
  window_->move(avail.x() + (avail.width() - frame.width()) / 2,
                avail.y() + std::max(0, (avail.height() - frame.height()) / 2));
}

void TForm::SetOuterHeightAndCenter(int height) {
  // frameExtra is the title bar and border height. For a target of 600 with a frame 30 taller than
  // the client area, the window gets 570. The result never goes below 100.
  const int frameExtra = window_->frameGeometry().height() - window_->geometry().height();
  window_->resize(window_->width(), std::max(100, height - std::max(0, frameExtra)));
  Center();
}

void TForm::SetOuterHeightAndTop(int height, int top) {
  const int frameExtra = window_->frameGeometry().height() - window_->geometry().height();
  window_->resize(window_->width(), std::max(100, height - std::max(0, frameExtra)));
  QScreen* screen = QGuiApplication::primaryScreen();
  window_->move(window_->frameGeometry().x(), (screen ? screen->geometry().y() : 0) + top);
}

void TForm::SetNoTitleBarButtons() {
  window_->setWindowFlags(Qt::Window | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TForm::Show() {
  MakeLateWidgets();
  SafeCall([this] {
    if (OnShow) OnShow(this);
  });
  // Centring comes after OnShow, so size changes made in OnShow are taken into account.
  if (position_ == TPosition::poScreenCenter) Center();
  TControl::SetVisible(true);
  // A window shown while a modal one runs is used above it, as the forms library allows.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window_)
    window_->setWindowModality(Qt::ApplicationModal);
  if (windowState_ == TWindowState::wsMaximized)
    window_->showMaximized();
  else
    window_->show();
  Realign();
}

void TForm::Hide() {
  TControl::SetVisible(false);
  closing_ = true;
  window_->hide();
  closing_ = false;
  // While a modal loop runs, the modality stays; RunModalLoop clears it itself after Hide.
  if (!modalLoop_) window_->setWindowModality(Qt::NonModal);
}

int TForm::ShowModal() {
  MakeLateWidgets();
  // Reset so that a result left from an earlier showing does not end this one at once.
  modalResult_ = mrNone;
  modal_ = true;
  SafeCall([this] {
    if (OnShow) OnShow(this);
  });
  Ui().RunModal(*this);
  modal_ = false;
  // A modal form that ended without a result counts as cancelled.
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
}

void TForm::RunModalLoop() {
  if (position_ == TPosition::poScreenCenter) Center();
  window_->setWindowModality(Qt::ApplicationModal);
  TControl::SetVisible(true);
  window_->show();
  Realign();
  // The loop is skipped when a result is already set, for example by OnShow.
  if (modalResult_ == mrNone) {
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
  }
  Hide();
  window_->setWindowModality(Qt::NonModal);
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  // Setting mrNone keeps the loop running.
  if (result != mrNone && modalLoop_) modalLoop_->quit();
}

void TForm::Close() {
  // Every action but caNone goes on; caHide and caFree take the same path below.
  TCloseAction action = TCloseAction::caHide;
  if (Application && Application->MainForm() == this) action = TCloseAction::caFree;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  // A modal form only ends its loop here; RunModalLoop hides it afterwards.
  if (modal_) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    if (modalLoop_) modalLoop_->quit();
    return;
  }
  // Closing the main form also ends the application.
  if (Application && Application->MainForm() == this) {
    Hide();
    Application->Terminate();
    return;
  }
  Hide();
}

int Screen::Height() {
  if (g_screenHeight > 0) return g_screenHeight;
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}

int Screen::Width() {
  if (g_screenWidth > 0) return g_screenWidth;
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}

std::vector<std::string> Screen::Fonts() {
  std::vector<std::string> fonts;
  for (const QString& family : QFontDatabase::families()) fonts.push_back(family.toStdString());
  return fonts;
}

// Zero for either value returns that dimension to the real screen's.
void Screen::SetSizeForTesting(int width, int height) {
  g_screenWidth = width;
  g_screenHeight = height;
}

}  // namespace platform
