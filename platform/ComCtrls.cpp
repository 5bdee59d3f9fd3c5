/*
 * Wraps Qt widgets in the tree view, page control, status bar and tool bar controls. The tree view
 * keeps its own nodes (pool memory, children's texts shared in one set) and makes widget items
 * lazily: a root's item is made when the root is added, and a child's item when its parent is
 * opened, selected or asked for through ItemOf. While updating_ is set, the code's own changes to
 * the widget do not move selected_. BeginUpdate and EndUpdate pair without nesting and hand
 * batched root items over at once. The flat tree order in order_ is appended to where possible and
 * otherwise rebuilt on demand.
 */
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
// The explicit length keeps zero bytes inside the string and spares a length scan.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

// ---- TTreeView

namespace {
// A widget item that knows its node.
class NodeItem : public QTreeWidgetItem {
 public:
  // Each item this code puts into a tree is a NodeItem made by NewItem, which the static_cast in
  // NodeOf relies on.
  explicit NodeItem(TTreeNode* node) : QTreeWidgetItem(UserType), node_(node) {}
  static TTreeNode* NodeOf(QTreeWidgetItem* item) { return item ? static_cast<NodeItem*>(item)->node_ : nullptr; }

 private:
  TTreeNode* node_;
};
}  // namespace

// const_cast because ItemOf may have to make the item first.
QTreeWidgetItem* TTreeNode::QtItem() const { return view_->ItemOf(const_cast<TTreeNode*>(this)); }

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
    // Clear, AddChild, Delete and the rest set updating_, so a current-item change they cause
    // (clear() leaves no current item) does not overwrite selected_; they set it themselves.
    if (updating_) return;
    selected_ = NodeItem::NodeOf(current);
  });
  // A node opened by the user shows its children: their items are made now.
  QObject::connect(tree, &QTreeWidget::itemExpanded, tree,
                   [this](QTreeWidgetItem* item) { MakeChildItems(NodeItem::NodeOf(item)); });
  // OnClick is a mouse click on the tree, never a keyboard move.
  QObject::connect(tree, &QTreeWidget::itemClicked, tree, [this](QTreeWidgetItem*, int) {
    if (OnClick) SafeCall([this] { OnClick(this); });
  });
  QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [this, tree](const QPoint& pos) {
    // A right-click on an item makes it current first, so selected_ already names that node when
    // OnPopup runs; a click on blank space keeps the old selection.
    if (QTreeWidgetItem* item = tree->itemAt(pos)) tree->setCurrentItem(item);
    if (popup_) {
      // The items' state follows the node the click has just selected.
      if (popup_->OnPopup) SafeCall([this] { popup_->OnPopup(popup_); });
      QMenu* menu = popup_->BuildMenu(tree);
      menu->exec(tree->viewport()->mapToGlobal(pos));
    }
  });
}

TTreeView::~TTreeView() {
  // Nodes live in pool_ and need their destructors run by FreeNode; pool_ releases the memory
  // itself afterwards.
  for (TTreeNode* root : roots_) FreeNode(root);
}

QTreeWidget* TTreeView::Tree() const { return static_cast<QTreeWidget*>(Widget()); }

void TTreeView::SetIndent(int indent) { Tree()->setIndentation(indent); }

void TTreeView::Clear() {
  // updating_ is saved and restored, so a Clear inside BeginUpdate/EndUpdate leaves the batch flag
  // on.
  const bool wasUpdating = updating_;
  updating_ = true;
  Tree()->clear();
  // Batched root items are not yet in the widget, so clear() cannot delete them.
  qDeleteAll(pending_);
  pending_.clear();
  updating_ = wasUpdating;
  for (TTreeNode* root : roots_) FreeNode(root);
  roots_.clear();
  // Emptied only after every node is gone, because children's text_ point into this set.
  childTexts_.clear();
  order_.clear();
  orderDirty_ = false;
  selected_ = nullptr;
}

