#pragma once
// A drawn bar of coloured zones: widths proportional to values, cells of a reference text, equal cells, or
// equal cells coloured like a calendar; hover, selection by click and by dragging, and captions, glyphs,
// percentages or numbers in the zones. Layouts 2 and 3 may end with a drawn button. Main thread only.

#include "controles/controlesdessines/ZvDrawButton.h"

#include "plateforme/Possession.h"

#include <boost/describe/enum.hpp>

#include <vector>

// The states of a zone; zsFerie: unavailable, drawn "F" in layout 3.
enum class TDrawZoneState : Byte { zsSelected, zsDisabled, zsInvisible, zsFerie };
BOOST_DESCRIBE_ENUM(TDrawZoneState, zsSelected, zsDisabled, zsInvisible, zsFerie)

class TDrawZoneRects : public TDrawControl {
  NORVIK_CLASSE(TDrawZoneRects, TDrawControl);
  using TDrawControl::TDrawControl;

  using TZoneState = TDrawZoneState;
  using TZoneStates = TypeSet<TZoneState>;

  struct TZoneRect {
    // Computed by the layout.
    TRect FRect;
    TColor FColor = clNone;
    String FCaption;
    TAlignment FPicHAlign = TAlignment::taCenter;
    TAlignment FTxtHAlign = TAlignment::taCenter;
    // Computed: the percentage or the number shown.
    String FNumCaption;
    String FHint;
    TypeInfoChar FPelmFont;
    TZoneStates FStates;
    double FValue = 0;
    Integer FNumeroAffiche = 0;
    TBrushStyle FBrushStyle = TBrushStyle::bsSolid;
    TColor FHatchColor = clNone;
    Cardinal FNumero = 0;
    Integer FTag = 0;
    // Not owned.
    TObject* FData = nullptr;
  };

  // 0 proportional to the absolute values; 1 cells of the reference text's width with a 1-pixel gap, as
  // many as fit; 2 equal cells filling the bar; 3 equal cells coloured by parity and state.
  enum TDispositionZones : Byte { dzProportionnelle, dzCellules, dzEgales, dzCalendrier };
  // 0 none; 1 one zone at a time; 2 one zone, then a range by dragging; 3 toggle a zone, then add or remove
  // a range by dragging.
  enum TModeSelectionZones : Byte { msAucune, msUnique, msPlage, msBascule };

  using TGestionnaireRelachement = std::function<void(TDrawZoneRects* ASender, Integer AZone)>;
  using TGestionnaireSelection =
      std::function<void(TDrawZoneRects* ASender, Integer APremiere, Integer ADerniere, bool ASelectionnee)>;

  // Changing the zones' values, captions or numbers asks for SetLegendesPerimees.
  std::vector<TZoneRect>& GetZones() { return FZones; }
  void SetLegendesPerimees() { FLegendesPerimees = true; }
  void SetAfficherNumeros(bool AValeur);
  void SetDisposition(Byte AValeur) { FDisposition = AValeur; }
  Byte GetDisposition() const { return FDisposition; }
  void SetModeSelection(Byte AValeur) { FModeSelection = AValeur; }
  void SetCouleursCalendrier(TColor APaire, TColor AImpaire, TColor AIndisponible);
  void SetLargeurMax(Integer AValeur) { FLargeurMax = AValeur; }
  void SetTexteReference(const String& ATexte) { FTexteReference = ATexte; }
  // Taken over: freed with the bar.
  void SetBouton(TPossede<TDrawButton> ABouton) { FBouton = std::move(ABouton); }
  TDrawButton* GetBouton() const { return FBouton.Get(); }
  double GetTotal() const { return FTotal; }
  void SetSurRelachement(TGestionnaireRelachement AGestionnaire) { FSurRelachement = std::move(AGestionnaire); }
  void SetSurSelection(TGestionnaireSelection AGestionnaire) { FSurSelection = std::move(AGestionnaire); }

  // The integer when there is no fraction, else ADigits significant digits after those of the integer part.
  static String FormaterValeur(double AValeur, Integer ADigits);
  void CalculerLegendes();
  void SelectionnerUnique(Integer ANumero);
  // -1 over no zone, a disabled or an invisible one.
  Integer ZoneEn(Integer AX, Integer AY);
  void EncadrerZone(const TRect& ARect);

  void SetLargeur(Integer AValeur) override;
  Integer GetHauteur() override;
  Integer GetLargeur() override;
  Integer GetLargeurNaturelle() override;
  TCursor GetCurseurEn(Integer AX, Integer AY, TCursor ADefaut) override;
  // Moves the point inside the zones' extent; false without zones.
  bool AjusterPoint(Integer& AX, Integer& AY) override;
  String GetTexteHint(Integer AX, Integer AY) override;
  void Dessiner() override;
  void SourisEnfoncee(TShiftState AShift, Integer AX, Integer AY) override;
  void SourisDeplacee(TShiftState AShift, Integer AX, Integer AY) override;
  // True when a zone was pressed.
  bool SourisRelachee(TShiftState AShift, Integer AX, Integer AY) override;
  void SourisEntree() override;
  void SourisSortie() override;
  void Cliquer() override;

protected:
  ~TDrawZoneRects() override = default;
  void Initialiser() override;
  void Finaliser() override;

private:
  bool SurBouton(Integer AX, Integer AY);
  void SelectionnerPlage(Integer ADe, Integer AA);
  // Places the zones in the area; the background's right edge comes back, with whether the overflow
  // mark is due.
  Integer PlacerZones(const TRect& AAire, Integer ALargeurZone, bool& ADebordement);
  TColor CouleurZone(Integer ANumero) const;
  void DessinerContenuZone(TCanvas& ACanvas, const TZoneRect& AZone, TColor ACouleur);

  std::vector<TZoneRect> FZones;
  // The zones as they were after the press, restored before each step of a drag.
  std::vector<TZoneRect> FInstantane;
  TGestionnaireRelachement FSurRelachement;
  TGestionnaireSelection FSurSelection;
  Integer FZoneSurvol = -1;
  Integer FZoneEnfoncee = -1;
  bool FAfficherNumeros = false;
  bool FLegendesPerimees = true;
  double FTotal = 0;
  TColor FCouleurPaire = clNone;
  TColor FCouleurImpaire = clNone;
  TColor FCouleurIndisponible = clNone;
  Byte FDisposition = dzProportionnelle;
  Integer FLargeurMax = 0;
  Integer FLargeurCellule = 0;
  String FTexteReference;
  TPossede<TDrawButton> FBouton;
  Byte FModeSelection = msAucune;
  // The explicit width, which the natural width falls back on.
  Integer FLargeurDonnee = 0;
};
