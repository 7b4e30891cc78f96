/*
 * Filters a fixed table of support areas by the application's country of distribution. Each row
 * carries its tracking code, its label and the set of countries where it applies;
 * GetFonctionsDemandes copies the code and label of the matching rows, in table order.
 */
#include "application/assistance/Type_FonctionDemande.h"

namespace {

using enum TypePaysDistribution;

struct TypeFonctionPays {
  Integer CodeWDI;
  // A reference, so each row must name a resource that outlives the table, as the header's
  // namespace-scope constants do.
  const TChaineRessource& Libelle;
  // The countries where the area is offered.
  TypePaysDistributions Pays;
};

// Rows draw their countries from these ten, so a country outside the set is offered no area.
constexpr TypePaysDistributions Tous{FRANCE,    ITALIE,     BELGIQUE, SUISSE, PAYSBAS,
                                     ALLEMAGNE, ANGLETERRE, MAROC,    CANADA, USA};

// Sauf({CANADA}) yields the nine other countries of Tous.
constexpr TypePaysDistributions Sauf(TypePaysDistributions AExclus) { return Tous - AExclus; }

// The order of the rows is the order shown to the user.
const TypeFonctionPays FonctionsKiv[] = {
    {29, Type_FonctionDemande_RS_Prerentree, Sauf({PAYSBAS, CANADA, USA})},
    {30, Type_FonctionDemande_RS_EmploiDuTemps, Tous},
    {31, Type_FonctionDemande_RS_GestionParSemaine, Tous},
    {32, Type_FonctionDemande_RS_RencontresParentsProfesseurs, Tous},
    {33, Type_FonctionDemande_RS_ConseilsDeClasse, Sauf({CANADA})},
    {34, Type_FonctionDemande_RS_Stsweb, {FRANCE, BELGIQUE}},
    {991, Type_FonctionDemande_RS_Communication, Tous},
    {267, Type_FonctionDemande_RS_ConnecteAQuelmar, Sauf({ITALIE, BELGIQUE, PAYSBAS, CANADA, USA})},
    {992, Type_FonctionDemande_RS_LiensApplicationsTiers, Sauf({PAYSBAS, USA})},
    {993, Type_FonctionDemande_RS_DroitsUtilisateurs, Tous},
    {913, Type_FonctionDemande_RS_Autre, Tous},
};

}  // namespace

TypeFonctionsDemandesWDI GetFonctionsDemandes(IInformationApplication* AInformationApplication) {
  TypeFonctionsDemandesWDI Resultat;
  // The nil test must come first, as it guards the GetProduit call.
  if (!AInformationApplication || AInformationApplication->GetProduit() != TypeProduitNorvik::PZV_KIV) return Resultat;
  const TypePaysDistribution Pays = AInformationApplication->GetPaysDistribution();
  // For CANADA the rows 29, 33, 34 and 267 drop out, leaving 30, 31, 32, 991, 992, 993 and 913.
  for (const TypeFonctionPays& Fonction : FonctionsKiv)
    if (Fonction.Pays.Contient(Pays)) Resultat.append({Fonction.CodeWDI, Fonction.Libelle});
  return Resultat;
}
