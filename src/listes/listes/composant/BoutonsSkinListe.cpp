/*
 * Turns a button kind into its name: the enumerator's value is the index into a table written in
 * the enumerators' order.
 */
#include "listes/listes/composant/BoutonsSkinListe.h"

String NomBoutonInterne(TypeBoutonInterne ABouton) {
  static constexpr std::array<const char16_t*, NombreBoutonsInternes> Noms{
      u"bRecherche", u"bCle",          u"bCrayon", u"bPlus",   u"bPoubelle",   u"bDeploiement", u"bVisuTableAff",
      u"bStat",      u"bCumulEnListe", u"bExport", u"bImport", u"bFlecheHaut", u"bFlecheBas"};
  return String::fromUtf16(Noms[std::size_t(ABouton)]);
}
