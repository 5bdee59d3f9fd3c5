/*
 * Builds a window's page layout and then lays a layout table's objects onto it as live controls.
 * BuildPages or BuildSinglePage comes first: Lay reads the scroll boxes and pictures they made and
 * skips any object whose page has no box. Each object's position in page units is scaled to
 * pixels, either by one scale the caller gives or per page from that page's picture size. The
 * editable controls are returned per page, sorted by tab order.
 */
#include "documents/BlankPageWindow.h"

#include <algorithm>

#include "platform/Jpeg.h"

using namespace platform;
using layout_table::Kind;

namespace blank_pages {

namespace {
constexpr int kPanelHeight = 41;

// A blank page is decoded when it is first shown: most windows are never opened in a session, and
// a page shared by several windows is decoded once for all of them. Until then the picture has the
// size its file's header gives; a file that cannot be read leaves an empty page.
void ShowBlankPage(TImage* image, const std::string& scanPath) {
  QSize size;
  if (!JpegSize(scanPath, size)) return;
  // The lambda captures the path by value because the decode runs later, after the caller's string
  // may be gone.
  image->SetPictureWhenShown(size, [scanPath] {
    TJPEGImage jpeg;
    return jpeg.LoadFromFile(scanPath) ? jpeg.Image() : QImage();
  });
}

QRect ToPicture(const layout_table::Object& o, Scale s) {
  const layout_table::Span across = layout_table::WindowSpan(o);
  // Adding 0.5 before truncating rounds non-negative coordinates to the nearest pixel. For
  // example, x1=100 and x2=101 at scale 1.5 give 150 and 152.
  const int x1 = int(across.x1 * s.x + 0.5), y1 = int(o.y1 * s.y + 0.5);
  const int x2 = int(across.x2 * s.x + 0.5), y2 = int(o.y2 * s.y + 0.5);
  // Width and height are raised to at least 4, so a zero-size or inverted object still gets a
  // usable control. In the example above, the width of 2 becomes 4.
  return QRect(x1, y1, std::max(4, x2 - x1), std::max(4, y2 - y1));
}

// A label at its printed size, at the scale of the picture.
TFont ScreenFont(const layout_table::Object& o, Scale s) {
  TFont f;
  f.Name = o.font && *o.font ? o.font : "Times New Roman";
  // Points are converted to pixels at 96 per 72, then scaled by the picture's vertical scale, with
  // a floor of 8. For example, size 12 at s.y=0.5 gives 16*0.5=8, stored as -8.
  f.Height = -std::max(8, int(o.size * 96.0 / 72.0 * s.y + 0.5));
  f.Bold = o.bold;
  f.Italic = o.italic;
  return f;
}
}  // namespace

Pages BuildPages(TForm& form, const PageSpec& page1, const PageSpec& page2) {
  // Hundreds of boxes and labels lie over the pages, and the window is seldom opened.
  form.MakeWidgetsLate();
  Pages p{};
  p.panel = new TPanel(&form, &form, "Panel1");
  p.panel->SetHeight(kPanelHeight);
  p.panel->SetAlign(TAlign::alBottom);
  p.pageControl = new TPageControl(&form, &form, "PageControl1");
  p.pageControl->SetAlign(TAlign::alClient);
  const PageSpec* specs[2] = {&page1, &page2};
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    p.tabs[i] = new TTabSheet(&form, p.pageControl, "TabSheet" + n, specs[i]->tabCaption);
  }
  for (int i = 0; i < 2; ++i) {
    p.boxes[i] = new TScrollBox(&form, p.tabs[i], "ScrollBox" + std::to_string(i + 1));
    p.boxes[i]->SetAlign(TAlign::alClient);
  }
  for (int i = 0; i < 2; ++i) {
    p.images[i] = new TImage(&form, p.boxes[i], specs[i]->imageName);
    ShowBlankPage(p.images[i], specs[i]->scanPath);
  }
  return p;
}

Pages BuildSinglePage(TForm& form, int panelHeight, const PageSpec& page) {
  form.MakeWidgetsLate();
  // Value-initialised, so pageControl, the tabs and the second box and image all stay nullptr in a
  // one-page window.
  Pages p{};
  p.panel = new TPanel(&form, &form, "Panel1");
  p.panel->SetHeight(panelHeight);
  p.panel->SetAlign(TAlign::alBottom);
  p.boxes[0] = new TScrollBox(&form, &form, "ScrollBox1");
  p.boxes[0]->SetAlign(TAlign::alClient);
  p.images[0] = new TImage(&form, p.boxes[0], page.imageName);
  ShowBlankPage(p.images[0], page.scanPath);
  return p;
}

