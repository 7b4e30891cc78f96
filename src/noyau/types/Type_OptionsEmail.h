/*
 * Declares a one-byte enumeration and registers it with Boost.Describe, which lets other code walk
 * its values and names at compile time.
 */
#pragma once
// The kinds of recipients of documents and mails.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

// Values run from 0 in declaration order, so a kind inserted in the middle renumbers those after
// it. ED_Aucun is 9, not 0: a zero-initialised value reads as ED_Eleve, and "none" has to be set
// explicitly.
enum class TypeEmailDestinataire : Byte {
  ED_Eleve,
  ED_Responsable,
  ED_Professeur,
  ED_Autre,
  ED_Personnel,
  ED_RespSalle,
  ED_MaitreDeStage,
  ED_EleveMajeur,
  ED_Etablissement,
  ED_Aucun,
  ED_Inspecteur,
  ED_ContactEntreprise,
  ED_Utilisateur,
  ED_Promotion,
  ED_AutreEnseignant,
  ED_Referent,
  ED_Tuteur,
  ED_Coordinateur,
  ED_Demandeur,
  ED_AutreAppariteur,
  ED_AutrePersonnel,
  ED_Entreprise,
  ED_EtabOrigine,
  ED_GestMateriel,
  ED_AutreGestMateriel,
  ED_RespEntreprise,
  ED_ResponsableElevePostulant,
  ED_ProfesseurPrincipal,
  ED_TuteurPedagogique,
  ED_AccompagnantEleve,
  ED_OrganismeFinancement,
  ED_ResponsableAlternance,
  ED_ChargeContrat
};
// The list is kept by hand: an enumerator missing here still compiles but is absent from whatever
// is built on the description.
BOOST_DESCRIBE_ENUM(TypeEmailDestinataire, ED_Eleve, ED_Responsable, ED_Professeur, ED_Autre, ED_Personnel,
                    ED_RespSalle, ED_MaitreDeStage, ED_EleveMajeur, ED_Etablissement, ED_Aucun, ED_Inspecteur,
                    ED_ContactEntreprise, ED_Utilisateur, ED_Promotion, ED_AutreEnseignant, ED_Referent, ED_Tuteur,
                    ED_Coordinateur, ED_Demandeur, ED_AutreAppariteur, ED_AutrePersonnel, ED_Entreprise, ED_EtabOrigine,
                    ED_GestMateriel, ED_AutreGestMateriel, ED_RespEntreprise, ED_ResponsableElevePostulant,
                    ED_ProfesseurPrincipal, ED_TuteurPedagogique, ED_AccompagnantEleve, ED_OrganismeFinancement,
                    ED_ResponsableAlternance, ED_ChargeContrat)
