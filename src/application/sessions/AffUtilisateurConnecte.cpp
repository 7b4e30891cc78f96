/*
 * Maps each column of the connected-users list to its title, hint and default width, and turns an
 * authorisation state into display text. The three column getters go through Definition, which
 * indexes one constant table by the numeric value of the enumeration. Conversion between a column
 * and its name relies on the enumerators described in the header with Boost.Describe. The
 * functions keep no state: they read constants only.
 */
#include "application/sessions/AffUtilisateurConnecte.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

namespace {

// Each resource pairs a French text with a key that repeats the name of its constant.
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_Poste{u"Poste", u"AffUtilisateurConnecte_RS_Poste"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_Utilisateur{u"Utilisateur",
                                                                        u"AffUtilisateurConnecte_RS_Utilisateur"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_Base{u"Base", u"AffUtilisateurConnecte_RS_Base"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_Mode{u"Mode", u"AffUtilisateurConnecte_RS_Mode"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_Etat{u"État", u"AffUtilisateurConnecte_RS_Etat"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_Duree{u"Durée", u"AffUtilisateurConnecte_RS_Duree"};
// Short heading for a narrow column; the resource after it holds the full wording, used as its
// hint.
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_Appli{u"Appli.", u"AffUtilisateurConnecte_RS_Appli"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_ApplicationConnectee{
    u"Application connectée", u"AffUtilisateurConnecte_RS_ApplicationConnectee"};

// These texts, from here to the last resource, serve GetLibelleEtatAutorisation and not the column
// table.
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_ConnecteModification{
    u"Connecté en modification", u"AffUtilisateurConnecte_RS_ConnecteModification"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_ConnecteConsultation{
    u"Connecté en consultation", u"AffUtilisateurConnecte_RS_ConnecteConsultation"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_DemandeModification{
    u"Demande de connexion en modification", u"AffUtilisateurConnecte_RS_DemandeModification"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_DemandeModificationRestreinte{
    u"Demande de connexion en modification restreinte", u"AffUtilisateurConnecte_RS_DemandeModificationRestreinte"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_DemandeConsultation{
    u"Demande de connexion en consultation", u"AffUtilisateurConnecte_RS_DemandeConsultation"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_DemandeAutomatique{
    u"Demande de connexion automatique", u"AffUtilisateurConnecte_RS_DemandeAutomatique"};
inline constexpr TChaineRessource AffUtilisateurConnecte_RS_ConnexionEnCours{
    u"Connexion en cours", u"AffUtilisateurConnecte_RS_ConnexionEnCours"};

// A row points at the resources above, which have static storage, so it copies no text and the
// table can be a compile-time constant.
struct TypeDefinitionColonne {
  const TChaineRessource* Titre;
  const TChaineRessource* Hint;
  Integer Largeur;
};

// Row order must follow the enumeration: TCUC_Poste is 0 and takes the first row, TCUC_Appli is 6
// and takes the seventh. The compiler does not check that order, so a column inserted in the
// enumeration needs its row at the same position and a higher count constant. Too many rows fail
// to compile, but missing rows would be filled with null pointers, which GetTitre and GetHint
// dereference.
constexpr std::array<TypeDefinitionColonne, CNombreColonnesUtilisateurConnecte> CColonnes{{
    {&AffUtilisateurConnecte_RS_Poste, &AffUtilisateurConnecte_RS_Poste, 130},
    {&AffUtilisateurConnecte_RS_Utilisateur, &AffUtilisateurConnecte_RS_Utilisateur, 150},
    {&AffUtilisateurConnecte_RS_Base, &AffUtilisateurConnecte_RS_Base, 170},
    {&AffUtilisateurConnecte_RS_Mode, &AffUtilisateurConnecte_RS_Mode, 70},
    {&AffUtilisateurConnecte_RS_Etat, &AffUtilisateurConnecte_RS_Etat, 150},
    {&AffUtilisateurConnecte_RS_Duree, &AffUtilisateurConnecte_RS_Duree, 55},
    {&AffUtilisateurConnecte_RS_Appli, &AffUtilisateurConnecte_RS_ApplicationConnectee, 85},
}};

// A Byte enumeration can hold a number that has no enumerator. For a value of 9, the test 9 < 7
// fails and the result is null, which each getter turns into its own fallback.
const TypeDefinitionColonne* Definition(TypeColonneUtilisateurConnecte AColonne) {
  const auto Indice = static_cast<std::size_t>(AColonne);
  return Indice < CColonnes.size() ? &CColonnes[Indice] : nullptr;
}

}  // namespace

TypeColonneUtilisateurConnecte ChaineVersTypeColonneUtilisateurConnecte(const String& ATexte) {
  // enum_from_string writes to its output only when a name matches, so this initial value is the
  // result for an unknown name.
  TypeColonneUtilisateurConnecte Colonne = TypeColonneUtilisateurConnecte::TCUC_Poste;
  // The match is on the whole enumerator name, case included: "TCUC_Base" is found, "Base" is not.
  // The temporary Latin-1 buffer lives until the end of this statement, so its pointer stays valid
  // during the call.
  boost::describe::enum_from_string(ATexte.toLatin1().constData(), Colonne);
  return Colonne;
}

String TypeColonneUtilisateurConnecteVersChaine(TypeColonneUtilisateurConnecte AColonne) {
  // The second argument is what comes back for a value without an enumerator. A name returned here
  // can be read back by ChaineVersTypeColonneUtilisateurConnecte.
  return QString::fromLatin1(boost::describe::enum_to_string(AColonne, ""));
}

String GetTitre(TypeColonneUtilisateurConnecte AColonne) {
  const TypeDefinitionColonne* const LDefinition = Definition(AColonne);
  return LDefinition ? String(*LDefinition->Titre) : String();
}

// Differs from GetTitre for TCUC_Appli alone: the title is "Appli." and the hint "Application
// connectée".
String GetHint(TypeColonneUtilisateurConnecte AColonne) {
  const TypeDefinitionColonne* const LDefinition = Definition(AColonne);
  return LDefinition ? String(*LDefinition->Hint) : String();
}

Integer GetLargeurDefaut(TypeColonneUtilisateurConnecte AColonne) {
  const TypeDefinitionColonne* const LDefinition = Definition(AColonne);
  return LDefinition ? LDefinition->Largeur : 80;
}

String GetLibelleEtatAutorisation(TypeStatutConnexion AStatut) {
  switch (AStatut) {
  case TypeStatutConnexion::AutoriseModif:
  // A restricted grant reads the same as a full one, although the matching requests have separate
  // texts below.
  case TypeStatutConnexion::AutoriseModifRestreinte: return AffUtilisateurConnecte_RS_ConnecteModification.Chaine();
  case TypeStatutConnexion::AutoriseConsult: return AffUtilisateurConnecte_RS_ConnecteConsultation.Chaine();
  case TypeStatutConnexion::DemandeModif: return AffUtilisateurConnecte_RS_DemandeModification.Chaine();
  case TypeStatutConnexion::DemandeModifRestreinte:
    return AffUtilisateurConnecte_RS_DemandeModificationRestreinte.Chaine();
  case TypeStatutConnexion::DemandeConsult: return AffUtilisateurConnecte_RS_DemandeConsultation.Chaine();
  case TypeStatutConnexion::DemandeAutomatique: return AffUtilisateurConnecte_RS_DemandeAutomatique.Chaine();
  // Takes in the states not listed above. A state added to the enumeration also lands here without
  // a compiler warning, so it needs its own case if it needs its own text.
  default: return AffUtilisateurConnecte_RS_ConnexionEnCours.Chaine();
  }
}
