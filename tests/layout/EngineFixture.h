// The whole program with the drawing engine's pages begun, and helpers to read what was drawn.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "layout/Grafikarysowanieunit.h"

class EngineFixture : public AppFixture {
 protected:
  classGrafikaRysowanie* g = nullptr;

  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
    g = FGlowna->GrafikaRysowanie;
    g->vFunPrzygotujStrony();
  }

  platform::TCanvas* Page1() { return g->CanvasStrona1.get(); }
  platform::TCanvas* Page2() { return g->CanvasStrona2.get(); }

  // Ends the document and gives what page 1 (or 2) holds.
  const std::vector<platform::TDrawItem>& Items(int page = 1) {
    g->CanvasStrona1.reset();
    g->CanvasStrona2.reset();
    return page == 1 ? g->MetafileStrona1->Items() : g->MetafileStrona2->Items();
  }

  template <typename T>
  std::vector<T> ItemsOf(int page = 1) {
    std::vector<T> out;
    for (const auto& item : Items(page))
      if (const T* i = std::get_if<T>(&item)) out.push_back(*i);
    return out;
  }

  // Chooses the object to frame, with the highlight switch on.
  void Choose(const std::string& name) {
    g->bKalibracja = true;
    g->strPodswietlanyObiekt = name;
  }

  // The preview pictures at their real size, so that the scroll boxes can scroll.
  void ShowPreviewPictures() {
    for (platform::TImage* image : {FGlowna->Image1, FGlowna->Image2}) {
      QImage picture(1031, 1462, QImage::Format_RGB32);
      picture.fill(Qt::white);
      image->SetPicture(picture);
    }
  }
};

// The page as it would be with every row of texts (a dotted line) written copy by copy, one
// TextOut per dot, the way a dotted line was once drawn.
inline platform::TMetafile CopyByCopy(const platform::TMetafile& page) {
  struct Canvas : platform::TMetafileCanvas {
    using platform::TMetafileCanvas::Emit;
    using platform::TMetafileCanvas::TMetafileCanvas;
  };
  platform::TMetafile out;
  out.SetWidth(page.Width());
  out.SetHeight(page.Height());
  Canvas canvas(out);
  canvas.Brush.Style = platform::TBrushStyle::bsClear;
  for (const platform::TDrawItem& item : page.Items()) {
    const auto* row = std::get_if<platform::TTextRowItem>(&item);
    if (!row) {
      canvas.Emit(item);
      continue;
    }
    canvas.Font = row->Font;
    for (int i = 0; i < row->Count; ++i) canvas.TextOut(row->Rect.Left + i * row->Step, row->Rect.Top, row->Text);
  }
  canvas.Release();
  return out;
}

// A face at N points on the 96 dpi screen, measured by Qt directly.
inline QFontMetrics ScreenMetrics(const char* face, int points, bool bold = false) {
  QFont font(QString::fromUtf8(face));
  font.setPixelSize((points * 96 + 36) / 72);
  font.setBold(bold);
  return QFontMetrics(font);
}
