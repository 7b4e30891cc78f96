#include "application/ApplicationNorvik.h"

#include "ApplicationQtTest.h"
#include "application/GestionIcu.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "objets/durees/OutilDuree.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/I_ServiceTachesPlanifiees.h"
#include "noyau/systeme/IdentiteApplication.h"
#include "plateforme/Locale.h"
#include "plateforme/Registre.h"
#include "support/Environnement.h"
#include "application/GestionGlobaleEvenements.h"
#include "application/ImplContexteExecution.h"
#include "application/ImplInformationApplication.h"
#include "noyau/interfaces/I_ContexteExecution.h"
#include "noyau/fichiers/I_SurchargeRepertoiresWindows.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"

#include <gtest/gtest.h>

#include <QThread>

#include <functional>
#include <stdexcept>

#include <pthread.h>

namespace {

IRef<IInformationApplication> InformationEssai() {
  return IRef<IInformationApplication>(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({1, 2}),
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
}

IRef<IContexteExecution> ContexteEssai() {
  return IRef<IContexteExecution>(Creer<TContexteExecution>(TypeGenreContexteExecution::GCE_Serveur, u"essai"_s));
}

// Writes each step and each handler's arguments into the journal; a step runs its action, which may raise.
class TApplicationEssai final : public TApplicationNorvik {
  NORVIK_CLASSE(TApplicationEssai, TApplicationNorvik);

  explicit TApplicationEssai(QStringList& AJournal, const IRef<IInformationApplication>& AInformation = nullptr,
                             const IRef<IContexteExecution>& AContexte = nullptr)
      : TApplicationNorvik(AInformation, AContexte), FJournal(AJournal) {}

  std::function<void()> FSurInitialiser, FSurDerouler, FSurFinaliser;

protected:
  void Initialiser() override {
    TApplicationNorvik::Initialiser();
    FJournal << u"Initialiser"_s;
    if (FSurInitialiser) FSurInitialiser();
  }
  void Derouler() override {
    FJournal << u"Derouler"_s;
    if (FSurDerouler) FSurDerouler();
  }
  void Finaliser() override {
    FJournal << u"Finaliser"_s;
    if (FSurFinaliser) FSurFinaliser();
    TApplicationNorvik::Finaliser();
  }
  void SurEchecInitialisation(const String& AClasse, const String& AMessage) override {
    FJournal << u"SurEchecInitialisation [%1] %2"_s.arg(AClasse, AMessage);
  }
  void SurEchecDeroulement(const String& AClasse, const String& AMessage) override {
    FJournal << u"SurEchecDeroulement [%1] %2"_s.arg(AClasse, AMessage);
  }
  void SurEchecFinalisation(const String& AClasse, const String& AMessage) override {
    FJournal << u"SurEchecFinalisation [%1] %2"_s.arg(AClasse, AMessage);
  }

private:
  QStringList& FJournal;
};

struct TAbonneFermeture {
  QStringList& Journal;
  QString Nom;
  void SurFermeture() { Journal << u"fermeture "_s + Nom; }
};

// The machine's shared data live in the private environment: the special folders create theirs there.
class ApplicationNorvik : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    ApplicationQtTest();
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(Chemin(u"donnees"_s))), 0);
  }
  void TearDown() override { TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce); }
  QStringList FJournal;
  TAbonneFermeture FAbonnes[2] = {{FJournal, u"1"_s}, {FJournal, u"2"_s}};
};

// Each step's failure goes to its own handler with the exception's class and message; a failed
// initialisation skips the run but not the finalisation.
TEST_F(ApplicationNorvik, CycleDeVieEtGestionnairesDEchec) {
  struct Cas {
    int EtapeEnEchec;  // 0 none, 1 Initialiser, 2 Derouler, 3 Finaliser
    QStringList Attendu;
  };
  const auto Lever = [](int AEtape, int AEtapeEnEchec) {
    if (AEtape == 1 && AEtape == AEtapeEnEchec) throw EConvertError(u"valeur illisible"_s);
    if (AEtape == 2 && AEtape == AEtapeEnEchec) throw Exception(u"échec du déroulement"_s);
    if (AEtape == 3 && AEtape == AEtapeEnEchec) throw EAbort(u""_s);
  };
  for (const Cas& C : {
           Cas{0, {u"Initialiser"_s, u"Derouler"_s, u"Finaliser"_s}},
           Cas{1, {u"Initialiser"_s, u"SurEchecInitialisation [EConvertError] valeur illisible"_s, u"Finaliser"_s}},
           Cas{2,
               {u"Initialiser"_s, u"Derouler"_s, u"SurEchecDeroulement [Exception] échec du déroulement"_s,
                u"Finaliser"_s}},
           Cas{3, {u"Initialiser"_s, u"Derouler"_s, u"Finaliser"_s, u"SurEchecFinalisation [EAbort] "_s}},
       }) {
    FJournal.clear();
    TApplicationEssai* const Application = new TApplicationEssai(FJournal);
    Application->FSurInitialiser = [&] { Lever(1, C.EtapeEnEchec); };
    Application->FSurDerouler = [&] { Lever(2, C.EtapeEnEchec); };
    Application->FSurFinaliser = [&] { Lever(3, C.EtapeEnEchec); };
    Application->Execute();
    Application->Free();
    EXPECT_EQ(FJournal, C.Attendu) << "étape en échec " << C.EtapeEnEchec;
  }
}

