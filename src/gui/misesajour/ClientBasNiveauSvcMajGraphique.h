#pragma once
// The low-level update client of the console: its remote calls show the wait window that the user may
// interrupt, and the application agrees to stop for an installation only when no entry is open and the
// user does not cancel within 20 s.

#include "serveurs/misesajour/ClientBasNiveauSvcMaj.h"

inline constexpr TChaineRessource ClientBasNiveauSvcMajGraphique_RS_SaisieEnCours{
    u"Une saisie est en cours.", u"ClientBasNiveauSvcMajGraphique_RS_SaisieEnCours"};
inline constexpr TChaineRessource ClientBasNiveauSvcMajGraphique_RS_Annulee{
    u"L'installation a été annulée par l'utilisateur.", u"ClientBasNiveauSvcMajGraphique_RS_Annulee"};
inline constexpr TChaineRessource ClientBasNiveauSvcMajGraphique_RS_DemandeArret{
    u"Le service de mise à jour demande l'arrêt de l'application pour installer une version plus récente. "
    u"Cliquez sur \"Annuler\" si vous souhaitez annuler cette installation.",
    u"ClientBasNiveauSvcMajGraphique_RS_DemandeArret"};

class TClientBasNiveauSvcMajGraphique final : public TClientBasNiveauSvcMaj {
  NORVIK_CLASSE(TClientBasNiveauSvcMajGraphique, TClientBasNiveauSvcMaj);

  // How long the question waits for an answer before the stop is agreed (ms).
  static constexpr Integer DelaiQuestionArret = 20000;

  // The application is asked to terminate through the VCL application.
  TClientBasNiveauSvcMajGraphique(const IRef<IInformationApplication>& AInformationApplication,
                                  const IRef<IAttente>& AAttente,
                                  const IRef<IPersistanceParametresApplicatif>& APersistance,
                                  const IRef<IConfigClientsHttp>& AConfigClientsHttp,
                                  const TypeParamClientSvcMaj& AParamDefaut);

protected:
  ~TClientBasNiveauSvcMajGraphique() override = default;
  bool ArretPossible(bool AAvecQuestion, String& ARaisonRefus) override;
};
