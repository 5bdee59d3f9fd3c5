// Tree view, page control, status bar, tool bar.
#pragma once

#include <QList>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <vector>

#include "platform/Controls.h"

class QTreeWidget;
class QTreeWidgetItem;
class QTabWidget;
class QToolBar;
class QStatusBar;
class QLabel;

namespace platform {

class TPopupMenu;
class TImageList;

class TTreeView;

class TTreeNode {
 public:
  TTreeNode() = default;
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;
  const std::string& Text() const { return *text_; }
  TTreeNode* Parent() const { return parent_; }
  bool HasChildren() const { return !children_.empty(); }
  int Count() const { return static_cast<int>(children_.size()); }
  TTreeNode* Item(int i) const { return children_.at(static_cast<size_t>(i)); }
  // The node's item in the widget. A child's item is made when it is first needed (its parent
  // opened, the node selected or asked for), so that a tree of many closed nodes is filled fast.
  QTreeWidgetItem* QtItem() const;

 private:
  friend class TTreeView;
  std::string ownText_;
  const std::string* text_ = &ownText_;  // its own, or one text shared by many children
  TTreeNode* parent_ = nullptr;
  TTreeView* view_ = nullptr;
  std::vector<TTreeNode*> children_;
  QTreeWidgetItem* item_ = nullptr;
  bool childItems_ = false;  // the children's items are made
};

class TTreeView : public TControl {
 public:
  TTreeView(TComponent* owner, TWinControl* parent, std::string name);
  ~TTreeView() override;

  void Clear();
  // Adds a root node at the end (parent null) or a child at the end of parent's children.
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
  // Adds a root node at `index` among the roots (0 to RootCount()); its children follow with AddChild.
  TTreeNode* InsertRoot(int index, const std::string& text);
  // Removes a node and its children; when one of them was selected, nothing is selected after.
  void Delete(TTreeNode* node);
  // Nodes in tree order: each node followed by its children.
  int Count() const {
    if (orderDirty_) RebuildOrder();
    return static_cast<int>(order_.size());
  }
  TTreeNode* Item(int index) const {
    if (orderDirty_) RebuildOrder();
    return order_.at(static_cast<size_t>(index));
  }
  // Root nodes in order.
  int RootCount() const { return static_cast<int>(roots_.size()); }
  TTreeNode* Root(int index) const { return roots_.at(static_cast<size_t>(index)); }
  TTreeNode* Selected() const { return selected_; }
  // Selects a node as the keyboard would: OnClick does not fire.
  void SetSelected(TTreeNode* node);
  void SetPopupMenu(TPopupMenu* menu) { popup_ = menu; }
  void SetIndent(int indent);
  QTreeWidget* Tree() const;
  // Clicks a node with the mouse: selects it, then fires OnClick.
  void ClickNode(TTreeNode* node);
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TTreeNode;
  TTreeNode* NewNode(TTreeNode* parent, const std::string& text);
  // Frees a node and its children.
  void FreeNode(TTreeNode* node);
  QTreeWidgetItem* NewItem(TTreeNode* node) const;
  // The node's item, made with its siblings' when it has none yet.
  QTreeWidgetItem* ItemOf(TTreeNode* node);
  // Makes the items of the node's children, all at once and in order.
  void MakeChildItems(TTreeNode* node);
  void RebuildOrder() const;
  // Nodes come from a pool, and children share their texts, so that a large tree is made and
  // emptied without a heap allocation per node.
  std::pmr::unsynchronized_pool_resource pool_;
  std::set<std::string, std::less<>> childTexts_;
  std::vector<TTreeNode*> roots_;
  mutable std::vector<TTreeNode*> order_;
  mutable bool orderDirty_ = false;
  TTreeNode* selected_ = nullptr;
  TPopupMenu* popup_ = nullptr;
  bool updating_ = false;
  bool batching_ = false;
  QList<QTreeWidgetItem*> pending_;
};

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  TTabSheet(TComponent* owner, TPageControl* pageControl, std::string name, const std::string& caption);
  void SetTabVisible(bool visible);
  bool TabVisible() const { return tabVisible_; }
  std::string Caption() const { return caption_; }

 private:
  TPageControl* pageControl_;
  std::string caption_;
  bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
 public:
  TPageControl(TComponent* owner, TWinControl* parent, std::string name);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int i) const { return pages_.at(static_cast<size_t>(i)); }
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  QTabWidget* Tabs() const;

 protected:
  void InsertControl(TControl* control) override;

 private:
  friend class TTabSheet;
  void UpdateTab(TTabSheet* sheet);
  std::vector<TTabSheet*> pages_;
};

class TStatusBar : public TControl {
 public:
  TStatusBar(TComponent* owner, TWinControl* parent, std::string name);
  std::string SimpleText() const { return text_; }
  void SetSimpleText(const std::string& text);
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { SetSimpleText(text); }

 private:
  std::string text_;
  QLabel* label_;
};

class TToolButton : public TControl {
 public:
  TToolButton(TComponent* owner, TWinControl* toolBar, std::string name, int imageIndex, const std::string& hint);
  int ImageIndex() const { return imageIndex_; }
  std::string HintText() const { return hint_; }
  void Click();

 private:
  int imageIndex_;
  std::string hint_;
};

class TToolBar : public TWinControl {
 public:
  TToolBar(TComponent* owner, TWinControl* parent, std::string name);
  void SetImages(TImageList* images) { images_ = images; }
  TImageList* Images() const { return images_; }
  void SetButtonSize(int width, int height);
  void AddSeparator(int width);

 protected:
  void InsertControl(TControl* control) override;

 private:
  TImageList* images_ = nullptr;
};

}  // namespace platform
