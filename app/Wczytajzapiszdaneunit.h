// The pupil-record store: tests, appends, loads, deletes and replaces pupils' records in the
// working copy of the open data file.
#pragma once

#include <string>

class classFunkcje;

class classWczytajZapiszDane {
 public:
  explicit classWczytajZapiszDane(classFunkcje& funkcje) : funkcje_(funkcje) {}

  bool bFunSprawdzCzyInstnieje(std::string strKlucz);
  bool bFunDopiszUcznia(std::string strKlucz);
  bool bFunWczytajUcznia(std::string strKlucz);
  bool bFunUsunUcznia(std::string strKlucz);
  // Deletes the record of the old key and appends the pupil of the forms, in one rewrite of the
  // working copy; the caller then shows the new list.
  void vFunZastapUcznia(std::string strStaryKlucz);

 private:
  // Writes the working copy anew without the key's records and, with a new key, with the pupil of
  // the forms appended under it; on any failure the working copy stays as it was.
  bool bFunPrzepisz(std::string strKlucz, const std::string* strNowyKlucz);
  classFunkcje& Funkcje() { return funkcje_; }
  classFunkcje& funkcje_;
};
