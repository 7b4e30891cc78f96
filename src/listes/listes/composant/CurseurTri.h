#pragma once
// One sort criterion of a list (a list sorts on at most two) and the wrapper of one of the two count labels
// of its horizontal bar. Main thread only.

#include "vcl/composants/Component.h"
#include "vcl/graphiques/Graphics.h"

class TZvCustomSkinListe;
class TZvLabel;

class TCurseurTri final {
public:
  TCurseurTri(Integer ANumeroTri, TZvCustomSkinListe& AListe) : FZvSkinListe(AListe), FNumeroTri(ANumeroTri) {}

  Integer NumeroTri() const { return FNumeroTri; }
  // 0 or less: none.
  Integer NumeroColonne() const { return FNumeroColonne; }
  // The nearest allowed column (visible or fixed right, not the other cursor's, accepted by SurAutoriserTri)
  // is sorted ascending when it differs from the current one; nothing when none is allowed.
  void SetNumeroColonne(Integer ANumero);
  // Empty without a column.
  String NomColonne() const;
  // An unknown name changes nothing.
  void SetNomColonne(const String& ANom);
  // 1 ascending, -1 descending.
  ShortInt SensTri() const { return FSensTri; }
  // What the list's sort stores, without sorting.
  void Affecter(Integer ANumeroColonne, ShortInt ASens) {
    FNumeroColonne = ANumeroColonne;
    FSensTri = ASens;
  }
  // Set when the sort menu exchanged the two criteria' columns.
  bool InversionPopup() const { return FInversionPopup; }
  void SetInversionPopup(bool AValeur) { FInversionPopup = AValeur; }

private:
  bool ColonneAutorisee(Integer ANumero, Integer AAutre) const;

  TZvCustomSkinListe& FZvSkinListe;
  Integer FNumeroTri;
  Integer FNumeroColonne = 0;
  bool FInversionPopup = false;
  ShortInt FSensTri = 1;
};

// The background that means none for CustomColor.
inline constexpr TColor CouleurLibelleAucune = 0x1FFFFFFF;

class TInfosLibelle final {
public:
  TInfosLibelle(TZvCustomSkinListe& AListe, TZvLabel* ALabel) : FSkinListe(AListe), FLabel(ALabel) {}

  TZvLabel* Label() const { return FLabel; }
  TAlignment Alignment() const;
  void SetAlignment(TAlignment AValeur);
  String Caption() const;
  // The bar sizes the label to its caption.
  void SetCaption(const String& ACaption);
  bool Visible() const;
  // The bar hides itself when neither label nor its scroll bar shows.
  void SetVisible(bool AVisible);
  String Hint() const;
  void SetHint(const String& AHint);
  // The list writes its count into the caption.
  bool Automatique() const { return FAutomatique; }
  void SetAutomatique(bool AValeur) { FAutomatique = AValeur; }
  // Always true: the bar sizes every label to its caption.
  bool Autosize() const { return FAutosize; }
  void SetAutosize(bool);
  TColor CustomColor() const { return FCustomColor; }
  void SetCustomColor(TColor ACouleur);
  TColor FontColor() const { return FCustomFontColor; }
  void SetFontColor(TColor ACouleur);

private:
  TZvCustomSkinListe& FSkinListe;
  TZvLabel* FLabel;
  bool FAutomatique = true;
  bool FAutosize = true;
  TColor FCustomColor = CouleurLibelleAucune;
  TColor FCustomFontColor = clNone;
};
