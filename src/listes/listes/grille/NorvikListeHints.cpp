#include "listes/listes/grille/NorvikListe.h"

namespace {

String StyleHint(const TColorsArray& ACouleurs, TFontStyles AStyle, Integer ATaille) {
  const String Style = (AStyle.EstVide() ? String() : StylePoliceVersCss(AStyle)) + CouleursVersCss(ACouleurs);
  return Format(u"style=\"%s font-size: %dpt;\" overrideftsize"_s, {Style, ATaille});
}

}  // namespace

String TNorvikListe::GetHintRicheCellule(const String& ATexte, const TColorsArray& ACouleurs,
                                         TFontStyles AStyle) const {
  if (ATexte.trimmed().isEmpty()) return String();
  Integer Largeur = 0;
  const String Texte = EstHtmlNorvik(ATexte) ? RetirerMarqueHtmlNorvik(ATexte, Largeur, 0) : TexteVersHtml(ATexte);
  return MarquerHtmlNorvik(Format(u"<div %s>%s</div>"_s, {StyleHint(ACouleurs, AStyle, GetTaillePoliceZoom()), Texte}),
                           Largeur);
}

String TNorvikListe::GetHintRicheTexte(const String& ATexte, const TColorsArray& ACouleurs, TFontStyles AStyle,
                                       Integer ALargeur) const {
  return MarquerHtmlNorvik(Format(u"<div %s>%s</div>"_s, {StyleHint(ACouleurs, AStyle, GetTaillePoliceZoom()), ATexte}),
                           ALargeur);
}

TListCoord TNorvikListe::GetDeplacementApresSaisie(TypeToucheDeValidation AToucheFinale) const {
  using enum TypeToucheDeValidation;
  if (FSaisieCreationEnCours)
    return AToucheFinale == tvRetour || AToucheFinale == tvTabulationAvant ? TListCoord{1, 0} : TListCoord{0, 0};
  switch (AToucheFinale) {
  case tvRetour:
  case tvFlecheBas:
  case tvPageBas: return {0, 1};
  case tvTabulationAvant:
  case tvFin:
  case tvFlecheDroite: return {1, 0};
  case tvTabulationArriere:
  case tvDebut:
  case tvFlecheGauche: return {-1, 0};
  case tvFlecheHaut:
  case tvPageHaut: return {0, -1};
  case tvAucune: break;
  }
  return {0, 0};
}
