// The drawing engine: the current field record and the two page images every document is drawn on.
#pragma once

#include <string>

class classGrafikaRysowanie {
 public:
  void vFunUtworzMetapliki() {}
  bool bKalibracja = false;
};
