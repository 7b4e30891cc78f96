/*
 * Runs the common application level from start to end and checks what it registers, and tests the
 * platform checks for Wine, Windows, ICU and DOM XML. A test application replaces the run step: it
 * either writes to the test's journal which services it finds, or prepares a company folder and
 * keeps the result in its fields. The fixture first redirects the common data through the
 * registry, so the folder is created under a path chosen by the test. After Execute returns,
 * Executer appends one more entry, so one list comparison covers both the run and what remains
 * after it.
 */
#include "communication/application/ApplicationCommuneNorvik.h"

#include "application/ImplInformationApplication.h"
#include "communication/DeclarationsMetaInfos.h"
#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/I_JournalEvenements.h"
#include "objets/journaux/I_AdminJournalEvenement.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"
#include "plateforme/Registre.h"
#include "support/BoucleQtTest.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>

namespace {

using enum TypeGenreApplicationNorvik;

// An information object whose distribution file could not be read.
class TInformationSansDistribution final : public TInformationApplication {
  NORVIK_CLASSE(TInformationSansDistribution, TInformationApplication);

public:
  TInformationSansDistribution()
      : TInformationApplication(u"KIV"_s, TypeProduitNorvik::PZV_KIV, GAN_AdminRelais, TypeVersion::Create({2025}),
                                TypePlateforme::win64, TypePaysDistribution::FRANCE,
                                TypeOrigineEnvironnementDeploiement::OED_Aucune) {
    // This call is the difference from the information built by the fixture's Information(), whose
    // constructor arguments are the same; with it the start is expected to end in "Installation
    // incorrecte.".
    SetPaysDistribution(TypePaysDistribution::FRANCE, true);
  }
};

// Its run step records which services the common level registered, instead of running the loop; the
// failure of a step is recorded too.
class TApplicationCommuneEssai final : public TApplicationCommuneNorvik {
  NORVIK_CLASSE(TApplicationCommuneEssai, TApplicationCommuneNorvik);

public:
  // AJournal is kept by reference, so the caller's list has to outlive the application; the tests
  // call Free before their list goes out of scope.
  TApplicationCommuneEssai(const IRef<IInformationApplication>& AInformation, QStringList& AJournal)
      : TApplicationCommuneNorvik(AInformation, nullptr), FJournal(AJournal) {}

  // Prepares the company folder for AGroupe during the run step instead of recording the services.
  void PreparerPendantDeroulement(const String& AGroupe) { FGroupe = AGroupe; }
  // Accessible and Dossier are results of the run step: read them after Execute and before Free.
  bool Accessible = false;
  String Dossier;

protected:
  // With a group set, this branch writes nothing to the journal, so a journal that is not empty
  // then means that the initialisation failed.
  void Derouler() override {
    if (!FGroupe.isEmpty()) {
      Accessible = PreparerDossierSociete(Extension<IDossierSpecial>(false).Get(), Dossier, FGroupe);
      return;
    }
    // The null pointer serves only to deduce I, since a lambda's template argument is awkward to
    // give explicitly; it is not dereferenced.
    const auto Connu = [this]<class I>(const char16_t* ANom, I*) {
      FJournal << String::fromUtf16(ANom) + (Extension<I>(true) ? u" oui"_s : u" non"_s);
    };
    Connu(u"interlocuteurs", static_cast<IGestionnaireInterlocuteurs*>(nullptr));
    Connu(u"journal des opérations", static_cast<IAdminJournalEvenement*>(nullptr));
    Connu(u"journal d'événements", static_cast<IJournalEvenements*>(nullptr));
    // The lock object lives to the end of the method, so it spans both the lookup by name and the
    // query made on its result.
    TSingletonMetaInfo::TVerrou Verrou;
    const bool Declare =
        bool(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(u"ERoutageImpossible"_s)));
    FJournal << (Declare ? u"méta-informations oui"_s : u"méta-informations non"_s);
  }
  // The failure goes into the same list as the services, so a failed start reads as one message in
  // place of the four entries of Derouler.
  void SurEchecInitialisation(const String&, const String& AMessage) override { FJournal << AMessage; }

private:
  QStringList& FJournal;
  String FGroupe;
};

class ApplicationCommuneNorvik : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    ApplicationQtNoyau();
    TCleRegistre Cle;
    // A fatal failure in SetUp makes googletest skip the test body, so no application starts
    // without the redirection written below.
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(Chemin(u"donnees"_s))), 0);
  }
  // The application's end finalises the meta-information registry; the other tests need it.
  void TearDown() override { DeclarerMetaInfosCommunication(); }

  static IRef<IInformationApplication> Information(const TypeVersion& AVersion) {
    return IRef<IInformationApplication>(Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, GAN_AdminRelais, AVersion, TypePlateforme::win64,
        TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  }
  // Returns the entries of the run or of its failure, followed by one entry on the state after the
  // end.
  QStringList Executer(const IRef<IInformationApplication>& AInformation) {
    QStringList Journal;
    TApplicationCommuneEssai* const Application = new TApplicationCommuneEssai(AInformation, Journal);
    Application->Execute();
    // The dictionary is shared by the whole process, so a service left behind by the application
    // would still be found here; the event journal stands as the witness for the others.
    Journal << (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IJournalEvenements::IID)
                    ? u"reste enregistré"_s
                    : u"tout retiré"_s);
    Application->Free();
    return Journal;
  }
};

// The meta-information of the remote invocation is declared and the three services are there while the
// application runs, and gone after its end.
TEST_F(ApplicationCommuneNorvik, EnregistrementsEtDeclarations) {
  // Empties the registry first: "méta-informations oui" can then come only from the declarations
  // made by the application itself, not from an earlier test.
  TSingletonMetaInfo::Finaliser();
  EXPECT_EQ(Executer(Information(TypeVersion::Create({2025}))),
            (QStringList{u"interlocuteurs oui"_s, u"journal des opérations oui"_s, u"journal d'événements oui"_s,
                         u"méta-informations oui"_s, u"tout retiré"_s}));
}

