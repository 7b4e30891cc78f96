/*
 * Ties three things together: the button kinds, the count that sizes their name table, and the
 * French texts that go with the list's commands. A kind is turned into a name by position, so the
 * enumeration, the count and the table in the source file have to change together. The texts are
 * independent constants and are not indexed by kind.
 */
#pragma once
// The built-in buttons of a list's bars, by kind. Main thread only.

#include "listes/listes/composant/ZvSkinListeBoutonImage.h"

#include <array>

class TZvCustomSkinListe;

// Values run from 0 without gaps and serve as table indexes: bCrayon is 2 and gives the third
// name. A kind inserted or moved here needs the same change in the table of NomBoutonInterne, or
// the later kinds get their neighbours' names.
enum class TypeBoutonInterne : Byte {
  bRecherche,
  bCle,
  bCrayon,
  bPlus,
  bPoubelle,
  bDeploiement,
  bVisuTableAff,
  bStat,
  bCumulEnListe,
  bExport,
  bImport,
  bFlecheHaut,
  bFlecheBas
};
// One more than the last enumerator: bFlecheBas is 12, hence 13. Too small a count stops the name
// table from compiling, while too large a one compiles and leaves null pointers at its end.
inline constexpr std::size_t NombreBoutonsInternes = 13;
// The kind's own name, which names its button.
String NomBoutonInterne(TypeBoutonInterne ABouton);

// Each text constant carries its own identifier as second string, so renaming a constant means
// changing both.
inline constexpr TChaineRessource BoutonsSkinListe_RS_Recherche{u"Rechercher dans les lignes affichées (Ctrl + F)",
                                                                u"BoutonsSkinListe_RS_Recherche"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_Cle{u"Personnaliser les colonnes de la liste",
                                                          u"BoutonsSkinListe_RS_Cle"};
// One text covers both directions, so it stays the same whether the list is collapsed or expanded.
inline constexpr TChaineRessource BoutonsSkinListe_RS_Deploiement{u"Tout réduire / Tout déployer",
                                                                  u"BoutonsSkinListe_RS_Deploiement"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_VisuTableAff{
    u"[DEBUG] Visualiser le contenu de la table d'affichage", u"BoutonsSkinListe_RS_VisuTableAff"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_FamillesHaut{u"Ordonner par rubrique de famille",
                                                                   u"BoutonsSkinListe_RS_FamillesHaut"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_FamillesBas{u"Présenter en liste simple",
                                                                  u"BoutonsSkinListe_RS_FamillesBas"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_ExportDebug{u"Export, tableur et statistiques",
                                                                  u"BoutonsSkinListe_RS_ExportDebug"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_Copier{u"Copier dans le presse-papier (format CSV)",
                                                             u"BoutonsSkinListe_RS_Copier"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_CopierSelection{
    u"Copier la sélection dans le presse-papier (format CSV)", u"BoutonsSkinListe_RS_CopierSelection"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_Import{u"Importer la liste (format CSV)",
                                                             u"BoutonsSkinListe_RS_Import"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_FlecheHaut{u"Intervertir cet élément avec le précédent",
                                                                 u"BoutonsSkinListe_RS_FlecheHaut"};
inline constexpr TChaineRessource BoutonsSkinListe_RS_FlecheBas{u"Intervertir cet élément avec le suivant",
                                                                u"BoutonsSkinListe_RS_FlecheBas"};
