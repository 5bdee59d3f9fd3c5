// Visual controls: the base of every window and control, laid out the way the program's design
// places them (pixel bounds and docking).
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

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

  QWidget* Widget() const { return widget_; }
  TWinControl* Parent() const { return parent_; }

  void SetBounds(int left, int top, int width, int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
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

 private:
  QPointer<QWidget> widget_;
  TWinControl* parent_;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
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

 protected:
  // Puts a child's widget into this container.
  virtual void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

 private:
  std::vector<TControl*> controls_;
  friend class TControl;
};

}  // namespace platform
