/*
 * Checks how recorded pages become the pictures in the main window. vFunPokazPodglad plays both
 * pages into Image1 and Image2 at a fixed offset and scale over a background, then clears the page
 * canvases. Certificate drawing by FKlasa2 goes through the same pages. Each preview starts from
 * the background its file holds at that moment, so an unchanged file gives the same picture and a
 * missing one keeps the last. Some checks also save PNG files under the test root for viewing.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <QColor>
#include <QDir>
#include <QPainter>
#include <filesystem>

#include "EngineFixture.h"
#include "certificates/Klasa2Unit.h"
#include "platform/TextFile.h"

using namespace platform;

namespace {
// A solid fill with a clear pen, so the rectangle's pixels are only the given colour, with no
// outline.
void Fill(TCanvas* canvas, TRect rect, TColor colour) {
  canvas->Pen.Style = TPenStyle::psClear;
  canvas->Brush.Style = TBrushStyle::bsSolid;
  canvas->Brush.Color = colour;
  canvas->Rectangle(rect);
}
constexpr TColor kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;
}  // namespace

using PreviewTest = ProgramEngineFixture;

TEST_F(PreviewTest, PagesAreStretchedIntoTheirPlaceOverTheBackground) {
  QImage background(1100, 1500, QImage::Format_Indexed8);  // not a format a painter can draw on
  background.setColorCount(1);
  background.setColor(0, qRgb(200, 200, 200));
  background.fill(0);
  FGlowna->Image1->SetPicture(background);
  FGlowna->Image2->SetPicture(QImage());

  Fill(Page1(), {0, 0, 885, 1314}, clRed);
  Fill(Page1(), {800, 1000, 885, 1314}, kBlue);
  Fill(Page2(), {10, 10, 20, 20}, kGreen);
  g->vFunPokazPodglad(FGlowna->Image1, FGlowna->Image2);
  // After the preview, both page canvases are gone.
  EXPECT_FALSE(g->CanvasStrona1);
  EXPECT_FALSE(g->CanvasStrona2);

  const QImage& p1 = FGlowna->Image1->Picture();
  ASSERT_EQ(p1.size(), QSize(1100, 1500));
  // Alpha is forced on so colours compare alike whatever the image format holds.
  const auto at = [](const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; };
  // (74, 74)-(957, 1388): 883 x 1314 pixels for 885 x 1314 units.
  EXPECT_EQ(at(p1, 74, 74), clRed);
  EXPECT_EQ(at(p1, 73, 500), qRgb(200, 200, 200));
  EXPECT_EQ(at(p1, 500, 73), qRgb(200, 200, 200));
  EXPECT_EQ(at(p1, 956, 1387), kBlue);
  EXPECT_EQ(at(p1, 957, 1000), qRgb(200, 200, 200));
  EXPECT_EQ(at(p1, 500, 1388), qRgb(200, 200, 200));
  // Horizontal scale is 883/885, so the blue edge at unit 800 lands at pixel 74 + 800 * 883 / 885
  // = 74 + 798 = 872. Pixel 874 is blue and 870 red.
  EXPECT_EQ(at(p1, 74 + 800 * 883 / 885 + 2, 1076), kBlue);
  EXPECT_EQ(at(p1, 74 + 800 * 883 / 885 - 2, 1076), clRed);
  // Vertical scale is 1:1, so the blue edge at unit 1000 is pixel row 1074.
  EXPECT_EQ(at(p1, 74 + 850 * 883 / 885, 74 + 1000 + 2), kBlue);
  EXPECT_EQ(at(p1, 74 + 850 * 883 / 885, 74 + 1000 - 2), clRed);

  const QImage& p2 = FGlowna->Image2->Picture();
  ASSERT_EQ(p2.size(), QSize(1031, 1462)) << "a white page when there was no picture";
  // The green square at units 10 to 20 covers pixel 89 but not 79.
  EXPECT_EQ(at(p2, 74 + 15, 74 + 15), kGreen);
  EXPECT_EQ(at(p2, 74 + 5, 74 + 5), clWhite);
  EXPECT_EQ(at(p2, 1030, 1461), clWhite);
}

// The factory calibration of the class certificates drawn for printing, each field showing its
// own name; the pages are written to PNG files for a person to look at.
TEST_F(PreviewTest, FactoryCertificatePagesDrawEveryEntry) {
  g->bDrukowanie = true;
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(Program("kalibracja/kalibracja_wendolia_klasaI-V.set"), lines));
  size_t texts = 0, dots = 0;
  for (const std::string& line : lines) {
    g->vFunWczytajUstawieniaPola(line);
    const std::string& name = g->strNazwaObiektu;
    // Names with _STR2_ go to page 2; the emblem and stamp are always drawn on page 1.
    const bool page2 = name.find("_STR2_") != std::string::npos;
    TCanvas* canvas = page2 ? Page2() : Page1();
    if (line.find("GRAFIKA: ORZELEK") != std::string::npos) g->vFunRysujOrzelka(g->rectPole, Page1());
    if (line.find("GRAFIKA: PIECZATKA") != std::string::npos) g->vFunRysujPieczatke(g->rectPole, Page1());
    if (name.find("_DATA_") != std::string::npos) {
      // The name itself is passed as the text, so a drawn field is recognised below by _DATA_ in
      // its text.
      g->vFunRysujTekst(g->rectPole, name, canvas);
      ++texts;
    } else if (name.find("_LINIA_Z_KROPEK") != std::string::npos) {
      g->vFunRysujLinieZKropek(g->rectPole, canvas);
      ++dots;
    }
  }
  ASSERT_GT(texts, 20u);
  ASSERT_GT(dots, 0u);
  EXPECT_TRUE(ui.messages.empty());
  TBitmap background;
  ASSERT_TRUE(background.LoadFromFile(Data("grafika/sw_str1_prw.bmp")));
  FGlowna->Image1->SetPicture(background.Image());
  g->vFunPokazPodglad(FGlowna->Image1, FGlowna->Image2);
  EXPECT_TRUE(FGlowna->Image1->Picture().save(QString::fromStdString(folders.Root() + "/podglad1.png")));
  size_t drawnTexts = 0, pictures = 0;
  for (const auto* page : {g->MetafileStrona1.get(), g->MetafileStrona2.get()})
    for (const auto& item : page->Items()) {
      drawnTexts +=
          std::holds_alternative<TTextItem>(item) && std::get<TTextItem>(item).Text.find("_DATA_") != std::string::npos;
      pictures += std::holds_alternative<TPictureItem>(item);
    }
  EXPECT_EQ(drawnTexts, texts);
  EXPECT_EQ(pictures, 2u) << "the emblem and the stamp place";

  int n = 0;
  for (const auto* page : {g->MetafileStrona1.get(), g->MetafileStrona2.get()}) {
    // Each page is played at twice its 885 x 1314 units into a white image before saving.
    QImage image(885 * 2, 1314 * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->Play(painter, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    EXPECT_TRUE(image.save(QString::fromStdString(folders.Root() + "/strona" + std::to_string(++n) + ".png")));
  }
}

// A filled certificate previewed as a click on its node does it: each dotted line is one item, and
// the pictures hold the very pixels that one text per dot gave.
TEST_F(PreviewTest, DottedLinesAreOneItemEachAndShowAsSingleDotsDid) {
  for (int i = 0; i < FKlasa2->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(FKlasa2->Components(i));
    if (c && FKlasa2->StoredControl(c->Name())) c->SetText("Państwowa Szkoła Muzyczna");
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadAllLines(Data("kalibracja/kalibracja_wendolia_klasaI-V.set"), lines));
  const auto dottedLines = std::count_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.find("_LINIA_Z_KROPEK") != l.npos; });
  ASSERT_GT(dottedLines, 50);

  FKlasa2->vFunRysujSwiadectwo(false);
  ASSERT_TRUE(ui.messages.empty());
  long rows = 0, dots = 0;
  for (const auto* page : {g->MetafileStrona1.get(), g->MetafileStrona2.get()})
    for (const auto& item : page->Items()) {
      rows += std::holds_alternative<TTextRowItem>(item);
      // A row item stands in place of one "." text per dot, so rows match the calibration's dotted
      // lines and no single dot is drawn.
      dots += std::holds_alternative<TTextItem>(item) && std::get<TTextItem>(item).Text == ".";
    }
  EXPECT_EQ(rows, dottedLines);
  EXPECT_EQ(dots, 0);
  const QImage page1 = FGlowna->Image1->Picture(), page2 = FGlowna->Image2->Picture();

  *g->MetafileStrona1 = CopyByCopy(*g->MetafileStrona1);
  *g->MetafileStrona2 = CopyByCopy(*g->MetafileStrona2);
  // The pages now hold CopyByCopy's copies, and showing them again must give exactly the pixels of
  // the first preview.
  FGlowna->vFunPokazDokument(FKlasa2->Type(), true);
  EXPECT_TRUE(FGlowna->Image1->Picture() == page1);
  EXPECT_TRUE(FGlowna->Image2->Picture() == page2);
}

// Every preview starts from its background as the file holds it: the same drawing twice gives the
// same picture, a changed file shows at the next click, and a missing one leaves the picture as it
// was, the new drawing over it.
TEST_F(PreviewTest, EachPreviewIsDrawnOverTheBackgroundItsFileHoldsNow) {
  auto* name = dynamic_cast<TControl*>(FKlasa2->FindComponent("ZMIENNA_ImieNazwisko_STR1_DATA_EDIT"));
  ASSERT_NE(name, nullptr);
  name->SetText("Anna Nowak");
  FKlasa2->vFunRysujSwiadectwo(false);
  const QImage first = FGlowna->Image1->Picture();
  // Drawing again gives an identical picture, so the background is not the previous preview.
  FKlasa2->vFunRysujSwiadectwo(false);
  EXPECT_TRUE(FGlowna->Image1->Picture() == first) << "not drawn over the last preview";

  struct stat factory {};
  ASSERT_EQ(::stat(Data("grafika/sw_str1_prw.bmp").c_str(), &factory), 0);
  QImage blue(1031, 1462, QImage::Format_RGB32);
  blue.fill(qRgb(180, 200, 255));
  ASSERT_TRUE(blue.save(QString::fromStdString(Data("grafika/sw_str1_prw.bmp")), "BMP"));
  // The same size: only the file's time tells the change.
  struct stat st {};
  ASSERT_EQ(::stat(Data("grafika/sw_str1_prw.bmp").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, factory.st_size);
  // The time moves on one second so the change shows even on a coarse clock.
  st.st_mtim.tv_sec += 1;
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, Data("grafika/sw_str1_prw.bmp").c_str(), times, 0), 0);
  FKlasa2->vFunRysujSwiadectwo(false);
  EXPECT_EQ(FGlowna->Image1->Picture().pixel(5, 5) | 0xFF000000u, qRgb(180, 200, 255));
  const QImage bluePreview = FGlowna->Image1->Picture();

  // With the file gone, the preview keeps the blue picture as background, draws the new name over
  // it and gives no message.
  std::filesystem::remove(Data("grafika/sw_str1_prw.bmp"));
  name->SetText("Ewa Kowalska");
  FKlasa2->vFunRysujSwiadectwo(false);
  EXPECT_TRUE(ui.messages.empty());
  const QImage& kept = FGlowna->Image1->Picture();
  ASSERT_EQ(kept.size(), bluePreview.size());
  EXPECT_EQ(kept.pixel(5, 5), bluePreview.pixel(5, 5));
  EXPECT_NE(kept, bluePreview) << "the new drawing over the old picture";
}