// A broken installation stops the initialisation: nothing runs and nothing stays registered.
TEST_F(ApplicationCommuneNorvik, InstallationIncorrecte) {
  EXPECT_EQ(Executer(IRef<IInformationApplication>(Creer<TInformationSansDistribution>())),
            (QStringList{u"Installation incorrecte."_s, u"tout retiré"_s}));
}

// The folder is given to the effective group of the test process, because an unprivileged process
// may hand a file only to a group it belongs to.
TEST_F(ApplicationCommuneNorvik, DossierSocieteDonneAuGroupeDeLApplication) {
  // The result is null when the group has no entry, and it points to storage that a later group
  // lookup may overwrite; the name is copied into a String below.
  const group* const Groupe = getgrgid(getegid());
  ASSERT_NE(Groupe, nullptr);
  QStringList Journal;
  TApplicationCommuneEssai* const Application =
      new TApplicationCommuneEssai(Information(TypeVersion::Create({2025})), Journal);
  // Has to precede Execute, since Derouler chooses its branch by whether the group is empty.
  Application->PreparerPendantDeroulement(String::fromLocal8Bit(Groupe->gr_name));
  Application->Execute();
  // The results are copied out because the application no longer exists after Free.
  const bool Accessible = Application->Accessible;
  const String Dossier = Application->Dossier;
  Application->Free();
  EXPECT_TRUE(Journal.isEmpty()) << Journal.join(u'\n').toStdString();
  EXPECT_TRUE(Accessible);
  EXPECT_TRUE(Dossier.startsWith(Chemin(u"donnees"_s)));
  struct stat Etat {};
  ASSERT_EQ(stat(QFile::encodeName(Dossier).constData(), &Etat), 0);
  // Never to every user of the machine.
  EXPECT_EQ(Etat.st_mode & 07777, 02770u);
}

// An empty or unreadable version is accepted: the check refuses only a version it can read and
// finds below 10.0. "9.22" shows that numbers are compared, since as text it would sort after
// "10.0".
TEST(VerificationsPlateforme, VersionWine) {
  for (const QString& Acceptee : {u"10.0"_s, u"10"_s, u"11.2"_s, u""_s, u"inconnue"_s})
    EXPECT_NO_THROW(VerifierVersionWine(Acceptee)) << Acceptee.toStdString();
  EXPECT_LEVE(VerifierVersionWine(u"9.22"_s), Exception,
              u"Ce programme nécessite au minimum Wine 10.0 (Version détectée : 9.22)."_s);
}

TEST(VerificationsPlateforme, VersionWindows) {
  int Reconfigurations = 0;
  // Builds a reconfiguration step that counts its calls and reports the given result; the counter
  // is captured by reference, the result by copy.
  const auto Reconfigurer = [&](bool AReussi) {
    return std::function<bool()>([&Reconfigurations, AReussi] {
      ++Reconfigurations;
      return AReussi;
    });
  };
  // GAN_Indefini sets no minimum, so even version 6 passes.
  EXPECT_NO_THROW(VerifierVersionWindows(GAN_Indefini, 6, nullptr));
  EXPECT_NO_THROW(VerifierVersionWindows(GAN_AdminRelais, 10, Reconfigurer(true)));
  EXPECT_EQ(Reconfigurations, 0);
  EXPECT_LEVE(VerifierVersionWindows(GAN_AdminRelais, 6, nullptr), Exception,
              u"Ce programme nécessite au minimum Windows 10 / Windows Serveur 2016"_s);
  // A successful reconfiguration still raises, with its own message, as the running application
  // has to stop; a failed one falls back to the ordinary refusal below.
  EXPECT_LEVE(VerifierVersionWindows(GAN_AdminRelais, 6, Reconfigurer(true)), Exception,
              CommencePar(u"Wine a été reconfiguré et l'application va s'arrêter.\r\n"_s));
  EXPECT_LEVE(VerifierVersionWindows(GAN_AdminRelais, 6, Reconfigurer(false)), Exception,
              u"Ce programme nécessite au minimum Windows 10 / Windows Serveur 2016"_s);
  // One call for each of the two attempts at version 6 that had a step; version 10 did not use its
  // step.
  EXPECT_EQ(Reconfigurations, 2);
}

TEST(VerificationsPlateforme, IcuAuDelaDe2025) {
  struct Cas {
    TypeVersion Version;
    bool IcuExige;
  };
  // The limit itself, 2025 alone, does not require ICU, but {2025, 0, 0, 0} already counts as
  // beyond it: the number of components matters, not just their values.
  const Cas LCas[] = {{TypeVersion::Create({2025}), false},
                      {TypeVersion::Create({2024, 9, 0, 0}), false},
                      {TypeVersion::Create({2025, 0, 0, 0}), true},
                      {TypeVersion::Create({2026, 1, 0, 0}), true}};
  for (const Cas& UnCas : LCas) {
    // Once loaded, ICU satisfies the check whatever the version.
    EXPECT_NO_THROW(VerifierIcu(UnCas.Version, true));
    if (UnCas.IcuExige)
      EXPECT_LEVE(VerifierIcu(UnCas.Version, false), Exception,
                  u"La bibliothèque ICU (International Components for Unicode) n'est pas chargée."_s);
    else
      EXPECT_NO_THROW(VerifierIcu(UnCas.Version, false)) << UnCas.Version.VersChaine().toStdString();
  }
}

TEST(VerificationsPlateforme, DomXml) { EXPECT_NO_THROW(VerifierDomXml()); }

}  // namespace
