// The console run whole against the stand-in relay, which stops answering (its process stopped) while the
// administrator locks it: the lock takes effect at once, the page gone and the locked screen shown, without
// waiting for the relay's answer to the log-out, also while a page is being built; once the relay runs again,
// the administrator logs in again.

#include "application/GestionTraitementDiffere.h"
#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "console/pages/relais/FrameJournalEvenementsAS.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "graphisme/dessin/ZvDrawingZone.h"
#include "fenetres/navigation/ZvControleCollectionAffichage.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"
#include "support/SourisEssai.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <memory>

namespace {

// Far below the wait limit of a remote call: only a lock that waits for the relay reaches it.
constexpr qint64 DelaiVerrouRelaisFige = 30000;

// Nothing of the console under way: no window above the main one, no page being built, no remote call waiting,
// no deferred treatment queued (a page that the login asked for included).
bool ConsoleAuRepos(const TFormePrincipaleAdminServeur& AFenetre) {
  return !QApplication::activeModalWidget() && !AFenetre.EstChangementAffichageEnCours() &&
         !TSingletonDictionnaireExtensions::Get<IAttente>()->EstEnAttente() &&
         !TSingletonDictionnaireExtensions::Get<IGestionTraitementDiffere>()->ContientTraitements();
}

// The entry shown locked, its page gone and the lock's picture over the page area.
bool VerrouilleSansPage(TGestionServeurAdministre& AServeur, const TFormePrincipaleAdminServeur& AFenetre) {
  return AServeur.EstVerrouille() && AFenetre.GetZoneVerrouillage()->isVisible() && !AFenetre.GetFramePage();
}

// The relay's state, and the relay itself stopped and run again by the test; whatever ends the test, it runs
// again, for its own end.
class VerrouillageServeurMuetRelaisEssai : public ConsoleLogueeEssai {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConsoleLogueeEssai::SetUp());
    // The relay's pages read its state.
    Etat = Environnement.Chemin(u"etat.json"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ETAT_RELAIS_ESSAI), Etat));
    Relais = std::make_unique<TRelaisEssai>(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisVerrouFige"_s,
                                            QStringList{u"--comptes"_s, FichierComptes, u"--etat"_s, Etat});
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-AdminDistance"_s, u"-AdresseServeur"_s,
                                                           u"127.0.0.1"_s, u"-PortServeur"_s,
                                                           String::number(Relais->Port())});
  }
  void TearDown() override {
    Reprendre();
    ConsoleLogueeEssai::TearDown();
  }

  // Runs the console until AEtape answers true; false when it never did.
  static bool Executer(std::function<bool(TFormePrincipaleAdminServeur&)> AEtape) {
    auto* const Console = new TConsoleLogueeEssai(std::move(AEtape));
    Console->Execute();
    const bool Atteint = Console->Atteint;
    Console->Free();
    return Atteint;
  }

  bool Figer() {
    Fige = kill(Relais->Pid(), SIGSTOP) == 0;
    return Fige;
  }
  void Reprendre() {
    if (Fige) Fige = kill(Relais->Pid(), SIGCONT) != 0;
  }

  // AControle clicked from the main loop once the step is over: the step is then asked again from the nested
  // loops of the click's remote calls (a timer is never run again from its own handler).
  void CliquerApres(TFormePrincipaleAdminServeur& AFenetre, QWidget* AControle, QPoint APoint) {
    ClicEnCours = true;
    QTimer::singleShot(0, &AFenetre, [this, AControle, APoint] {
      CliquerEn(AControle, APoint);
      ClicEnCours = false;
    });
  }
  void CliquerVerrou(TFormePrincipaleAdminServeur& AFenetre) {
    QWidget* const Bouton = AFenetre.GetBoutonVerrou();
    CliquerApres(AFenetre, Bouton, QPoint(Bouton->width() / 2, Bouton->height() / 2));
  }
  // The lock button's action, from the main loop as CliquerApres: while a remote call waits, the windows are
  // disabled and take no click.
  void ActionnerVerrou(TFormePrincipaleAdminServeur& AFenetre) {
    ClicEnCours = true;
    QTimer::singleShot(0, &AFenetre, [this, &AFenetre] {
      AFenetre.GetBoutonVerrou()->Click();
      ClicEnCours = false;
    });
  }

  String Etat;
  TJournalMessages Messages;
  std::unique_ptr<TRelaisEssai> Relais;
  bool Fige = false;
  bool ClicEnCours = false;
  QElapsedTimer DepuisLeClic;
};

}  // namespace

