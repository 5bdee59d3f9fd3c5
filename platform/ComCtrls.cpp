#include "platform/ComCtrls.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "platform/ExtCtrls.h"
#include "platform/Menus.h"

namespace platform {

QWidget* NewAlignWidget(TWinControl* owner);  // Controls.cpp

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

// ---- TTreeView

TTreeView::TTreeView(TComponent* owner, TWinControl* parent, std::string name)
    : TControl(owner, parent, std::move(name)) {
  auto* tree = new QTreeWidget;
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  AttachWidget(tree);
  // The selection follows the widget's current item, whether moved by mouse or keyboard.
  QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
    if (updating_) return;
    selected_ = current ? reinterpret_cast<TTreeNode*>(current->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
  });
  // OnClick is a mouse click on the tree, never a keyboard move.
  QObject::connect(tree, &QTreeWidget::itemClicked, tree, [this](QTreeWidgetItem*, int) {
    if (OnClick) SafeCall([this] { OnClick(this); });
  });
  QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [this, tree](const QPoint& pos) {
    if (QTreeWidgetItem* item = tree->itemAt(pos)) tree->setCurrentItem(item);
    if (popup_) {
      // The items' state follows the node the click has just selected.
      if (popup_->OnPopup) SafeCall([this] { popup_->OnPopup(popup_); });
      QMenu* menu = popup_->BuildMenu(tree);
      menu->exec(tree->viewport()->mapToGlobal(pos));
    }
  });
}

TTreeView::~TTreeView() = default;

QTreeWidget* TTreeView::Tree() const { return static_cast<QTreeWidget*>(Widget()); }

void TTreeView::SetIndent(int indent) { Tree()->setIndentation(indent); }

void TTreeView::Clear() {
  const bool wasUpdating = updating_;
  updating_ = true;
  Tree()->clear();
  qDeleteAll(pending_);
  pending_.clear();
  updating_ = wasUpdating;
  nodes_.clear();
  roots_.clear();
  order_.clear();
  selected_ = nullptr;
}

void TTreeView::BeginUpdate() {
  updating_ = true;
  batching_ = true;
  Tree()->setUpdatesEnabled(false);
}

void TTreeView::EndUpdate() {
  // Root items made while batching are handed to the widget in one step.
  if (!pending_.isEmpty()) Tree()->addTopLevelItems(pending_);
  pending_.clear();
  batching_ = false;
  updating_ = false;
  Tree()->setUpdatesEnabled(true);
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const std::string& text) {
  auto node = std::make_unique<TTreeNode>();
  node->text_ = text;
  node->parent_ = parent;
  updating_ = true;
  if (parent) {
    node->item_ = new QTreeWidgetItem(parent->item_, QStringList{Q(text)});
    parent->children_.push_back(node.get());
  } else if (batching_) {
    node->item_ = new QTreeWidgetItem(QStringList{Q(text)});
    pending_.append(node->item_);
    roots_.push_back(node.get());
  } else {
    node->item_ = new QTreeWidgetItem(Tree(), QStringList{Q(text)});
    roots_.push_back(node.get());
  }
  updating_ = batching_;
  TTreeNode* raw = node.get();
  raw->item_->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(raw)));
  nodes_.push_back(std::move(node));
  // The new node is the last in tree order when its parent is the last node or one of its
  // ancestors; otherwise the order is rebuilt when next asked for.
  bool last = parent == nullptr;
  if (!last && !orderDirty_ && !order_.empty())
    for (TTreeNode* n = order_.back(); n; n = n->parent_)
      if (n == parent) last = true;
  if (last && !orderDirty_)
    order_.push_back(raw);
  else
    orderDirty_ = true;
  return raw;
}

TTreeNode* TTreeView::InsertRoot(int index, const std::string& text) {
  auto node = std::make_unique<TTreeNode>();
  node->text_ = text;
  node->item_ = new QTreeWidgetItem(QStringList{Q(text)});
  TTreeNode* raw = node.get();
  raw->item_->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(raw)));
  const bool wasUpdating = updating_;
  updating_ = true;
  Tree()->insertTopLevelItem(index, raw->item_);
  updating_ = wasUpdating;
  roots_.insert(roots_.begin() + index, raw);
  nodes_.push_back(std::move(node));
  orderDirty_ = true;
  return raw;
}

void TTreeView::Delete(TTreeNode* node) {
  std::vector<TTreeNode*> gone;
  std::function<void(TTreeNode*)> walk = [&](TTreeNode* n) {
    gone.push_back(n);
    for (TTreeNode* c : n->children_) walk(c);
  };
  walk(node);
  const bool wasUpdating = updating_;
  updating_ = true;
  delete node->item_;  // takes its children's items and leaves the widget
  updating_ = wasUpdating;
  if (std::find(gone.begin(), gone.end(), selected_) != gone.end()) SetSelected(nullptr);
  auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), node));
  std::sort(gone.begin(), gone.end());
  std::erase_if(nodes_, [&](const std::unique_ptr<TTreeNode>& n) {
    return std::binary_search(gone.begin(), gone.end(), n.get());
  });
  orderDirty_ = true;
}

