/*
 * Implements the drawing engine. It owns two page metafiles and their canvases, plus one field
 * record (name, rectangle, font and style flags) that vFunWczytajUstawieniaPola fills from a
 * calibration line. Every draw call draws onto a canvas with that record. vFunPrzygotujStrony must
 * come first to make the canvases, and vFunPokazPodglad releases them and plays the pages over
 * preview pictures. bFunZapiszUstawieniaPola writes the record back into a calibration file.
 * Errors go through the ZglosBlad callback. In calibration mode, the highlighted object gets a red
 * frame and sets where the view scrolls.
 */
#include "layout/Grafikarysowanieunit.h"

#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>

#include "layout/CalibrationEntry.h"
#include "layout/PrintRules.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

using namespace platform;

namespace {

constexpr int kSzerokoscStrony = print_rules::kPageWidth, kWysokoscStrony = print_rules::kPageHeight;
// Where a page lands in a preview picture, and the picture used when none is loaded.
constexpr TRect kPodglad{74, 74, 957, 1388};
constexpr int kSzerokoscPodgladu = 1031, kWysokoscPodgladu = 1462;
// A dot this far off the page cannot show; absurd coordinates must not flood the page with dots.
constexpr int kMarginesKropek = 64;
// Longer lines lie outside the calibration format; the write-back keeps them as they are.
constexpr size_t kMaksDlugoscLinii = 499;

// Clamps 64-bit coordinate arithmetic back into int, so extreme calibration values saturate
// instead of wrapping.
int Obetnij32(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

size_t DlugoscWZnakach(const std::string& utf8) {
  // Counts UTF-8 characters by counting every byte that is not a continuation byte, so a two-byte
  // character counts once.
  return static_cast<size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void classGrafikaRysowanie::vFunUtworzMetapliki() {
  MetafileStrona1 = std::make_unique<TMetafile>();
  MetafileStrona2 = std::make_unique<TMetafile>();
}

void classGrafikaRysowanie::vFunPrzygotujStrony() {
  // The metafiles are made on the first call and reused after that.
  if (!MetafileStrona1 || !MetafileStrona2) vFunUtworzMetapliki();
  // Clears the recorded page and scroll positions, so each drawing starts with none.
  widok = Widok{};
  const auto przygotuj = [](TMetafile& metafile, std::unique_ptr<TMetafileCanvas>& canvas) {
    metafile.SetWidth(kSzerokoscStrony);
    metafile.SetHeight(kWysokoscStrony);
    canvas.reset();
    canvas = std::make_unique<TMetafileCanvas>(metafile);
    // A clear brush leaves text backgrounds and rectangle interiors unpainted, so frames draw as
    // outlines.
    canvas->Brush.Style = TBrushStyle::bsClear;
  };
  przygotuj(*MetafileStrona1, CanvasStrona1);
  przygotuj(*MetafileStrona2, CanvasStrona2);
}

void classGrafikaRysowanie::vFunWczytajUstawieniaPola(std::string strLinia) {
  // Parsing starts from the current record, so fields missing in the line keep the previous
  // entry's values. For example, "<A>10" has no comma: the rectangle and font stay, and strike-out
  // becomes 10, so it is on.
  calibration_entry::Values wartosci = WartosciPola();
  // A line without ">" leaves the whole record, name included, unchanged.
  if (!calibration_entry::Parse(strLinia, strNazwaObiektu, wartosci)) return;
  rectPole = {wartosci.x1, wartosci.y1, wartosci.x2, wartosci.y2};
  strNazwaCzcionki = wartosci.font;
  iRozmiarCzcionki = wartosci.size;
  iWyrownanie = wartosci.align;
  iPogrubienie = wartosci.bold;
  iKursywa = wartosci.italic;
  iPodkreslenie = wartosci.underline;
  iPrzekreslenie = wartosci.strikeout;
}

calibration_entry::Values classGrafikaRysowanie::WartosciPola() const {
  return {rectPole.Left, rectPole.Top, rectPole.Right, rectPole.Bottom, strNazwaCzcionki, iRozmiarCzcionki,
          iWyrownanie,   iPogrubienie, iKursywa,       iPodkreslenie,   iPrzekreslenie};
}

bool classGrafikaRysowanie::bFunZapiszUstawieniaPola(std::string strSciezka) {
  // The whole line from the record, the name as held (the caller has put it in brackets): a group
  // marker the old line had is not kept, so an object stored on its own leaves its group.
  const std::string nowa = calibration_entry::Line(strNazwaObiektu, WartosciPola());

  // The file is written anew and takes the old one's place only when complete, so that a failure
  // at any step leaves it whole.
  TextReader odczyt;
  if (!odczyt.Open(strSciezka)) {
    vFunZglos("Błąd podczas próby otwarcia pliku do odczytu\n" + strSciezka + "\nKod błędu :" + KodBledu(), "Błąd", 16);
    return false;
  }
  // The new content is made in the data folder's temp.tmp (a private folder) and renamed over the file.
  TextWriter zapis;
  // Staging in the data folder's temp.tmp means an empty data folder puts the staging file at
  // "/temp.tmp".
  if (!zapis.Open(strSciezka, TextWriter::Mode::Rewrite, {.staging = strFunKatalogDanych() + "/temp.tmp"})) {
    vFunZglos("Błąd podczas próby otwarcia pliku do zapisu\n" + zapis.TemporaryPath() + "\nKod błędu :" + KodBledu(),
              "Błąd", 16);
    return false;
  }
  std::string linia;
  while (odczyt.ReadLine(linia)) {
    // Empty lines are dropped from the rewritten file.
    if (linia.empty()) continue;
    // An empty name replaces nothing, and lines longer than 499 characters are copied unchanged.
    const bool zastap = !strNazwaObiektu.empty() && DlugoscWZnakach(linia) <= kMaksDlugoscLinii &&
                        linia.find(strNazwaObiektu) != std::string::npos;
    zapis.WriteLine(zastap ? nowa : linia);
  }
  odczyt.Close();
  // Close completes the rewrite; FailedStep tells a failed replacement of the target apart from a
  // failed write of the staging file.
  if (!zapis.Close()) {
    vFunZglos(zapis.FailedStep() == RewriteStep::Replace
                  ? "Błąd podczas próby zastąpienia pliku\nCel: " + strSciezka + "\nŹródło: " + zapis.TemporaryPath() +
                        "\nKod błędu: " + KodBledu()
                  : "Błąd zapisu pliku\n" + zapis.TemporaryPath() + "\nKod błędu :" + KodBledu(),
              "Błąd", 16);
    return false;
  }
  return true;
}

std::string classGrafikaRysowanie::strFunWartoscZaZnacznikiem(std::string strLinia) {
  const size_t znacznik = strLinia.find('>');
  // Gives the text after the first ">", or the whole line when there is none.
  return znacznik == std::string::npos ? strLinia : strLinia.substr(znacznik + 1);
}

void classGrafikaRysowanie::vFunPokazPodglad(TImage* Obraz1, TImage* Obraz2) {
  // The canvases are released before playing, so drawing again needs vFunPrzygotujStrony first.
  CanvasStrona1.reset();
  CanvasStrona2.reset();
  const auto pokaz = [](const std::unique_ptr<TMetafile>& metafile, TImage* image) {
    if (!metafile || !image) return;
    QImage tlo = image->Picture();
    if (tlo.isNull()) {
      tlo = QImage(kSzerokoscPodgladu, kWysokoscPodgladu, QImage::Format_RGB32);
      tlo.fill(Qt::white);
    } else {
      MakePaintable(tlo);
    }
    const QRectF cel(kPodglad.Left, kPodglad.Top, kPodglad.Width(), kPodglad.Height());
    if (!metafile->PlaysInBands()) {
      {
        QPainter painter(&tlo);
        metafile->Play(painter, cel);
      }
      image->SetPicture(tlo);
      return;
    }
    // The page is laid over the picture as its rows come into view; it keeps the page as drawn now,
    // whatever is drawn into the metafile later.
    image->SetPictureOver(tlo, [strona = std::make_shared<const TMetafile>(*metafile), cel](
                                   QPainter& painter, TDeviceRows wiersze) { strona->Play(painter, cel, wiersze); });
  };
  pokaz(MetafileStrona1, Obraz1);
  pokaz(MetafileStrona2, Obraz2);
}

// ---- field drawing

bool classGrafikaRysowanie::bFunPodswietlony() const { return bKalibracja && strNazwaObiektu == strPodswietlanyObiekt; }

void classGrafikaRysowanie::vFunPokazObiekt(int iStrona, int iPrzewiniecie1, int iPrzewiniecie2) {
  widok.iStrona = iStrona;
  // A negative scroll leaves that position as it was; the stamp and emblem pass -1 for the second.
  if (iPrzewiniecie1 >= 0) widok.iPrzewiniecie1 = iPrzewiniecie1;
  if (iPrzewiniecie2 >= 0) widok.iPrzewiniecie2 = iPrzewiniecie2;
}

void classGrafikaRysowanie::vFunZglos(const std::string& strTekst, const std::string& strTytul, int iFlagi) const {
  if (ZglosBlad) ZglosBlad(strTekst, strTytul, iFlagi);
}

std::string classGrafikaRysowanie::strFunKatalogDanych() const {
  return KatalogDanych ? KatalogDanych() : std::string();
}

void classGrafikaRysowanie::vFunRamka(TCanvas* Canvas, const TRect& rect) const {
  Canvas->Pen.Color = clRed;
  Canvas->Rectangle(rect);
  Canvas->Pen.Color = clBlack;
}

void classGrafikaRysowanie::vFunUstawStylCzcionki(TCanvas* Canvas) {
  if (!Canvas) return;
  TFontStyles styl = 0;
  if (iPogrubienie != 0) styl |= fsBold;
  if (iKursywa != 0) styl |= fsItalic;
  if (iPodkreslenie != 0) styl |= fsUnderline;
  if (iPrzekreslenie != 0) styl |= fsStrikeOut;
  Canvas->Font.Style = styl;
}

void classGrafikaRysowanie::vFunRysujTekst(TRect rect, std::string strTekst, TCanvas* Canvas) {
  if (!Canvas) return;
  if (!strTekst.empty()) {
    vFunUstawStylCzcionki(Canvas);
    Canvas->Font.Size = iRozmiarCzcionki;
    Canvas->Font.Name = strNazwaCzcionki;
    const int wysokosc = Canvas->TextMetrics().tmHeight;
    // Only y2 places a text: its top is worked out from the font.
    rect.Top = Obetnij32(print_rules::TextTop<int64_t>(rect.Bottom, wysokosc, iRozmiarCzcionki));
    rectPole.Top = rect.Top;
    switch (iWyrownanie) {
      case 0:
        Canvas->DrawText(rect, strTekst, DT_LEFT);
        break;
      case 2:
        Canvas->DrawText(rect, strTekst, DT_RIGHT);
        break;
      case 3:
        vFunRysujTekstWyjustowany(Canvas, rect.Left, rect.Top, rect.Right, rect.Bottom, strTekst);
        break;
      // Alignment 1 and any unknown value are centred.
      default:
        Canvas->DrawText(rect, strTekst, DT_CENTER);
        break;
    }
  } else if (bWykreskujPuste) {
    // An empty text with crossing out on draws a solid line kCrossOutRaise units above y2, across
    // the field.
    Canvas->Pen.Style = TPenStyle::psSolid;
    Canvas->MoveTo(rect.Left, Obetnij32(int64_t{rect.Bottom} - print_rules::kCrossOutRaise));
    Canvas->LineTo(rect.Right, Obetnij32(int64_t{rect.Bottom} - print_rules::kCrossOutRaise));
  }
  if (!bFunPodswietlony()) return;
  const TRect& r = rectPole;
  int pozycja;
  // A field up to 100 units tall is framed whole and scrolled to two thirds of y2. A taller one
  // gets only its bottom 20 units framed and scrolls to half of y2. For example, Top 873 and
  // Bottom 900 give height 27, so the whole field is framed at position 600.
  if (int64_t{r.Bottom} - r.Top <= 100) {
    vFunRamka(Canvas, r);
    pozycja = static_cast<int>(r.Bottom * 2.0 / 3.0);
  } else {
    vFunRamka(Canvas, TRect{r.Left, Obetnij32(int64_t{r.Bottom} - 20), r.Right, r.Bottom});
    pozycja = r.Bottom / 2;
  }
  // Objects whose name holds "STR2" are shown on page index 1, all others on page 0.
  vFunPokazObiekt(strNazwaObiektu.find("STR2") != std::string::npos ? 1 : 0, pozycja, pozycja);
}

void classGrafikaRysowanie::vFunRysujTekstWyjustowany(TCanvas* Canvas, int x1, int y1, int x2, int y2,
                                                      std::string strTekst) {
  if (!Canvas) return;
  const int spacje = static_cast<int>(std::count(strTekst.begin(), strTekst.end(), ' '));
  // Texts with fewer than five blanks are drawn left-aligned, not justified.
  if (spacje < 5) {
    Canvas->DrawText(TRect{x1, y1, x2, y2}, strTekst, DT_LEFT | DT_NOCLIP);
    return;
  }
  std::string bezSpacji = strTekst;
  std::erase(bezSpacji, ' ');
  // The gap spreads the width left after the words over the blanks. For x1 0, x2 1000, 700 units
  // of words and 6 blanks, each gap is 50. The remainder of the division is absorbed because the
  // last word is set against x2.
  const int64_t odstep = (int64_t{x2} - x1 - Canvas->TextWidth(bezSpacji)) / spacje;
  const auto rysuj = [&](int64_t x, const std::string& tekst) {
    const int szerokosc = Canvas->TextWidth(tekst);
    Canvas->DrawText(TRect{Obetnij32(x), y1, Obetnij32(x + szerokosc), y2}, tekst, DT_LEFT | DT_NOCLIP);
    return szerokosc;
  };
  int64_t x = x1;
  for (int i = 0; i < spacje; ++i) {
    // Each pass takes the text up to the next blank, so consecutive blanks give empty words that
    // still add a gap.
    const size_t spacja = strTekst.find(' ');
    const std::string slowo = strTekst.substr(0, spacja);
    strTekst.erase(0, spacja + 1);
    x += rysuj(x, slowo);
    // The blank is drawn so that an underline or strike-out runs on under it; the gap replaces it.
    rysuj(x, " ");
    x += odstep;
  }
  const int szerokosc = Canvas->TextWidth(strTekst);
  // The last word is right-aligned to x2, which closes any rounding shortfall of the gaps.
  Canvas->DrawText(TRect{Obetnij32(int64_t{x2} - szerokosc), y1, x2, y2}, strTekst, DT_RIGHT | DT_NOCLIP);
}

void classGrafikaRysowanie::vFunRysujLinieZKropek(TRect rect, TCanvas* Canvas) {
  if (!Canvas) return;
  if (bFunPodswietlony()) {
    // The highlight frame spans 4 units above and below y2, around where the dots sit.
    vFunRamka(Canvas,
              TRect{rect.Left, Obetnij32(int64_t{rect.Bottom} - 4), rect.Right, Obetnij32(int64_t{rect.Bottom} + 4)});
    const int pozycja = static_cast<int>(rect.Bottom * 2.0 / 3.0);
    vFunPokazObiekt(strNazwaObiektu.find("STR2") != std::string::npos ? 1 : 0, pozycja, pozycja);
  }
  using namespace print_rules;
  // The style is cleared and the size is saved, so the dots ignore the field's style; only the
  // size is restored afterwards.
  Canvas->Font.Style = 0;
  const int rozmiar = Canvas->Font.Size;
  Canvas->Font.Size = kDotSize;
  const int y = Obetnij32(int64_t{rect.Bottom} - kDotRaise);
  int64_t x = rect.Left;
  // Skips whole dot spacings up to the first dot at or beyond -64, keeping the grid from x1. With
  // a spacing of 6 and x1 of -100, it adds 36 and starts at -64.
  if (x < -kMarginesKropek) x += (-kMarginesKropek - x + kDotSpacing - 1) / kDotSpacing * kDotSpacing;
  // Dots stop at x2 or 64 units past the page's width, whichever is less.
  const int64_t koniec = std::min<int64_t>(rect.Right, kSzerokoscStrony + kMarginesKropek);
  // One row of dots: a dot at x, x + 6, ... while below x2.
  if (x < koniec)
    Canvas->TextOutRow(static_cast<int>(x), y, kDotSpacing, static_cast<int>((koniec - x - 1) / kDotSpacing + 1), ".");
  Canvas->Font.Size = rozmiar;
}

bool classGrafikaRysowanie::bFunRysujObraz(const std::string& strPlik, TRect rect, TCanvas* Canvas) {
  // The file name starts with "/", and the path is under the data folder.
  const std::string sciezka = strFunKatalogDanych() + strPlik;
  if (!FileExists(sciezka)) {
    // The code the system gives for the missing file.
    if (GetFileAttributes(sciezka)) SetLastError(EISDIR);
    vFunZglos("Plik nie istnieje\n" + sciezka + "\nKod błędu: " + KodBledu(), "Bład", 16);
    return false;
  }
  TPicture obraz;
  // A picture that exists but fails to load draws nothing, yet the result is still true.
  if (obraz.LoadFromFile(sciezka)) Canvas->StretchDraw(rect, *obraz.Graphic());
  return true;
}

void classGrafikaRysowanie::vFunRysujPieczatke(TRect rect, TCanvas* Canvas) {
  if (!Canvas) return;
  if (bFunPodswietlony()) {
    vFunRamka(Canvas, rect);
    vFunPokazObiekt(0, rect.Bottom / 2, -1);
  }
  // The highlight frame shows in any mode, but the picture and its caption only in print mode.
  if (!bDrukowanie) return;
  // The caption is drawn only when the picture file exists.
  if (!bFunRysujObraz("/grafika/m_p.bmp", rect, Canvas)) return;
  Canvas->Font.Size = 12;
  Canvas->DrawText(rect, "m.p.", DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void classGrafikaRysowanie::vFunRysujOrzelka(TRect rect, TCanvas* Canvas) {
  if (!Canvas) return;
  if (bFunPodswietlony()) {
    vFunRamka(Canvas, rect);
    vFunPokazObiekt(0, rect.Bottom / 2, -1);
  }
  if (bDrukowanie) bFunRysujObraz("/grafika/orzel.emf", rect, Canvas);
}

void classGrafikaRysowanie::vFunRysujRamke(TRect rect, TCanvas* Canvas) {
  if (!Canvas) return;
  const int grubosc = Canvas->Pen.Width;
  // The frame always uses a pen 1 unit wide, and the caller's width is restored after it.
  Canvas->Pen.Width = 1;
  if (bFunPodswietlony())
    vFunRamka(Canvas, rect);
  else
    Canvas->Rectangle(rect);
  Canvas->Pen.Width = grubosc;
}