void TTreeView::BeginUpdate() {
  updating_ = true;
  // EndUpdate clears both flags unconditionally, so nested pairs end at the first EndUpdate.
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

TTreeNode* TTreeView::NewNode(TTreeNode* parent, const std::string& text) {
  // Placement new in pool memory: FreeNode must run the destructor and deallocate with this same
  // size and alignment.
  auto* node = new (pool_.allocate(sizeof(TTreeNode), alignof(TTreeNode))) TTreeNode;
  // Set elements never move, so the pointer stays valid until Clear; two children named "A" share
  // one string.
  if (parent)
    node->text_ = &*childTexts_.insert(text).first;
  else
    node->ownText_ = text;
  node->parent_ = parent;
  node->view_ = this;
  return node;
}

void TTreeView::FreeNode(TTreeNode* node) {
  for (TTreeNode* child : node->children_) FreeNode(child);
  node->~TTreeNode();
  pool_.deallocate(node, sizeof(TTreeNode), alignof(TTreeNode));
}

QTreeWidgetItem* TTreeView::NewItem(TTreeNode* node) const {
  auto* item = new NodeItem(node);
  item->setText(0, Q(node->Text()));
  // Children whose items wait still show that the node can be opened.
  if (node->HasChildren()) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const std::string& text) {
  TTreeNode* node = NewNode(parent, text);
  const bool wasUpdating = updating_;
  updating_ = true;
  if (parent) {
    parent->children_.push_back(node);
    // Parent's children already have items: the new one gets its item at once. Parent has an item
    // but closed children: the first child only turns the indicator on, and opening it makes all
    // items.
    if (parent->item_ && parent->childItems_)
      parent->item_->addChild(node->item_ = NewItem(node));
    else if (parent->item_ && parent->children_.size() == 1)
      parent->item_->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  } else {
    roots_.push_back(node);
    node->item_ = NewItem(node);
    if (batching_)
      pending_.append(node->item_);
    else
      Tree()->addTopLevelItem(node->item_);
  }
  updating_ = wasUpdating;
  // The new node is the last in tree order when its parent is the last node or one of its
  // ancestors; otherwise the order is rebuilt when next asked for.
  bool last = parent == nullptr;
  if (!last && !orderDirty_ && !order_.empty())
    for (TTreeNode* n = order_.back(); n; n = n->parent_)
      if (n == parent) last = true;
  if (last && !orderDirty_)
    order_.push_back(node);
  else
    orderDirty_ = true;
  return node;
}

TTreeNode* TTreeView::InsertRoot(int index, const std::string& text) {
  TTreeNode* node = NewNode(nullptr, text);
  node->item_ = NewItem(node);
  const bool wasUpdating = updating_;
  updating_ = true;
  Tree()->insertTopLevelItem(index, node->item_);
  updating_ = wasUpdating;
  roots_.insert(roots_.begin() + index, node);
  // The new root may stand before others, so the order is rebuilt.
  orderDirty_ = true;
  return node;
}

QTreeWidgetItem* TTreeView::ItemOf(TTreeNode* node) {
  // A root gets its item on creation, so this climbs only as far as the nearest ancestor that has
  // one, making each level's items on the way down.
  if (!node->item_ && node->parent_) MakeChildItems(node->parent_);
  return node->item_;
}

void TTreeView::MakeChildItems(TTreeNode* node) {
  // childItems_ makes a second call, such as a re-opened node, do nothing.
  if (!node || node->childItems_) return;
  QTreeWidgetItem* parent = ItemOf(node);
  if (!parent) return;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(node->children_.size()));
  // All children get items together, so the widget's order matches children_.
  for (TTreeNode* child : node->children_) items.append(child->item_ = NewItem(child));
  node->childItems_ = true;
  const bool wasUpdating = updating_;
  updating_ = true;
  parent->addChildren(items);
  // Replaces the forced indicator, which would otherwise stay on a node whose children are later
  // all deleted.
  parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  updating_ = wasUpdating;
}

