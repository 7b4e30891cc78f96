// The write-right check of the company's folder, run by the console's application object as a user starts it:
// the question, the repair asked of the administration helper (a shell in its place, which keeps the request)
// and the start that follows or the stop; and the windows that the end of the run leaves.

#include "application/InformationApplicationCommuneNorvik.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "gui/serveurs/ExecutantConfigAdminAide.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Processus.h"
#include "plateforme/Registre.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"
#include "support/ApplicationWidgets.h"
#include "support/Environnement.h"
#include "support/MessagesEssai.h"
#include "support/TubesMachineEssai.h"
#include "vcl/formes/Application.h"

#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class TConsoleDroitsDossierEssai final : public TApplicationAdminRelaisKiv {
  NORVIK_CLASSE(TConsoleDroitsDossierEssai, TApplicationAdminRelaisKiv);

  // AAide: the shell script that stands for the administration helper.
  explicit TConsoleDroitsDossierEssai(const String& AAide)
      : TApplicationAdminRelaisKiv(Creer<TInformationApplicationCommuneNorvik>(
                                       TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, false,
                                       TypePaysDistribution::FRANCE),
                                   nullptr, PortsInterditsRelaisKiv),
        FAide(AAide) {}

  bool FenetreCreee = false;
  // Run once the main window is made.
  std::function<void()> ApresFenetre;

protected:
  IRef<IGestionMessageSimple> CreerGestionnaireMessageSimple() override { return nullptr; }
  IRef<IExecutantConfigAdminWindows> CreerExecutantConfigAdmin() override {
    return IRef<IExecutantConfigAdminWindows>(
        Creer<TExecutantConfigAdminAide>(TAppelAideAdmin({u"/bin/sh"_s, u"-c"_s, FAide})));
  }
  // The console started: the run ends there.
  TCustomForm* CreerFichePrincipale() override {
    TCustomForm* const Fiche = TApplicationAdminRelaisKiv::CreerFichePrincipale();
    FenetreCreee = Fiche != nullptr;
    if (ApresFenetre) ApresFenetre();
    Application().Terminate();
    return Fiche;
  }

private:
  const String FAide;
};

class DroitsDossierSociete : public testing::Test {
protected:
  void SetUp() override {
    DefinirDossierTubesMachine(Environnement);
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(Donnees)), 0);
  }
  void TearDown() override {
    ::chmod(QFile::encodeName(Donnees).constData(), 0700);
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  // Makes the data folder, and so the company's below it, unwritable; answers the shell commands that repair it.
  String Bloquer() {
    ::chmod(QFile::encodeName(Donnees).constData(), 0700);
    QDir(Donnees).removeRecursively();
    QFile::remove(Donnees);
    // Root writes anywhere: a file where the data folder goes stops it too.
    if (geteuid() == 0) {
      QFile Bouchon(Donnees);
      EXPECT_TRUE(Bouchon.open(QIODevice::WriteOnly));
      return u"rm '%1' && mkdir '%1'"_s.arg(Donnees);
    }
    EXPECT_TRUE(QDir().mkpath(Donnees));
    EXPECT_EQ(::chmod(QFile::encodeName(Donnees).constData(), 0500), 0);
    return u"chmod 700 '%1'"_s.arg(Donnees);
  }

  // Runs the console with AAide for the helper; whether its main window was made.
  bool Executer(const String& AAide, std::function<void()> AApresFenetre = {}) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
    auto* const Console = new TConsoleDroitsDossierEssai(AAide);
    Console->ApresFenetre = std::move(AApresFenetre);
    Console->Execute();
    const bool Creee = Console->FenetreCreee;
    Console->Free();
    return Creee;
  }

  TEnvironnementPrive Environnement;
  const String Donnees = Environnement.Chemin(u"donnees"_s);
  const String Demande = Environnement.Chemin(u"demande"_s);
};

}  // namespace

// Each answer of the user, each outcome of the repair: the question names the company's folder, below the data
// folder; a repair that works lets the console start, anything else stops it with the folder named.
TEST_F(DroitsDossierSociete, QuestionPuisReparationParLAideAdministration) {
  const String DebutQuestion = u"Vous devez avoir les droits en écriture sur le dossier \""_s;
  const String FinQuestion =
      u"\" pour continuer.\r\nVoulez-vous corriger les droits sur ce dossier en tant qu'administrateur Windows ? | "_s;
  struct Cas {
    const char* Nom;
    Integer Reponse;
    // The helper keeps its request, then repairs the folder or runs this.
    bool Reparer;
    String Sinon;
    bool Demandee;
    // What the helper's refusal shows, when it refuses.
    String Refus;
  };
  const Cas LCas[] = {
      {"non", mrNo, false, {}, false, {}},
      {"oui, réparé", mrYes, true, {}, true, {}},
      {"oui, refusé", mrYes, false, u"; echo 'Refusé : pas de mot de passe' >&2; exit 1"_s, true,
       u"La modification de la machine n'a pas été faite : Refusé : pas de mot de passe | "_s},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Nom);
    const String Reparation = Bloquer();
    QFile::remove(Demande);
    SetCodeSortieProcessus(0);
    // The application's end takes the boxes' stack away with it: one journal per run.
    TJournalMessages Messages;
    Messages.Reponses = {C.Reponse};
    const String Aide = u"cat > '%1'"_s.arg(Demande) + (C.Reparer ? u" && "_s + Reparation : C.Sinon);
    EXPECT_EQ(Executer(Aide), C.Reparer);
    EXPECT_EQ(GetCodeSortieProcessus(), C.Reparer ? 0 : CodeSortieEchecInitialisation);
    ASSERT_FALSE(Messages.Journal.isEmpty());
    const String Question = Messages.Journal.takeFirst();
    ASSERT_TRUE(Question.startsWith(DebutQuestion) && Question.endsWith(FinQuestion)) << Question.toStdString();
    const String Dossier =
        Question.sliced(DebutQuestion.size(), Question.size() - DebutQuestion.size() - FinQuestion.size());
    EXPECT_TRUE(Dossier.startsWith(Donnees + u'/')) << Dossier.toStdString();
    QStringList Suite;
    if (!C.Refus.isEmpty()) Suite << C.Refus;
    if (!C.Reparer) Suite << u"Droits insuffisants | "_s;
    EXPECT_EQ(Messages.Journal, Suite);
    QFile Fichier(Demande);
    ASSERT_EQ(Fichier.open(QIODevice::ReadOnly), C.Demandee);
    if (!C.Demandee) continue;
    const TypeParamConfigAdminWindows Recue = DecoderParamConfigAdminWindows(String::fromUtf8(Fichier.readAll()));
    EXPECT_EQ(Recue.Titre, u"Attribution des droits"_s);
    EXPECT_EQ(Recue.DossierConfig, Dossier);
    EXPECT_TRUE(Recue.Affichages.EstVide());
    EXPECT_FALSE(Recue.ModeSilencieux);
  }
}

// Left open when the console ends: a menu popped up is hidden before the levels below finalise.
TEST_F(DroitsDossierSociete, LesMenusSurgissantsSontMasquesALaFin) {
  ApplicationWidgets();
  QMenu Menu;
  Menu.addAction(u"Action"_s);
  EXPECT_TRUE(Executer(u"cat > /dev/null"_s, [&] { Menu.popup(QPoint(10, 10)); }));
  EXPECT_FALSE(Menu.isVisible());
}
