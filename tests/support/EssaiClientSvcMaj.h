#pragma once
// What the tests of the update clients share: a private environment whose machine pipe folder holds the
// update service's pipe, the service's account set to this one (the stand-in runs under it), an injected
// clock, and a non-graphical low-level client of a relay console over a parameter file of the environment.

#include "serveurs/misesajour/ClientBasNiveauSvcMajNonGraphique.h"

#include "application/ImplInformationApplication.h"
#include "communication/DeclarationsMetaInfos.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "serveurs/misesajour/InstallationSvcMaj.h"
#include "support/BoucleQtTest.h"
#include "support/CommunicationEssai.h"
#include "support/RegistreEssai.h"
#include "support/ServiceMajEssai.h"
#include "support/TubesMachineEssai.h"

#include <pwd.h>
#include <unistd.h>

inline Int64 GDecalage = 0;
inline Int64 HorlogeDecalee() { return TickCountCourant() + GDecalage; }

// Writes down what the subscribers are told.
class TAbonneNote final : public TImplemente<TObjetInterfacable, IAbonneClientSvcMaj> {
  NORVIK_CLASSE(TAbonneNote, TObjetInterfacable);

public:
  TAbonneNote() : TImplemente(true) {}
  void SurArretPourMaj() override { Lignes << u"arret"_s; }
  void SurMajProgrammee(TypeProduitNorvik, TypeGenreApplicationNorvik, const TypeVersion&, Integer,
                        TypeNatureDelaiAvantMaj) override {
    Lignes << u"programmee"_s;
  }
  void SurMajAnnulee() override { Lignes << u"annulee"_s; }

  QStringList Lignes;

protected:
  ~TAbonneNote() override = default;
};

inline String CompteCourant() {
  const passwd* const Compte = getpwuid(geteuid());
  return Compte ? QString::fromLocal8Bit(Compte->pw_name) : String();
}

class TEssaiClientSvcMaj : public TEssaiCommunication {
protected:
  void SetUp() override {
    ApplicationQtNoyau();
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
    DeclarerServicesClientSvcMaj();
    DefinirDossierTubesMachine(Environnement);
    EcrireConfigurationMachine(CleServiceMaj, ValeurCompteServiceMaj, CompteCourant());
    GDecalage = 0;
    THorlogeApplication::Definir(&HorlogeDecalee);
  }
  void TearDown() override {
    THorlogeApplication::Definir(nullptr);
    TEssaiCommunication::TearDown();
  }

  IRef<TClientBasNiveauSvcMaj> Client(const TypeParamClientSvcMaj& ADefaut = ParamDefaut()) {
    return IRef<TClientBasNiveauSvcMaj>(Creer<TClientBasNiveauSvcMajNonGraphique>(
        Information, Attente, Persistance(), nullptr, ADefaut, nullptr, [this] { ++Terminaisons; }));
  }
  IRef<IPersistanceParametresApplicatif> Persistance() {
    return IRef<IPersistanceParametresApplicatif>(Creer<TPersistanceParametresApplicatif>(
        Environnement.Chemin(u"config.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
  }
  static TypeParamClientSvcMaj ParamDefaut() {
    TypeParamClientSvcMaj Param;
    Param.OptionsMaj.Include(TypeOptionSvcMaj::osmMajAutomatique);
    Param.MajDemarrage = true;
    return Param;
  }
  // The client's call, with the EAbort or other exception it raised turned into its message.
  template <class F>
  static String MessageDe(F AAppel) {
    try {
      AAppel();
    } catch (const Exception& E) {
      return E.Message();
    }
    return String();
  }

  const IRef<IInformationApplication> Information{Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({6, 1, 2}),
      TypePlateforme::win64, TypePaysDistribution::SUISSE, TypeOrigineEnvironnementDeploiement::OED_Aucune)};
  Integer Terminaisons = 0;
};
