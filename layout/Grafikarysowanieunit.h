// The drawing engine: the current field record and the two page images every document is drawn on.
// It draws what it is given: its owner sets the options and the services below, and after a
// drawing shows the pages and applies the view the engine asks for.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "layout/CalibrationEntry.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Metafile.h"

class classGrafikaRysowanie {
 public:
  // The current field record: the calibration entry being drawn.
  std::string strNazwaObiektu;
  platform::TRect rectPole;  // x1 Left, y1 Top, x2 Right, y2 Bottom, in page units
  std::string strNazwaCzcionki;
  int iRozmiarCzcionki = 0;
  int iWyrownanie = 0;  // 0 left, 1 centre, 2 right, 3 justified, anything else centred
  int iPogrubienie = 0;
  int iKursywa = 0;
  int iPodkreslenie = 0;
  int iPrzekreslenie = 0;
  // While set, the drawing frames the object named strPodswietlanyObiekt in red.
  bool bKalibracja = false;
  std::string strPodswietlanyObiekt;
  // Print mode: only then are the emblem and the stamp place drawn.
  bool bDrukowanie = false;
  // Empty fields are crossed out.
  bool bWykreskujPuste = false;
  // The data folder (pictures, temporary files); reports of failures (logged, then shown).
  std::function<std::string()> KatalogDanych;
  std::function<void(const std::string& strTekst, const std::string& strTytul, int iFlagi)> ZglosBlad;

  // What the window showing the pages should do after a drawing, -1 where nothing: the page to
  // switch to and the vertical scroll positions of the two page views. The highlight sets it;
  // beginning the pages clears it.
  struct Widok {
    int iStrona = -1;
    int iPrzewiniecie1 = -1;
    int iPrzewiniecie2 = -1;
  } widok;
  std::unique_ptr<platform::TMetafile> MetafileStrona1;
  std::unique_ptr<platform::TMetafile> MetafileStrona2;
  // Present between the beginning and the end of a document; resetting one completes its page.
  std::unique_ptr<platform::TMetafileCanvas> CanvasStrona1;
  std::unique_ptr<platform::TMetafileCanvas> CanvasStrona2;

  void vFunUtworzMetapliki();
  void vFunPrzygotujStrony();
  void vFunWczytajUstawieniaPola(std::string strLinia);
  bool bFunZapiszUstawieniaPola(std::string strSciezka);
  std::string strFunWartoscZaZnacznikiem(std::string strLinia);
  // Ends a preview: completes both pages and stretches them over the two preview pictures.
  void vFunPokazPodglad(platform::TImage* Obraz1, platform::TImage* Obraz2);

  void vFunRysujTekst(platform::TRect rect, std::string strTekst, platform::TCanvas* Canvas);
  void vFunRysujTekstWyjustowany(platform::TCanvas* Canvas, int x1, int y1, int x2, int y2, std::string strTekst);
  void vFunUstawStylCzcionki(platform::TCanvas* Canvas);
  void vFunRysujLinieZKropek(platform::TRect rect, platform::TCanvas* Canvas);
  void vFunRysujPieczatke(platform::TRect rect, platform::TCanvas* Canvas);
  void vFunRysujOrzelka(platform::TRect rect, platform::TCanvas* Canvas);
  void vFunRysujRamke(platform::TRect rect, platform::TCanvas* Canvas);

 private:
  // The record's eleven values as a calibration entry holds them.
  calibration_entry::Values WartosciPola() const;
  bool bFunPodswietlony() const;
  void vFunPokazObiekt(int iStrona, int iPrzewiniecie1, int iPrzewiniecie2);
  void vFunZglos(const std::string& strTekst, const std::string& strTytul, int iFlagi) const;
  std::string strFunKatalogDanych() const;
  void vFunRamka(platform::TCanvas* Canvas, const platform::TRect& rect) const;
  // Draws a picture of the data folder into rect in print mode; false when its file is missing.
  bool bFunRysujObraz(const std::string& strPlik, platform::TRect rect, platform::TCanvas* Canvas);
};
