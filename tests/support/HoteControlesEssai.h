#pragma once
// For the tests of the drawn controls: the white picture of TEssaiCanvas as the host's canvas, the controls
// made on it and freed with the test, and the host's paint that places one.

#include "controles/controlesdessines/ZvDrawControls.h"

#include "plateforme/Possession.h"

#include "support/CanvasEssai.h"

#include <string>
#include <vector>

class TEssaiHoteControles : public TEssaiCanvas {
protected:
  template <class T>
  T* CreerControle() {
    auto* const Controle = Creer<T>(nullptr, &Canvas(), &Canvas(), false, crHandPoint);
    FControles.emplace_back(Controle);
    return Controle;
  }
  // What a host does at each paint: origin (100, 200), visible, placed (which draws), then repainted
  // non-hot.
  void Placer(TDrawControl* AControle, TPoint APoint) {
    AControle->SetOrigine({100, 200});
    AControle->SetVisible(true);
    AControle->SetPosition(APoint);
    AControle->SetEtatSouris(false, Canvas().TextExtent(u"0"_s));
  }
  static TPoint Milieu(const TRect& ARect) { return {(ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2}; }
  // One character per element, '1' where AEst holds: "0110".
  template <class C, class F>
  static std::string Drapeaux(const C& AElements, F AEst) {
    std::string Texte;
    for (const auto& Element : AElements)
      Texte += AEst(Element) ? '1' : '0';
    return Texte;
  }
  // A TColor as Pixel gives it.
  static unsigned Rgb(TColor ACouleur) {
    return unsigned((ACouleur & 0xFF) << 16 | (ACouleur & 0xFF00) | ((ACouleur >> 16) & 0xFF));
  }

  std::vector<TPossede<TDrawControl>> FControles;
};
