/*
 * Wraps a single-selection QListWidget as a list box: the widget itself holds the texts, and
 * ItemList forwards the TStrings calls of Items() to it, so adding or reading items goes straight
 * to what is shown.
 */
#include "platform/ListBox.h"

#include <QListWidget>

namespace platform {

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

class TListBox::ItemList : public TStrings {
 public:
  explicit ItemList(TListBox* box) : box_(box) {}
  void Clear() override { box_->List()->clear(); }
  void Add(const std::string& item) override { box_->List()->addItem(Q(item)); }
  int Count() const override { return box_->List()->count(); }
  // The index must lie within 0..Count()-1, as item() gives null outside that range.
  std::string Strings(int index) const override { return box_->List()->item(index)->text().toStdString(); }

 private:
  TListBox* box_;
};

TListBox::TListBox(TComponent* owner, TWinControl* parent, std::string name)
    : TControl(owner, parent, std::move(name)), items_(std::make_unique<ItemList>(this)) {
  auto* list = new QListWidget;
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  AttachWidget(list);
}

TListBox::~TListBox() = default;
QListWidget* TListBox::List() const { return static_cast<QListWidget*>(Widget()); }
TStrings& TListBox::Items() { return *items_; }

int TListBox::ItemIndex() const {
  const QList<QListWidgetItem*> selected = List()->selectedItems();
  return selected.isEmpty() ? -1 : List()->row(selected.first());
}

// An index outside the list, -1 included, clears both the selection and the current row, so
// ItemIndex then reports -1.
void TListBox::SetItemIndex(int index) {
  if (index < 0 || index >= List()->count()) {
    List()->clearSelection();
    List()->setCurrentRow(-1);
    return;
  }
  List()->setCurrentRow(index);
  List()->item(index)->setSelected(true);
}

}  // namespace platform
