#pragma once
// A drawn row of grouped buttons with named colours when checked, counters and glyphs, checked by one of
// four grouping behaviours: at most one, exactly one, independent, or momentary. Main thread only.

#include "controles/controlesdessines/ZvDrawControls.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

#include <vector>

class TDrawGroupButtons : public TDrawControl {
  NORVIK_CLASSE(TDrawGroupButtons, TDrawControl);
  using TDrawControl::TDrawControl;

  // clrButton: the six-state face colour; clrCustom: the button's FColor.
  enum class TGroupButtonColor : Byte {
    clrRed,
    clrLightRed,
    clrOrange,
    clrLightOrange,
    clrGreen,
    clrLightGreen,
    clrBlue,
    clrLightBlue,
    clrGray,
    clrButton,
    clrCustom
  };

  struct TGroupButton {
    // Computed at painting.
    TRect FRect;
    TRect FDrawTextRect;
    TRect FDrawPicRect;
    // The colour when checked.
    TGroupButtonColor FActiveClr = TGroupButtonColor::clrButton;
    TColor FColor = clNone;
    String FCaption;
    String FHint;
    TAlignment FTextAlign = TAlignment::taCenter;
    TAlignment FPicHAlign = TAlignment::taCenter;
    bool FEnabled = true;
    bool FChecked = false;
    Cardinal FNumero = 0;
    Integer FTag = 0;
    bool FDown = false;
    // Not owned.
    TObject* FData = nullptr;
    // Shown as "x%d" when above 0.
    Integer FCompteurMulti = 0;
    TypeInfoChar FInfoChar;
    // The glyph before the caption.
    bool FPictoLeftPos = false;
    // 0: the shared width.
    Integer FWidth = 0;
  };

  // 0 at most one checked; 1 exactly one; 2 independent; 3 momentary (down from press to release, checked
  // states unchanged); any other value: a click changes nothing.
  enum TModeGroupement : Byte { mgAuPlusUn, mgExactementUn, mgIndependants, mgMomentane };

  // Asked after a press changed the checked states; false puts them back.
  using TGestionnaireClicBouton = std::function<void(TDrawGroupButtons* ASender, Integer ABouton, bool& AAccepter)>;

  std::vector<TGroupButton>& GetBoutons() { return FBoutons; }
  Integer NombreBoutons() const { return Integer(FBoutons.size()); }
  void SetModeGroupement(Byte AValeur) { FModeGroupement = AValeur; }
  void SetSurClicBouton(TGestionnaireClicBouton AGestionnaire) { FSurClicBouton = std::move(AGestionnaire); }
  Integer GetBoutonChaud() const { return FBoutonChaud; }

  TColor GetCouleurBouton(Integer ANumero, EnumFBITypeImage AEtat) const;
  void DisposerBoutons();
  bool GetCoche(Integer ANumero) const;
  void SetCoche(Integer ANumero, bool AValeur);
  // Empty out of range.
  String GetLibelleBouton(Integer ANumero) const;
  // -1 over none.
  Integer BoutonEn(Integer AX, Integer AY) const;

  void DessinerFond() override;
  void Dessiner() override;
  Integer GetHauteur() override;
  Integer GetLargeurNaturelle() override;
  TCursor GetCurseurEn(Integer AX, Integer AY, TCursor ADefaut) override;
  String GetTexteHint(Integer AX, Integer AY) override;
  void SourisEnfoncee(TShiftState AShift, Integer AX, Integer AY) override;
  void SourisDeplacee(TShiftState AShift, Integer AX, Integer AY) override;
  // Lifts the buttons and ends the press.
  bool SourisRelachee(TShiftState AShift, Integer AX, Integer AY) override;
  void SourisEntree() override { FBoutonChaud = -1; }
  void SourisSortie() override;

protected:
  ~TDrawGroupButtons() override = default;

private:
  bool EstBoutonActif(Integer ANumero) const;
  Integer GetEcart() const;

  std::vector<TGroupButton> FBoutons;
  Integer FBoutonChaud = -1;
  Byte FModeGroupement = mgAuPlusUn;
  TGestionnaireClicBouton FSurClicBouton;
};
