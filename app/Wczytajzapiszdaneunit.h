// The pupil-record store: tests, appends, loads, deletes and replaces pupils' records in the
// working copy of the open data file.
#pragma once

#include <string>

class classWczytajZapiszDane {
 public:
  bool bFunSprawdzCzyInstnieje(std::string strKlucz);
  bool bFunDopiszUcznia(std::string strKlucz);
  bool bFunWczytajUcznia(std::string strKlucz);
  bool bFunUsunUcznia(std::string strKlucz);
  void vFunZastapUcznia(std::string strStaryKlucz);
};
