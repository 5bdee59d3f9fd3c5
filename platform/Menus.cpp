/*
 * Builds Qt menus from menu components: each TMenuItem owns a QAction standing for it and builds
 * its submenu once from its child items, caching it; TMainMenu and TPopupMenu put their items into
 * a menu bar or a popup. Items added after a menu is built do not show in it.
 */
#include "platform/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace platform {

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

TMenuItem::TMenuItem(TComponent* owner, std::string name, const std::string& caption, TNotifyEvent onClick)
    : TComponent(owner, std::move(name)),
      OnClick(std::move(onClick)),
      caption_(caption),
      // A separator carries no text: some styles draw a separator's text before its line.
      action_(new QAction(caption == "-" ? QString() : Q(caption))) {
  if (caption == "-") action_->setSeparator(true);
  // The action is the connection's context, so the lambda is dropped along with the action.
  QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
}

TMenuItem::~TMenuItem() {
  delete menu_;
  delete action_;
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  action_->setEnabled(enabled);
}

void TMenuItem::Add(TMenuItem* item) { items_.push_back(item); }

void TMenuItem::Click() {
  // A disabled item ignores clicks even when one reaches Click directly; OnClick runs through
  // SafeCall.
  if (!enabled_) return;
  if (OnClick) SafeCall([this] { OnClick(this); });
}

QMenu* TMenuItem::BuildMenu(QWidget* parent) {
  if (!menu_) {
    menu_ = new QMenu(Q(caption_), parent);
    for (TMenuItem* item : items_) {
      if (!item->items_.empty())
        menu_->addMenu(item->BuildMenu(menu_));
      else
        menu_->addAction(item->action_);
    }
  }
  return menu_;
}

TMainMenu::TMainMenu(TComponent* owner, std::string name) : TComponent(owner, std::move(name)) {}

QMenuBar* TMainMenu::BuildMenuBar(QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  // Each call makes a new bar, but the item menus inside it are the cached ones.
  for (TMenuItem* item : items_) bar->addMenu(item->BuildMenu(bar));
  return bar;
}

TPopupMenu::TPopupMenu(TComponent* owner, std::string name) : TComponent(owner, std::move(name)) {}

QMenu* TPopupMenu::BuildMenu(QWidget* parent) {
  if (!menu_) {
    menu_ = new QMenu(parent);
    for (TMenuItem* item : items_) menu_->addAction(item->Action());
  }
  return menu_;
}

}  // namespace platform
