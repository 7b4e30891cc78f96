/*
 * Wraps hint text in a div that carries the colours, the font style and the zoomed font size, then
 * marks the result as HTML with its width.
 */
#include "listes/listes/grille/NorvikListe.h"

namespace {

String StyleHint(const TColorsArray& ACouleurs, TFontStyles AStyle, Integer ATaille) {
  const String Style = (AStyle.EstVide() ? String() : StylePoliceVersCss(AStyle)) + CouleursVersCss(ACouleurs);
  return Format(u"style=\"%s font-size: %dpt;\" overrideftsize"_s, {Style, ATaille});
}

}  // namespace

String TNorvikListe::GetHintRicheCellule(const String& ATexte, const TColorsArray& ACouleurs,
                                         TFontStyles AStyle) const {
  // Blank text gives an empty string and not an empty div, so a caller can test for the absence of
  // a hint.
  if (ATexte.trimmed().isEmpty()) return String();
  Integer Largeur = 0;
  // Text already marked loses its mark first, and the width read from it goes into the new one.
  // Plain text is converted and keeps width 0.
  const String Texte = EstHtmlNorvik(ATexte) ? RetirerMarqueHtmlNorvik(ATexte, Largeur, 0) : TexteVersHtml(ATexte);
  return MarquerHtmlNorvik(Format(u"<div %s>%s</div>"_s, {StyleHint(ACouleurs, AStyle, GetTaillePoliceZoom()), Texte}),
                           Largeur);
}

String TNorvikListe::GetHintRicheTexte(const String& ATexte, const TColorsArray& ACouleurs, TFontStyles AStyle,
                                       Integer ALargeur) const {
  // ATexte goes into the div unchanged, so it must already be HTML.
  return MarquerHtmlNorvik(Format(u"<div %s>%s</div>"_s, {StyleHint(ACouleurs, AStyle, GetTaillePoliceZoom()), ATexte}),
                           ALargeur);
}
