#pragma once
// What the support-request tests share: a Kiv console of version 2026.1.0.3 distributed in France, its special
// folders under a private temporary folder, and the request object made as the application makes it.

#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "assistance/CourrierAssistance.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/AttenteBloquante.h"
#include "support/Environnement.h"

#include <optional>

class TEssaiCourrierAssistance : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    QDir().mkpath(Chemin(u"tmp"_s));
    FTmp.emplace("TMPDIR", Chemin(u"tmp"_s).toUtf8());
    Information = Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({2026, 1, 0, 3}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune);
    // The common data, where the mail settings are written, stay in the private folder too.
    const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Chemin(u"donnees"_s));
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IDossierSpecial::IID}, IRef<IDossierSpecial>(Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get())));
  }
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID); }

  TPossede<TCourrierAssistance> Courrier(
      TypeStrategieMethodeEnvoiCA AStrategie = TypeStrategieMethodeEnvoiCA::SME_ForcerEnvoiHttp) {
    return TCourrierAssistanceSimple::Construire<TCourrierAssistance>(Information, FSessions, FAttente, AStrategie);
  }

  IRef<IInformationApplication> Information;
  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
  const IRef<IAttente> FAttente{new TAttenteBloquante};

private:
  std::optional<TVariableEnvironnement> FTmp;
};
