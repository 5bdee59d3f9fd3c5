// Shared functions: the program's folders, settings, log, and the upkeep of the data folder.
#pragma once

#include <string>

#include "platform/Files.h"

namespace platform {
class FolderLock;
}

class classFunkcje {
 public:
  std::string strFunSciezkaGlownegoKatalogu();
  std::string strFunSciezkaKataloguProgramu();
  std::string strFunSciezkaPlikuTymczasowego();
  bool bFunUtworzKatalog(const std::string& strSciezka);
  bool bFunUsunAtrybutyPliku(const std::string& strSciezka);
  bool bFunSkasujPlikTymczasowy();
  std::string strFunWczytajDanaZPlikuUstawien(const std::string& strKlucz);
  bool bFunZapiszDanaDoPlikuUstawien(const std::string& strKlucz, const std::string& strWartosc);
  void vFunZapiszLog(const std::string& strTekst);

  // Completeness check and post-update copy of the shipped files.
  bool bFunSprawdzPlikiKatalogi();
  void vFunSprawdzZmanePlikowKatalogow();
  // Registration of the data-file type with the desktop, once per user. The desktop keeps file
  // types per user, so the rights it needs are those to write the user's own folders for them.
  bool bFunCzyAdministrator();
  void vFunUstawSkojarzeniePlikow();

  // One program per data folder: locks it before anything there is touched. False when another
  // program holds it (the user is told, and how to open strPlik there when one is given) or when no
  // lock can be taken at all (the user is told why): this start must end without touching the folder.
  bool bFunZablokujKatalogDanych(platform::FolderLock& blokada, const std::string& strPlik);

  // Logs a report, then shows it (caption "Błąd", stop icon).
  void vFunZglosBlad(const std::string& strTekst, const std::string& strTytul = "Błąd", int iFlagi = 16);
};
