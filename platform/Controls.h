// Visual controls: the base of every window and control, laid out the way the program's design
// places them (pixel bounds and docking).
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"

class QWidget;
class QFont;

namespace platform {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Keys as Windows numbers them (virtual-key codes); letters and digits are their upper-case ASCII.
enum : uint16_t {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,
  VK_NEXT = 34,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
};
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;
// (sender, key, shift): a handler that sets the key to 0 keeps it from the control.
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels, as the design gives it
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  QFont ToQFont() const;
};

class TWinControl;

class TControl : public TComponent {
 public:
  TControl(TComponent* owner, TWinControl* parent, std::string name);
  ~TControl() override;

  // The control's widget. In a window that makes its widgets late (TWinControl::MakeWidgetsLate),
  // asking for one makes every widget of that window.
  QWidget* Widget() const;
  // Whether the widget exists yet.
  bool HasWidget() const { return widget_ != nullptr; }
  TWinControl* Parent() const { return parent_; }

  void SetBounds(int left, int top, int width, int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whether SetBounds has placed the control.
  bool HasBounds() const { return placed_; }
  void SetWidth(int w) { SetBounds(left_, top_, w, height_); }
  void SetHeight(int h) { SetBounds(left_, top_, width_, h); }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  void SetHint(const std::string& hint);
  void SetFont(const TFont& font);
  void SetFocus();
  bool Focused() const;
  void Repaint();

  // The text the control shows (edit text, list text, caption); "" for controls without one.
  virtual std::string Text() const { return {}; }
  virtual void SetText(const std::string&) {}

  TNotifyEvent OnClick;

 protected:
  // Called by the constructor of a derived class once its widget exists.
  void AttachWidget(QWidget* widget);
  // Called by the constructor of a control that can hold its state without a widget: in a window
  // that makes its widgets late it takes its place among its parent's controls and returns true,
  // and MakeWidget() runs when the window's widgets are made; otherwise false (make it now).
  bool DeferWidget();
  // Makes the widget of a deferred control from its stored state and attaches it.
  virtual void MakeWidget() {}

 private:
  void MakeDeferredWidget();

  QPointer<QWidget> widget_;
  TWinControl* parent_;
  TWinControl* lateRoot_ = nullptr;  // the window that will make this control's widget
  uint64_t created_;                 // order of creation among all controls
  TAlign align_ = TAlign::alNone;
  bool visible_ = true, enabled_ = true, registered_ = false, placed_ = false;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string hint_;
  std::optional<TFont> font_;
  friend class TWinControl;
};

// A control that holds other controls.
class TWinControl : public TControl {
 public:
  TWinControl(TComponent* owner, TWinControl* parent, std::string name);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }

  // Where the children's widgets live (the widget itself unless a subclass says otherwise).
  virtual QWidget* ClientWidget() const { return Widget(); }
  // Places the docked children in creation order, then the client-aligned one in what is left.
  void Realign();
  int ClientWidth() const;
  int ClientHeight() const;

  // For a window of many controls that is seldom shown: the edit boxes, drop-down boxes and labels
  // created in it from now on hold their state without a widget until the window is first shown
  // or one of its widgets is asked for; then all are made at once, in the order of creation, so
  // the window looks and behaves as if they had been made at the start.
  void MakeWidgetsLate() { makeLate_ = true; }
  // Makes the widgets a window has put off (nothing when there are none).
  void MakeLateWidgets();
  // Chains the tab order through the controls in the given order; where widgets are still to be
  // made, once they are.
  void ChainTabOrder(const std::vector<TControl*>& controls);

 protected:
  // Puts a child's widget into this container.
  virtual void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // Forgets the widgets still to be made (the window is going).
  void DropLateWidgets();

 private:
  static void ApplyTabOrder(const std::vector<TControl*>& controls);
  void CollectMade(std::vector<TControl*>& made) const;

  std::vector<TControl*> controls_;
  bool makeLate_ = false, focusTakerMade_ = false;
  std::vector<TControl*> late_;                   // controls whose widgets are still to be made
  std::vector<std::vector<TControl*>> lateTabs_;  // tab orders waiting for those widgets
  friend class TControl;
};

// Tests: whether windows may make their widgets late (on unless switched off), so that a test can
// compare a window made both ways.
void SetLateWidgetsForTesting(bool allowed);

}  // namespace platform