void TTreeView::RebuildOrder() const {
  order_.clear();
  std::function<void(TTreeNode*)> walk = [&](TTreeNode* n) {
    order_.push_back(n);
    for (TTreeNode* c : n->children_) walk(c);
  };
  for (TTreeNode* r : roots_) walk(r);
  orderDirty_ = false;
}

void TTreeView::SetSelected(TTreeNode* node) {
  Tree()->setCurrentItem(node ? node->item_ : nullptr);
  selected_ = node;
}

void TTreeView::ClickNode(TTreeNode* node) {
  SetSelected(node);
  if (OnClick) SafeCall([this] { OnClick(this); });
}

// ---- TPageControl, TTabSheet

TTabSheet::TTabSheet(TComponent* owner, TPageControl* pageControl, std::string name, const std::string& caption)
    : TWinControl(owner, pageControl, std::move(name)), pageControl_(pageControl), caption_(caption) {
  AttachWidget(NewAlignWidget(this));
}

void TTabSheet::SetTabVisible(bool visible) {
  tabVisible_ = visible;
  pageControl_->UpdateTab(this);
}

TPageControl::TPageControl(TComponent* owner, TWinControl* parent, std::string name)
    : TWinControl(owner, parent, std::move(name)) {
  AttachWidget(new QTabWidget);
}

QTabWidget* TPageControl::Tabs() const { return static_cast<QTabWidget*>(Widget()); }

void TPageControl::InsertControl(TControl* control) {
  auto* sheet = dynamic_cast<TTabSheet*>(control);
  if (!sheet) {
    TWinControl::InsertControl(control);
    return;
  }
  pages_.push_back(sheet);
  Tabs()->addTab(sheet->Widget(), Q(sheet->Caption()));
}

void TPageControl::UpdateTab(TTabSheet* sheet) {
  const int index = Tabs()->indexOf(sheet->Widget());
  if (index >= 0) Tabs()->setTabVisible(index, sheet->TabVisible());
}

int TPageControl::ActivePageIndex() const { return Tabs()->currentIndex(); }
void TPageControl::SetActivePageIndex(int index) { Tabs()->setCurrentIndex(index); }

// ---- TStatusBar

TStatusBar::TStatusBar(TComponent* owner, TWinControl* parent, std::string name)
    : TControl(owner, parent, std::move(name)) {
  auto* frame = new QWidget;
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(4, 1, 4, 1);
  label_ = new QLabel;
  label_->setTextFormat(Qt::PlainText);
  label_->setFrameShape(QFrame::Panel);
  label_->setFrameShadow(QFrame::Sunken);
  layout->addWidget(label_);
  AttachWidget(frame);
}

void TStatusBar::SetSimpleText(const std::string& text) {
  text_ = text;
  label_->setText(Q(text));
}

// ---- TToolBar, TToolButton

TToolBar::TToolBar(TComponent* owner, TWinControl* parent, std::string name)
    : TWinControl(owner, parent, std::move(name)) {
  auto* bar = new QToolBar;
  bar->setMovable(false);
  bar->setFloatable(false);
  AttachWidget(bar);
}

void TToolBar::SetButtonSize(int width, int height) {
  auto* bar = static_cast<QToolBar*>(Widget());
  bar->setIconSize(QSize(std::min(32, width - 8), std::min(32, height - 7)));
}

void TToolBar::AddSeparator(int width) {
  auto* spacer = new QWidget;
  spacer->setFixedWidth(width);
  static_cast<QToolBar*>(Widget())->addWidget(spacer);
}

void TToolBar::InsertControl(TControl* control) { static_cast<QToolBar*>(Widget())->addWidget(control->Widget()); }

TToolButton::TToolButton(TComponent* owner, TWinControl* toolBar, std::string name, int imageIndex,
                         const std::string& hint)
    : TControl(owner, toolBar, std::move(name)), imageIndex_(imageIndex), hint_(hint) {
  auto* button = new QToolButton;
  button->setToolTip(Q(hint));
  button->setAutoRaise(true);
  if (auto* bar = dynamic_cast<TToolBar*>(toolBar); bar && bar->Images()) {
    button->setIcon(bar->Images()->Icon(imageIndex));
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(41, 39);
  }
  AttachWidget(button);
  QObject::connect(button, &QToolButton::clicked, button, [this] {
    if (OnClick) SafeCall([this] { OnClick(this); });
  });
}

void TToolButton::Click() { static_cast<QToolButton*>(Widget())->click(); }

}  // namespace platform
