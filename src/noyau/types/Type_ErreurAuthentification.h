/*
 * Defines the error codes of delegated login and a set type that can hold several of them at once.
 * The enumeration gives the codes their ordinals by position alone, and the Boost.Describe list
 * repeats their names for code that needs them at run time. The two lists have to be kept in step
 * by hand.
 */
#pragma once
// Errors of delegated authentication.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

// The 38 values run from 0 to 37. One inserted in the middle would shift the ordinals of those
// after it, so adding at the end leaves the existing ones unchanged.
enum class TypeErreurAuthentification : Byte {
  eCAS_IdentifiantSujet,
  eCAS_IdentifiantSAML,
  eCAS_AttributsSAML,
  eCAS_FormatSAML_Result,
  eCAS_FormatSAML_Namespace,
  eCAS_samlValidate_Statut,
  eCAS_samlValidate_Message,
  eCAS_serviceValidate_Statut,
  eCAS_serviceValidate_Message,
  eCAS_TicketManquant,
  eCAS_MethodeValidation,
  eCAS_AucunTrouve_IdCAS_sansSAML,
  eCAS_AucunTrouve_IdCAS_avecSAML,
  eCAS_AucunTrouve_Identite,
  eCAS_AucunTrouve_Identite_errIdCAS,
  eCAS_AucunTrouve_IdQuelmar,
  eCAS_AucunTrouve_URLEspace,
  eCAS_AucunTrouve_AccesRefuse,
  eCAS_Conf_RNE,
  eCAS_Conf_URLServeurCAS,
  eCAS_Conf_Autres,
  eCAS_Conf_Certificat_NonDefini,
  eCAS_Conf_URLService_NonDefini,
  eCAS_Conf_Certificat_errService,
  eCAS_Plusieurs_IdCAS,
  eCAS_Plusieurs_Identite_Espaces,
  eCAS_Plusieurs_Identite_Homonymes,
  eCAS_Plusieurs_Identite_CP_Espaces,
  eCAS_Plusieurs_Identite_CP_Homonymes,
  eCAS_Plusieurs_IdQuelmar,
  eCAS_PersonnelVSEtDirection,
  // The eEduConnect_ codes start here, at ordinal 31, and run up to 36.
  eEduConnect_Academie,
  eEduConnect_Etablissement,
  eEduConnect_NonTrouve,
  eEduConnect_Responsabilite,
  eEduConnect_VecteurIdentiteIncorrect,
  eEduConnect_ErreurNorvik,
  // Stands after the eEduConnect_ codes despite its eCAS_ prefix, so the prefixes do not form two
  // unbroken ranges and a test on ordinals cannot tell them apart.
  eCAS_ErreurFormatDateNaissance
};
// A code left out of this list still compiles but stays invisible to code that goes through the
// description.
BOOST_DESCRIBE_ENUM(TypeErreurAuthentification, eCAS_IdentifiantSujet, eCAS_IdentifiantSAML, eCAS_AttributsSAML,
                    eCAS_FormatSAML_Result, eCAS_FormatSAML_Namespace, eCAS_samlValidate_Statut,
                    eCAS_samlValidate_Message, eCAS_serviceValidate_Statut, eCAS_serviceValidate_Message,
                    eCAS_TicketManquant, eCAS_MethodeValidation, eCAS_AucunTrouve_IdCAS_sansSAML,
                    eCAS_AucunTrouve_IdCAS_avecSAML, eCAS_AucunTrouve_Identite, eCAS_AucunTrouve_Identite_errIdCAS,
                    eCAS_AucunTrouve_IdQuelmar, eCAS_AucunTrouve_URLEspace, eCAS_AucunTrouve_AccesRefuse, eCAS_Conf_RNE,
                    eCAS_Conf_URLServeurCAS, eCAS_Conf_Autres, eCAS_Conf_Certificat_NonDefini,
                    eCAS_Conf_URLService_NonDefini, eCAS_Conf_Certificat_errService, eCAS_Plusieurs_IdCAS,
                    eCAS_Plusieurs_Identite_Espaces, eCAS_Plusieurs_Identite_Homonymes,
                    eCAS_Plusieurs_Identite_CP_Espaces, eCAS_Plusieurs_Identite_CP_Homonymes, eCAS_Plusieurs_IdQuelmar,
                    eCAS_PersonnelVSEtDirection, eEduConnect_Academie, eEduConnect_Etablissement, eEduConnect_NonTrouve,
                    eEduConnect_Responsabilite, eEduConnect_VecteurIdentiteIncorrect, eEduConnect_ErreurNorvik,
                    eCAS_ErreurFormatDateNaissance)

using TypeListeErreursAuthentification = TypeSet<TypeErreurAuthentification>;
