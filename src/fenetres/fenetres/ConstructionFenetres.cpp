/*
 * Builds labels, titles, buttons and panels on two shared steps: NouveauTitre restyles what
 * NouveauLibelle makes, and NouveauPanneau sizes what NouveauAligne makes.
 */
#include "fenetres/fenetres/ConstructionFenetres.h"

TZvLabel* NouveauLibelle(TWinControl* AParent, const String& ACaption, TComponent* AProprietaire) {
  auto* const Libelle = new TZvLabel(AProprietaire ? AProprietaire : AParent);
  Libelle->SetParent(AParent);
  Libelle->SetCaption(ACaption);
  return Libelle;
}

TZvLabel* NouveauTitre(TWinControl* AParent, const String& ACaption, Integer APoints, TComponent* AProprietaire) {
  TZvLabel* const Libelle = NouveauLibelle(AParent, ACaption, AProprietaire);
  // The font is changed on a copy and set back, and bold is added to the styles already there.
  TFont Police = Libelle->Font();
  if (APoints != 0) Police.SetSize(APoints);
  TFontStyles Styles = Police.GetStyle();
  Styles.Include(TFontStyle::fsBold);
  Police.SetStyle(Styles);
  Libelle->SetFont(Police);
  return Libelle;
}

TZvButton* NouveauBouton(TWinControl* AParent, const String& ACaption, TNotifyEvent AOnClick,
                         TComponent* AProprietaire) {
  auto* const Bouton = new TZvButton(AProprietaire ? AProprietaire : AParent);
  Bouton->SetParent(AParent);
  Bouton->SetCaption(ACaption);
  Bouton->OnClick = std::move(AOnClick);
  return Bouton;
}

TZvSkinPanel* NouveauPanneau(TWinControl* AParent, TAlign AAlign, Integer ATaille) {
  auto* const Panneau = NouveauAligne<TZvSkinPanel>(AParent, AAlign);
  // Zero or a negative size is ignored. Any alignment other than left or right takes ATaille as a
  // height: alTop with 40 gives a panel 40 high.
  if (ATaille > 0) {
    if (AAlign == TAlign::alLeft || AAlign == TAlign::alRight)
      Panneau->SetWidth(ATaille);
    else
      Panneau->SetHeight(ATaille);
  }
  return Panneau;
}
