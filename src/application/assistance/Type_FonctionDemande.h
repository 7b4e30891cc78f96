#pragma once
// The function areas of a product among which the user says what a support request is about: each has a
// code of the maker's support tracking, which travels with the request, and the label shown.

#include "application/I_InformationApplication.h"
#include "plateforme/ChaineRessource.h"

#include <QList>

inline constexpr TChaineRessource Type_FonctionDemande_RS_Prerentree{u"Prérentrée",
                                                                     u"Type_FonctionDemande_RS_Prerentree"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_EmploiDuTemps{u"Emploi du temps",
                                                                        u"Type_FonctionDemande_RS_EmploiDuTemps"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_GestionParSemaine{
    u"Gestion par semaine et absences", u"Type_FonctionDemande_RS_GestionParSemaine"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_RencontresParentsProfesseurs{
    u"Rencontres parents / professeurs", u"Type_FonctionDemande_RS_RencontresParentsProfesseurs"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_ConseilsDeClasse{u"Conseils de classe",
                                                                           u"Type_FonctionDemande_RS_ConseilsDeClasse"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_Stsweb{u"STSWEB", u"Type_FonctionDemande_RS_Stsweb"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_Communication{u"Communication",
                                                                        u"Type_FonctionDemande_RS_Communication"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_ConnecteAQuelmar{u"Connecté à Quelmar",
                                                                           u"Type_FonctionDemande_RS_ConnecteAQuelmar"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_LiensApplicationsTiers{
    u"Liens avec applications tiers", u"Type_FonctionDemande_RS_LiensApplicationsTiers"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_DroitsUtilisateurs{
    u"Droits utilisateurs", u"Type_FonctionDemande_RS_DroitsUtilisateurs"};
inline constexpr TChaineRessource Type_FonctionDemande_RS_Autre{u"Autre", u"Type_FonctionDemande_RS_Autre"};

struct TypeFonctionDemandeWDI {
  Integer CodeWDI = 0;
  String Libelle;

  bool operator==(const TypeFonctionDemandeWDI&) const = default;
};

// In display order.
using TypeFonctionsDemandesWDI = QList<TypeFonctionDemandeWDI>;

// The areas of the application's product for its country of distribution; empty for nil or for a product
// that has none.
TypeFonctionsDemandesWDI GetFonctionsDemandes(IInformationApplication* AInformationApplication);