void TTreeView::Delete(TTreeNode* node) {
  std::vector<TTreeNode*> gone;
  // The whole subtree is collected before it is freed, to see whether it holds the selection.
  std::function<void(TTreeNode*)> walk = [&](TTreeNode* n) {
    gone.push_back(n);
    for (TTreeNode* c : n->children_) walk(c);
  };
  walk(node);
  const bool wasUpdating = updating_;
  updating_ = true;
  // item_ is null when the parent's children were never made; deleting a null pointer does
  // nothing.
  delete node->item_;  // takes its children's items and leaves the widget
  updating_ = wasUpdating;
  // The widget's current-item change was ignored under updating_, so selected_ is cleared here
  // explicitly.
  if (std::find(gone.begin(), gone.end(), selected_) != gone.end()) SetSelected(nullptr);
  auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), node));
  // A closed parent that showed a forced indicator loses it with its last child.
  if (node->parent_ && node->parent_->item_ && !node->parent_->childItems_ && siblings.empty())
    node->parent_->item_->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  FreeNode(node);
  orderDirty_ = true;
}

// Preorder: each node, then its children's subtrees, roots in order.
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
  // ItemOf makes the item of a never-opened node, with its siblings', so a deep node can be
  // selected. selected_ is set explicitly as well, for calls made under updating_.
  Tree()->setCurrentItem(node ? ItemOf(node) : nullptr);
  selected_ = node;
}

void TTreeView::ClickNode(TTreeNode* node) {
  SetSelected(node);
  if (OnClick) SafeCall([this] { OnClick(this); });
}

// ---- TPageControl, TTabSheet

TTabSheet::TTabSheet(TComponent* owner, TPageControl* pageControl, std::string name, const std::string& caption)
    : TWinControl(owner, pageControl, std::move(name)), pageControl_(pageControl), caption_(caption) {
  // An AlignWidget realigns the sheet's docked children on each resize; AttachWidget hands the
  // sheet to TPageControl::InsertControl, which adds the tab.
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
  // Only tab sheets become tabs; other children go into the client widget as in any container.
  auto* sheet = dynamic_cast<TTabSheet*>(control);
  if (!sheet) {
    TWinControl::InsertControl(control);
    return;
  }
  pages_.push_back(sheet);
  // The caption is read once here; nothing updates the tab text later.
  Tabs()->addTab(sheet->Widget(), Q(sheet->Caption()));
}

void TPageControl::UpdateTab(TTabSheet* sheet) {
  // Setting the visibility a tab already has lays the tabs out and paints them again, which every
  // preview would pay for.
  const int index = Tabs()->indexOf(sheet->Widget());
  // index is -1 for a sheet that is not a tab, which is then left alone.
  if (index >= 0 && Tabs()->isTabVisible(index) != sheet->TabVisible())
    Tabs()->setTabVisible(index, sheet->TabVisible());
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
  // Plain text, so a status text containing "<" is never read as markup.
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
  // Example: SetButtonSize(41, 39) gives 33 and 32, capped to 32 x 32; SetButtonSize(30, 30) gives
  // 22 x 23.
  bar->setIconSize(QSize(std::min(32, width - 8), std::min(32, height - 7)));
}

void TToolBar::AddSeparator(int width) {
  // A fixed-width blank widget, not a drawn separator line.
  auto* spacer = new QWidget;
  spacer->setFixedWidth(width);
  static_cast<QToolBar*>(Widget())->addWidget(spacer);
}

// The child's widget joins the tool bar's own layout instead of being parented to the client
// widget.
void TToolBar::InsertControl(TControl* control) { static_cast<QToolBar*>(Widget())->addWidget(control->Widget()); }

TToolButton::TToolButton(TComponent* owner, TWinControl* toolBar, std::string name, int imageIndex,
                         const std::string& hint)
    : TControl(owner, toolBar, std::move(name)), imageIndex_(imageIndex), hint_(hint) {
  auto* button = new QToolButton;
  button->setToolTip(Q(hint));
  button->setAutoRaise(true);
  // Without a TToolBar parent that has images, the button shows no icon, only its tooltip.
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

// QAbstractButton::click emits clicked, so OnClick fires here too; on a disabled button it does
// nothing.
void TToolButton::Click() { static_cast<QToolButton*>(Widget())->click(); }

}  // namespace platform
