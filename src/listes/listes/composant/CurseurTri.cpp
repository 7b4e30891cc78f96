/*
 * Moves a sort criterion to another column and passes changes of a count label on to the list. A
 * cursor does not sort by itself: it settles on a column, then hands itself to the list's
 * AppliquerTri. The label wrapper writes caption, visibility and hint straight to the label, then
 * has the horizontal bar adjust where the change affects its layout. Colours are only stored here,
 * and AfficherInfos is called to show them.
 */
#include "listes/listes/composant/CurseurTri.h"

#include "listes/listes/composant/ZvSkinListe.h"

// The other cursor's column is refused first, even when it is fixed right. A fixed right column
// then passes without the visibility test.
bool TCurseurTri::ColonneAutorisee(Integer ANumero, Integer AAutre) const {
  if (ANumero == AAutre) return false;
  if (FZvSkinListe.EstColonneFixeDroite(ANumero)) return true;
  return FZvSkinListe.EstColonneNumeroVisible(ANumero);
}

void TCurseurTri::SetNumeroColonne(Integer ANumero) {
  TZvCustomSkinListe& Liste = FZvSkinListe;
  const Integer Nombre = Liste.GetNombreInfosColonnes();
  if (ANumero <= 0 || ANumero > Nombre) return;
  // 0 stands for no other column: the numbers tested against it are all above 0, so it excludes
  // nothing.
  Integer Autre = 0;
  // The other cursor's column counts only while two sorts are in force; with a single sort,
  // whatever that cursor still holds is free to be chosen.
  if (Liste.GetNombreTris() == 2)
    if (const TCurseurTri* const Curseur = Liste.GetCurseurTriExistant(FNumeroTri == 1 ? 2 : 1))
      Autre = Curseur->FNumeroColonne;
  Integer Choisie = -1;
  if (ColonneAutorisee(ANumero, Autre)) {
    Choisie = ANumero;
  } else {
    // The nearest allowed column before it in the display order, else after it.
    auto Accepter = [&](Integer APosition) {
      const Integer Numero = Liste.GetNumeroColonneRang(APosition);
      if (Numero <= 0 || !ColonneAutorisee(Numero, Autre)) return false;
      bool Accepte = true;
      if (Liste.SurAutoriserTri) Liste.SurAutoriserTri(&Liste, 0, 0, Liste.GetNomColonne(Numero), Accepte);
      if (Accepte) Choisie = Numero;
      return Accepte;
    };
    // The walk goes by display rank, not column number. From rank 3 of 5 it tries 3, 2, 1, then 4,
    // 5, and stops at the first column accepted.
    const Integer Rang = Liste.GetRangColonne(ANumero);
    bool Trouvee = false;
    for (Integer Position = Rang; Position >= 1 && !Trouvee; --Position)
      Trouvee = Accepter(Position);
    for (Integer Position = Rang + 1; Position <= Nombre && !Trouvee; ++Position)
      Trouvee = Accepter(Position);
  }
  // Choisie is still -1 when no column was accepted. Choosing the current column again does
  // nothing, so a descending sort on it stays descending.
  if (Choisie > 0 && Choisie != FNumeroColonne) Liste.AppliquerTri(*this, Choisie, 1);
}

String TCurseurTri::NomColonne() const { return FZvSkinListe.GetNomColonne(FNumeroColonne); }

// Relies on the range test of SetNumeroColonne to drop a number that is not a column's.
void TCurseurTri::SetNomColonne(const String& ANom) { SetNumeroColonne(FZvSkinListe.GetNumeroColonne(ANom)); }

TAlignment TInfosLibelle::Alignment() const { return FLabel->GetAlignment(); }

void TInfosLibelle::SetAlignment(TAlignment AValeur) { FLabel->SetAlignment(AValeur); }

String TInfosLibelle::Caption() const { return FLabel->GetCaption(); }

void TInfosLibelle::SetCaption(const String& ACaption) {
  FLabel->SetCaption(ACaption);
  FSkinListe.GetAscenseurH()->Repositionner();
}

bool TInfosLibelle::Visible() const { return FLabel->GetVisible(); }

void TInfosLibelle::SetVisible(bool AVisible) {
  FLabel->SetVisible(AVisible);
  FSkinListe.GetAscenseurH()->MettreAJourVisibilite();
}

String TInfosLibelle::Hint() const { return FLabel->GetHint(); }

void TInfosLibelle::SetHint(const String& AHint) {
  FLabel->SetHint(AHint);
  FLabel->SetShowHint(true);
}

// The argument is ignored: passing false also leaves the flag true and has the bar place its
// labels again.
void TInfosLibelle::SetAutosize(bool) {
  FAutosize = true;
  FSkinListe.GetAscenseurH()->Repositionner();
}

void TInfosLibelle::SetCustomColor(TColor ACouleur) {
  if (ACouleur == FCustomColor) return;
  FCustomColor = ACouleur;
  FSkinListe.AfficherInfos();
}

void TInfosLibelle::SetFontColor(TColor ACouleur) {
  if (ACouleur == FCustomFontColor) return;
  FCustomFontColor = ACouleur;
  FSkinListe.AfficherInfos();
}
