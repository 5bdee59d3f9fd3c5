// A list box: a list of texts of which the user selects one.
#pragma once

#include <memory>

#include "platform/StdCtrls.h"

class QListWidget;

namespace platform {

class TListBox : public TControl {
 public:
  TListBox(TComponent* owner, TWinControl* parent, std::string name);
  ~TListBox() override;
  TStrings& Items();
  // -1 when no item is selected.
  int ItemIndex() const;
  void SetItemIndex(int index);
  QListWidget* List() const;

 private:
  class ItemList;
  std::unique_ptr<ItemList> items_;
};

}  // namespace platform
