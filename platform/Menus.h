// Main menu, pop-up menu and their items.
#pragma once

#include <memory>
#include <vector>

#include <QPointer>

#include "platform/Application.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

// Menu entry that can hold sub-items; Items indexes with at(), so an index below zero or not below
// Count throws std::out_of_range.
class TMenuItem : public TComponent {
 public:
  // A caption of "-" makes a separator.
  TMenuItem(TComponent* owner, std::string name, const std::string& caption, TNotifyEvent onClick = {});
  ~TMenuItem() override;
  std::string Caption() const { return caption_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  void Add(TMenuItem* item);
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  void Click();
  QAction* Action() const { return action_; }
  TNotifyEvent OnClick;

 private:
  // The two menu classes are friends so they can reach the private BuildMenu, caption_ and items_.
  friend class TMainMenu;
  friend class TPopupMenu;
  QMenu* BuildMenu(QWidget* parent);
  std::string caption_;
  bool enabled_ = true;
  std::vector<TMenuItem*> items_;
  QAction* action_;
  // QPointer turns null by itself when the QMenu it watches is destroyed.
  QPointer<QMenu> menu_;
};

// Menu bar's top-level items in the order Add appended them, with no check for null or repeats;
// Items throws on an index out of range.
class TMainMenu : public TComponent {
 public:
  TMainMenu(TComponent* owner, std::string name);
  void Add(TMenuItem* item) { items_.push_back(item); }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  // Builds the menu bar widget (the form calls it).
  QMenuBar* BuildMenuBar(QWidget* parent);

 private:
  std::vector<TMenuItem*> items_;
};

// Items and Count work as in TMainMenu; menu_ is a QPointer, so it goes null once its QMenu is
// destroyed.
class TPopupMenu : public TComponent {
 public:
  TPopupMenu(TComponent* owner, std::string name);
  void Add(TMenuItem* item) { items_.push_back(item); }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  QMenu* BuildMenu(QWidget* parent);
  // Fires just before the menu pops up.
  TNotifyEvent OnPopup;

 private:
  std::vector<TMenuItem*> items_;
  QPointer<QMenu> menu_;
};

}  // namespace platform
