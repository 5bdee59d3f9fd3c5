#include "Wczytajzapiszdaneunit.h"

bool classWczytajZapiszDane::bFunSprawdzCzyInstnieje(std::string) { return false; }
bool classWczytajZapiszDane::bFunDopiszUcznia(std::string) { return false; }
bool classWczytajZapiszDane::bFunWczytajUcznia(std::string) { return false; }
bool classWczytajZapiszDane::bFunUsunUcznia(std::string) { return false; }
void classWczytajZapiszDane::vFunZastapUcznia(std::string) {}
