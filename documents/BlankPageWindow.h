// The window design shared by the document forms and the school template: two tabs, each a
// scroll box holding a picture of a blank page with the form's boxes and labels laid over the
// places where their text stands on the paper, above a panel of buttons.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "documents/LayoutTable.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace blank_pages {

struct Pages {
  platform::TPanel* panel;
  platform::TPageControl* pageControl;  // nullptr for a window of one page
  std::array<platform::TTabSheet*, 2> tabs;
  std::array<platform::TScrollBox*, 2> boxes;  // the second nullptr for a window of one page
  std::array<platform::TImage*, 2> images;
};

struct PageSpec {
  const char* tabCaption;
  const char* imageName;
  std::string scanPath;  // JPEG of the blank page, decoded when first shown; a missing one leaves an empty page
};

// The bottom panel (41 high) and the page control with its two tabs and pictures. The window makes
// the widgets of its boxes and labels when it is first shown (TWinControl::MakeWidgetsLate).
Pages BuildPages(platform::TForm& form, const PageSpec& page1, const PageSpec& page2);

// A window of one page: the bottom panel of the given height and a scroll box named "ScrollBox1"
// filling the rest, holding the picture.
Pages BuildSinglePage(platform::TForm& form, int panelHeight, const PageSpec& page);

// How page units map onto the pictures' pixels.
struct Scale {
  double x, y;
};

// Creates the table's edit boxes, grade boxes, memos and labels in table order (the form's component
// order) over the pictures. `fillCombo` gives a grade box its items. Returns each page's boxes in
// their tab order.
std::array<std::vector<platform::TControl*>, 2> LayControls(
    platform::TForm& form, const layout_table::Table& table, const Pages& pages, Scale scale,
    const std::function<void(platform::TComboBox&)>& fillCombo = {});

// The same, each page at the scale of its picture as loaded (the table's scan size when a picture
// is missing): a blank page may be shared with documents whose own pictures are of another size.
std::array<std::vector<platform::TControl*>, 2> LayControlsOnPictures(
    platform::TForm& form, const layout_table::Table& table, const Pages& pages,
    const std::function<void(platform::TComboBox&)>& fillCombo = {});

}  // namespace blank_pages
