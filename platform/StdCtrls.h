// Edit boxes, drop-down lists, memos, labels, buttons, check boxes, panels and group boxes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Controls.h"

class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QLabel;
class QPushButton;
class QCheckBox;

namespace platform {

// One-line boxes and editable drop-down boxes hold one line of text, memo lines likewise: a line
// break or tab pasted, typed or set becomes a blank, any other control character is dropped.
// A text set while the box is not on screen (its window hidden, its tab not chosen) is kept and
// reaches the widget when the box is shown, or when the widget itself is asked for: laying out
// texts that no one sees would make loading a pupil into the hidden document windows slow. A box
// with an OnChange handler takes its text at once, so that the handler runs when it is set.
class TEdit : public TControl {
 public:
  TEdit(TComponent* owner, TWinControl* parent, std::string name);
  std::string Text() const override;
  void SetText(const std::string& text) override;
  // Limits only what the user types; a text set by the program is taken whole.
  void SetMaxLength(int length) { maxLength_ = length; }
  int MaxLength() const { return maxLength_; }
  void SetReadOnly(bool readOnly);
  bool ReadOnly() const;
  QLineEdit* LineEdit() const;
  TNotifyEvent OnChange;
  // A key pressed while the box has the focus, before the box handles it.
  TKeyEvent OnKeyDown;

 private:
  void ShowText(const QString& text) const;
  void ApplyPending() const;
  int maxLength_ = 0;
  mutable std::optional<std::string> pending_;
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

// The item list of a drop-down box or list box.
class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual void Clear() = 0;
  virtual void Add(const std::string& item) = 0;
  virtual int Count() const = 0;
  virtual std::string Strings(int index) const = 0;
};

class TComboBox : public TControl {
 public:
  TComboBox(TComponent* owner, TWinControl* parent, std::string name,
            TComboBoxStyle style = TComboBoxStyle::csDropDown);
  ~TComboBox() override;
  // The text as displayed; an editable box keeps any typed text.
  std::string Text() const override;
  // Editable box: the text as given. Drop-down list: selects the item with that text, or none.
  void SetText(const std::string& text) override;
  TStrings& Items();
  int ItemIndex() const;
  void SetItemIndex(int index);
  void SetMaxLength(int length) { maxLength_ = length; }
  int MaxLength() const { return maxLength_; }
  TComboBoxStyle Style() const { return style_; }
  QComboBox* Combo() const;
  // Fires when the user picks an item.
  TNotifyEvent OnChange;

 private:
  class ItemList;
  void ShowText(const std::string& text) const;
  void ApplyPending() const;
  // An editable box's text set while it is not on screen (see TEdit).
  mutable std::optional<std::string> pending_;
  TComboBoxStyle style_;
  std::unique_ptr<ItemList> items_;
  int maxLength_ = 0;
};

class TMemo : public TControl {
 public:
  TMemo(TComponent* owner, TWinControl* parent, std::string name);
  ~TMemo() override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  TStrings& Lines();
  void SetMaxLength(int length) { maxLength_ = length; }
  // Long lines scroll sideways; the bar is always there.
  void SetHorizontalScrollBar(bool shown);
  QPlainTextEdit* Edit() const;
  // Fires on every change, also one made by the program.
  TNotifyEvent OnChange;
  // Sees every typed character before the memo does (Enter as 13); setting it to 0 discards it.
  std::function<void(TObject* sender, char& key)> OnKeyPress;

 private:
  class LineList;
  void CleanLines();
  std::unique_ptr<LineList> lines_;
  int maxLength_ = 0;
  bool cleaning_ = false;
};

class TLabel : public TControl {
 public:
  TLabel(TComponent* owner, TWinControl* parent, std::string name, const std::string& caption = {});
  std::string Text() const override { return caption_; }
  void SetText(const std::string& caption) override;
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { SetText(caption); }
  void SetTransparent(bool transparent);
  void SetAlignment(int alignment);  // 0 left, 1 centre, 2 right
  void SetWordWrap(bool wrap);

 private:
  std::string caption_;
};

class TButton : public TControl {
 public:
  TButton(TComponent* owner, TWinControl* parent, std::string name, const std::string& caption = {});
  std::string Text() const override;
  void SetText(const std::string& caption) override;
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& caption) { SetText(caption); }
  // Presses the button as a click would.
  void Click();
  // The window's default button: Enter pressed anywhere in the window presses it, unless the
  // focus is on another button, which Enter then presses.
  void SetDefault(bool isDefault);
  bool Default() const;
  QPushButton* Button() const;
};
using TBitBtn = TButton;
using TSpeedButton = TButton;

class TCheckBox : public TControl {
 public:
  TCheckBox(TComponent* owner, TWinControl* parent, std::string name, const std::string& caption = {});
  bool Checked() const;
  // OnClick fires when the state really changes, whoever changes it.
  void SetChecked(bool checked);
  std::string Text() const override;
  void SetText(const std::string& caption) override;
  QCheckBox* Box() const;
};

class TPanel : public TWinControl {
 public:
  TPanel(TComponent* owner, TWinControl* parent, std::string name);
};

class TGroupBox : public TWinControl {
 public:
  TGroupBox(TComponent* owner, TWinControl* parent, std::string name, const std::string& caption = {});
};

}  // namespace platform
