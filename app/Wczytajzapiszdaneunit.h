// The pupil-record store: tests, appends, loads, deletes and replaces pupils' records in the
// working copy of the open data file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"

class classFunkcje;
class classIndeksRekordow;

class classWczytajZapiszDane {
 public:
  explicit classWczytajZapiszDane(classFunkcje& funkcje);
  ~classWczytajZapiszDane();

  bool bFunSprawdzCzyInstnieje(std::string strKlucz);
  bool bFunDopiszUcznia(std::string strKlucz);
  bool bFunWczytajUcznia(std::string strKlucz);
  bool bFunUsunUcznia(std::string strKlucz);
  // Deletes the record of the old key and appends the pupil of the forms, in one rewrite of the
  // working copy; the caller then shows the new list.
  void vFunZastapUcznia(std::string strStaryKlucz);
  // Makes the working copy a copy of the data file at `strPlik`, byte for byte, in one pass that
  // also learns where its records lie. False (errno in LastError()) when the file cannot be read
  // or the copy written; the working copy then stays as it was.
  bool bFunWczytajPlik(const std::string& strPlik);
  // The pupils' names as the working copy's headers hold them, in file order, for the pupil list.
  // False (errno in LastError()) when the working copy cannot be read.
  bool bFunPobierzListeUczniow(std::vector<std::string>& names);

 private:
  // Writes the working copy anew, in one pass, without the key's records and, with a new key, with
  // the pupil of the forms appended under it; on any failure the working copy stays as it was.
  bool bFunPrzepisz(std::string strKlucz, const std::string* strNowyKlucz);
  // Whether the index describes the working copy in the state of `stamp`, made anew when needed.
  bool bFunZapewnijIndeks(const std::string& path, const platform::FileStamp& stamp);
  classFunkcje& Funkcje() { return funkcje_; }
  classFunkcje& funkcje_;
  // Where the working copy's records lie, as the last pass over it found them.
  std::unique_ptr<classIndeksRekordow> indeks_;
};