// What is not an Exception bypasses the handlers and leaves Execute, once Finaliser has run.
TEST_F(ApplicationNorvik, AutreExceptionPasseApresLaFinalisation) {
  TApplicationEssai* const Application = new TApplicationEssai(FJournal);
  Application->FSurDerouler = [] { throw std::runtime_error("hors hiérarchie"); };
  EXPECT_THROW(Application->Execute(), std::runtime_error);
  Application->Free();
  EXPECT_EQ(FJournal, QStringList({u"Initialiser"_s, u"Derouler"_s, u"Finaliser"_s}));
}

// The constructor registers the context only with an information object; Initialiser names the thread and
// adds its services, which Finaliser removes; the destructor empties the registry.
TEST_F(ApplicationNorvik, Enregistrements) {
  // The registry is freed with the application: ask for it each time.
  const auto Connait = [](const TGUID& AGuid) {
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(AGuid);
  };
  TApplicationEssai* Application = new TApplicationEssai(FJournal, nullptr, ContexteEssai());
  EXPECT_FALSE(Connait(IContexteExecution::IID));
  EXPECT_TRUE(Connait(ISurchargeRepertoiresWindows::IID));
  Application->Free();

  Application = new TApplicationEssai(FJournal, InformationEssai(), ContexteEssai());
  EXPECT_TRUE(Connait(IInformationApplication::IID));
  EXPECT_TRUE(Connait(IContexteExecution::IID));
  Application->FSurDerouler = [&] {
    for (const TGUID& Guid :
         {IGestionIcu::IID, IGestionGlobaleEvenements::IID, IDossierSpecial::IID,
          IListePersistanceParametresApplicatif::IID, IOutilDuree::IID, IServiceTachesPlanifiees::IID})
      EXPECT_TRUE(Connait(Guid)) << GUIDToString(Guid).toStdString();
    // The context's folder, under the shared data of the private environment.
    EXPECT_EQ(TSingletonDictionnaireExtensions::Get<IDossierSpecial>()->GetDossierDonnees(),
              Chemin(u"donnees/Norvik/KIV/ADMINRELAIS/VERSION 1-0/FR/Serveurs/essai/"_s));
    EXPECT_EQ(QThread::currentThread()->objectName(), u"Thread principal"_s);
    EXPECT_FALSE(GetAppUserModelIdProcessus().isEmpty());
    char Nom[16] = {};
    pthread_getname_np(pthread_self(), Nom, sizeof Nom);
    EXPECT_STREQ(Nom, "Thread principa");
  };
  Application->Execute();
  for (const TGUID& Guid :
       {IGestionIcu::IID, IGestionGlobaleEvenements::IID, IDossierSpecial::IID,
        IListePersistanceParametresApplicatif::IID, IOutilDuree::IID, IServiceTachesPlanifiees::IID})
    EXPECT_FALSE(Connait(Guid)) << GUIDToString(Guid).toStdString();
  EXPECT_TRUE(Connait(IInformationApplication::IID));
  Application->Free();
  EXPECT_FALSE(Connait(IInformationApplication::IID));
}

// With the default options, the application's comparisons go through ICU from its initialisation to its
// finalisation: a hyphen weighs as punctuation there, not in the word sort.
TEST_F(ApplicationNorvik, ComparaisonsParIcuLeTempsDeLApplication) {
  const auto ParIcu = [] { return TServiceLocale::Comparer(u"co-op", u"coo") < 0; };
  TApplicationEssai* const Application = new TApplicationEssai(FJournal);
  Application->FSurDerouler = [&] { EXPECT_TRUE(ParIcu()); };
  Application->Execute();
  EXPECT_FALSE(ParIcu());
  Application->Free();
  EXPECT_EQ(FJournal, QStringList({u"Initialiser"_s, u"Derouler"_s, u"Finaliser"_s}));
}

// Initialiser declares the libraries' meta-information, the objets library's with the securite one's: from
// the run on, a reader re-creates their classes by name.
TEST_F(ApplicationNorvik, InitialiserDeclareLesMetaInfos) {
  TSingletonMetaInfo::Finaliser();
  TApplicationEssai* const Application = new TApplicationEssai(FJournal);
  Application->FSurDerouler = [] {
    TSingletonMetaInfo::TVerrou Verrou;
    for (const QString& Nom : {u"TChiffreurAESSerialisable"_s, u"EResultat"_s})
      EXPECT_TRUE(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(Nom))) << Nom.toStdString();
  };
  Application->Execute();
  Application->Free();
  EXPECT_EQ(FJournal, QStringList({u"Initialiser"_s, u"Derouler"_s, u"Finaliser"_s}));
}

// The closing event reaches each subscriber once, during the base finalisation, also after a failed run.
TEST_F(ApplicationNorvik, FermetureNotifieeUneFoisAChaqueAbonne) {
  TApplicationEssai* const Application = new TApplicationEssai(FJournal);
  Application->FSurDerouler = [&] {
    TGestionnaireInvocateursMultiples& Gestionnaire =
        TSingletonDictionnaireExtensions::Get<IGestionGlobaleEvenements>()->GetGestionnaireInvocateursMultiples();
    const auto Fermeture = Gestionnaire.GetInvocateur<TNotifFermetureApplication>();
    Fermeture.Abonner(TNotifFermetureApplication::De<&TAbonneFermeture::SurFermeture>(&FAbonnes[0]));
    Fermeture.Abonner(TNotifFermetureApplication::De<&TAbonneFermeture::SurFermeture>(&FAbonnes[1]));
    throw Exception(u"échec"_s);
  };
  Application->Execute();
  Application->Free();
  EXPECT_EQ(FJournal, QStringList({u"Initialiser"_s, u"Derouler"_s, u"SurEchecDeroulement [Exception] échec"_s,
                                   u"Finaliser"_s, u"fermeture 1"_s, u"fermeture 2"_s}));
}

}  // namespace