namespace {

Scale PictureScale(const TImage* image, const layout_table::Table& table) {
  const QSize picture = image ? image->PictureSize() : QSize();
  // Falls back to the table's scan size when there is no image or its picture size is empty. Each
  // dimension is then divided by the page's size in page units.
  const int width = picture.isEmpty() ? table.scanWidth : picture.width();
  const int height = picture.isEmpty() ? table.scanHeight : picture.height();
  return {double(width) / layout_table::kPageWidth, double(height) / layout_table::kPageHeight};
}

std::array<std::vector<TControl*>, 2> Lay(TForm& form, const layout_table::Table& table, const Pages& pages,
                                          std::array<Scale, 2> scales,
                                          const std::function<void(TComboBox&)>& fillCombo) {
  std::array<std::vector<std::pair<int, TControl*>>, 2> ordered;
  for (int i = 0; i < table.count; ++i) {
    const layout_table::Object& o = table.objects[i];
    // Any page number other than 2 is placed on the first page.
    const int page = o.page == 2 ? 1 : 0;
    const Scale scale = scales[page];
    TScrollBox* box = pages.boxes[page];
    // A one-page window has no second box, so its page-2 objects are skipped here.
    if (!box) continue;
    TControl* control = nullptr;
    switch (o.kind) {
      case Kind::Edit: {
        auto* edit = new TEdit(&form, box, o.name);
        edit->SetMaxLength(o.limit);
        edit->SetText(o.text ? o.text : "");
        edit->SetReadOnly(o.flags & layout_table::kReadOnly);
        control = edit;
        break;
      }
      case Kind::Combo: {
        auto* combo = new TComboBox(&form, box, o.name);
        combo->SetMaxLength(o.limit);
        if (fillCombo) fillCombo(*combo);
        combo->SetText(o.text ? o.text : "");
        control = combo;
        break;
      }
      case Kind::Memo: {
        auto* memo = new TMemo(&form, box, o.name);
        if (o.text && *o.text) memo->Lines().Add(o.text);
        control = memo;
        break;
      }
      case Kind::Label:
      case Kind::ScreenLabel: {
        auto* label = new TLabel(&form, box, o.name, o.text ? o.text : "");
        label->SetTransparent(true);
        // Alignment 3 is mapped to 1; every other value is passed on as it is.
        label->SetAlignment(o.align == 3 ? 1 : o.align);
        label->SetFont(ScreenFont(o, scale));
        control = label;
        break;
      }
      default:
        break;  // printed or drawn into the picture only
    }
    if (!control) continue;
    const QRect r = ToPicture(o, scale);
    control->SetBounds(r.x(), r.y(), r.width(), r.height());
    if (o.flags & layout_table::kDisabled) control->SetEnabled(false);
    // Only edits, combos and memos with a non-negative tab order enter the list, so labels never
    // do.
    if (o.tabOrder >= 0 && (o.kind == Kind::Edit || o.kind == Kind::Combo || o.kind == Kind::Memo))
      ordered[page].emplace_back(o.tabOrder, control);
  }
  // Content sizes are updated once, after every control of the table is placed.
  for (TScrollBox* box : pages.boxes)
    if (box) box->UpdateContentSize();
  std::array<std::vector<TControl*>, 2> out;
  for (int page = 0; page < 2; ++page) {
    // The stable sort keeps table order among controls that share a tab order.
    std::stable_sort(ordered[page].begin(), ordered[page].end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : ordered[page]) out[page].push_back(entry.second);
  }
  return out;
}

}  // namespace

std::array<std::vector<TControl*>, 2> LayControls(TForm& form, const layout_table::Table& table, const Pages& pages,
                                                  Scale scale, const std::function<void(TComboBox&)>& fillCombo) {
  // Both pages use the caller's single scale, whatever their pictures' sizes.
  return Lay(form, table, pages, {scale, scale}, fillCombo);
}

std::array<std::vector<TControl*>, 2> LayControlsOnPictures(TForm& form, const layout_table::Table& table,
                                                            const Pages& pages,
                                                            const std::function<void(TComboBox&)>& fillCombo) {
  return Lay(form, table, pages, {PictureScale(pages.images[0], table), PictureScale(pages.images[1], table)},
             fillCombo);
}

}  // namespace blank_pages
