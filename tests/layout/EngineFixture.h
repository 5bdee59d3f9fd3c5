// The drawing engine's pages and helpers to read what was drawn: the engine alone, wired to the
// data folder and the reports as the main window wires it (EngineFixture), or in the whole program
// started (ProgramEngineFixture) for what the main window does with a drawing.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/Funkcjeunit.h"
#include "layout/Grafikarysowanieunit.h"

class EnginePages {
 protected:
  classGrafikaRysowanie* g = nullptr;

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

  // Parses an entry and draws its text on page 1 as a draw routine does.
  void DrawText(const std::string& line, const std::string& text) {
    g->vFunWczytajUstawieniaPola(line);
    g->vFunRysujTekst(g->rectPole, text, Page1());
  }
};

// The engine without any form: the data folder holds the factory calibration files and pictures, as
// the start-up leaves it; a report is logged and shown by the program's own functions.
class EngineFixture : public ::testing::Test, public EnginePages {
 protected:
  TestFolders folders;
  ScriptedUi ui;
  classFunkcje funkcje;
  classGrafikaRysowanie engine;

  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(folders.DataFolder());
    for (const char* folder : {"kalibracja", "grafika"})
      fs::copy(FactoryFile(folder), folders.DataFolder() + "/" + folder, fs::copy_options::recursive);
    FGlowna = nullptr;  // no main window here, nor one left by an earlier test
    engine.KatalogDanych = [this] { return funkcje.strFunSciezkaGlownegoKatalogu(); };
    engine.ZglosBlad = [this](const std::string& text, const std::string& caption, int flags) {
      funkcje.vFunZglosBlad(text, caption, flags);
    };
    engine.vFunUtworzMetapliki();
    g = &engine;
    g->vFunPrzygotujStrony();
  }
  std::string Data(const std::string& name) const { return folders.DataFolder() + "/" + name; }
};

// The whole program started, drawing with the main window's engine.
class ProgramEngineFixture : public AppFixture, public EnginePages {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
    g = FGlowna->GrafikaRysowanie;
    g->vFunPrzygotujStrony();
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