// Logged in, the relay stopped, the administrator clicks the lock button: the entry locks and its page goes
// while the relay is still stopped. Running again, the relay takes a new login through the same button.
TEST_F(VerrouillageServeurMuetRelaisEssai, LeVerrouNAttendPasLeRelaisFige) {
  enum class TEtapeVerrouFige { Ouverture, Verrouillage, Reprise, Reconnexion } Etape = TEtapeVerrouFige::Ouverture;
  bool VerrouilleRelaisFige = false;
  EXPECT_TRUE(Executer([&](TFormePrincipaleAdminServeur& AFenetre) {
    auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(AFenetre.GetEntiteCourante());
    if (!Serveur) return false;
    // The relay's connection may be lost and made again once it runs again.
    const bool Pret = Serveur->EstAccessible() && AFenetre.GetBoutonVerrou()->isVisible();
    switch (Etape) {
    case TEtapeVerrouFige::Ouverture:
      if (!Pret || Serveur->EstVerrouille() || !AFenetre.GetFramePage() || !ConsoleAuRepos(AFenetre)) return false;
      if (!Figer()) return true;
      Etape = TEtapeVerrouFige::Verrouillage;
      DepuisLeClic.start();
      CliquerVerrou(AFenetre);
      return false;
    case TEtapeVerrouFige::Verrouillage:
      VerrouilleRelaisFige = VerrouilleSansPage(*Serveur, AFenetre);
      if (!VerrouilleRelaisFige && DepuisLeClic.elapsed() < DelaiVerrouRelaisFige) return false;
      // Locked, or the lock still waits for the relay: running again, the relay lets it end.
      Reprendre();
      Etape = TEtapeVerrouFige::Reprise;
      return false;
    case TEtapeVerrouFige::Reprise:
      if (ClicEnCours || !Pret || !Serveur->EstVerrouille() || QApplication::activeModalWidget()) return false;
      Etape = TEtapeVerrouFige::Reconnexion;
      CliquerVerrou(AFenetre);
      return false;
    case TEtapeVerrouFige::Reconnexion:
      // A login that the relay refused leaves the entry locked: the button is clicked again.
      if (!ClicEnCours && Serveur->EstVerrouille()) Etape = TEtapeVerrouFige::Reprise;
      return Pret && !Serveur->EstVerrouille() && AFenetre.GetFramePage();
    }
    return false;
  })) << int(Etape);
  EXPECT_TRUE(VerrouilleRelaisFige);
}

// The relay stopped while the journal's page is being built (its first read waits for the relay): the lock's
// picture shows at once, and the entry, once the relay runs again, stays locked without its page.
TEST_F(VerrouillageServeurMuetRelaisEssai, LeVerrouPendantLaConstructionDUnePage) {
  enum class TEtapePageFigee { Ouverture, Construction, Verrouillage, Fin } Etape = TEtapePageFigee::Ouverture;
  bool VerrouilleRelaisFige = false;
  bool PageApresConstruction = true;
  EXPECT_TRUE(Executer([&](TFormePrincipaleAdminServeur& AFenetre) {
    auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(AFenetre.GetEntiteCourante());
    TCollectionAffichage* const Pages = AFenetre.GetControleOnglets()->GetCollection();
    if (!Serveur || !Pages) return false;
    TObjetAffichage* const Journal = Pages->GetItemFromID(IdentifiantPageJournal);
    switch (Etape) {
    case TEtapePageFigee::Ouverture: {
      if (!Journal || !Serveur->EstAccessible() || Serveur->EstVerrouille() || !AFenetre.GetFramePage() ||
          ClicEnCours || !ConsoleAuRepos(AFenetre))
        return false;
      // From another page than the journal's.
      TObjetAffichage* Autre = nullptr;
      for (Integer I = 0; I < Pages->Nombre() && !Autre; ++I)
        if (Pages->Items(I) != Journal && AFenetre.GetControleOnglets()->GetOngletDeObjet(Pages->Items(I)))
          Autre = Pages->Items(I);
      if (!Autre) return true;
      if (Pages->GetObjetAffichageCourant() == Journal) {
        CliquerApres(AFenetre, AFenetre.GetControleOnglets()->GetOngletDeObjet(Autre), QPoint(30, 5));
        return false;
      }
      if (!Figer()) return true;
      Etape = TEtapePageFigee::Construction;
      CliquerApres(AFenetre, AFenetre.GetControleOnglets()->GetOngletDeObjet(Journal), QPoint(30, 5));
      return false;
    }
    case TEtapePageFigee::Construction:
      // The page change is a deferred treatment of the click.
      if (!AFenetre.EstChangementAffichageEnCours()) return false;
      Etape = TEtapePageFigee::Verrouillage;
      DepuisLeClic.start();
      ActionnerVerrou(AFenetre);
      return false;
    case TEtapePageFigee::Verrouillage:
      VerrouilleRelaisFige = VerrouilleSansPage(*Serveur, AFenetre);
      if (!VerrouilleRelaisFige && DepuisLeClic.elapsed() < DelaiVerrouRelaisFige) return false;
      Reprendre();
      Etape = TEtapePageFigee::Fin;
      return false;
    case TEtapePageFigee::Fin:
      // The answer of the page's read, under the secret the lock dropped, may close the connection: it is made
      // again.
      if (ClicEnCours || !Serveur->EstAccessible() || !ConsoleAuRepos(AFenetre)) return false;
      PageApresConstruction = !VerrouilleSansPage(*Serveur, AFenetre);
      return true;
    }
    return false;
  })) << int(Etape);
  EXPECT_EQ(Etape, TEtapePageFigee::Fin);
  EXPECT_TRUE(VerrouilleRelaisFige);
  EXPECT_FALSE(PageApresConstruction);
}
