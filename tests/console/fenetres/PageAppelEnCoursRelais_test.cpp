// The console against the stand-in relay: the page of the selected relay is not freed while a remote call made
// from it waits, when the relay's entry locks meanwhile (a re-login that fails, a lost connection); the page goes
// from memory once the call has returned.

#include "ServicesRelaisEssai.h"

#include "serveurs/serveur/GestionServeurAdministre.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <csignal>

namespace {

class PageAppelEnCoursRelaisEssai : public ConsoleLogueeEssai {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConsoleLogueeEssai::SetUp());
    // The relay's pages read its state.
    Etat = Environnement.Chemin(u"etat.json"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ETAT_RELAIS_ESSAI), Etat));
  }

  String Etat;
};

}  // namespace

// The relay answers its test service late, so that the call stays under way; from the call's own wait the entry
// locks, by a re-login without credentials or by the relay's end, which cuts the connection. The page is out of
// sight once the failed re-login is over; in both cases it is still in memory when the call returns, and goes
// afterwards.
TEST_F(PageAppelEnCoursRelaisEssai, VerrouilleePendantUnAppelDeLaPage) {
  for (const bool ConnexionPerdue : {false, true}) {
    SCOPED_TRACE(ConnexionPerdue ? "connexion perdue" : "reconnexion refusée");
    TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisPageAppel"_s,
                        {u"--comptes"_s, FichierComptes, u"--etat"_s, Etat, u"--lenteur"_s, u"2000"_s});
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-AdminDistance"_s, u"-AdresseServeur"_s,
                                                           u"127.0.0.1"_s, u"-PortServeur"_s,
                                                           String::number(Relais.Port())});
    const TJournalMessages Messages;
    QPointer<QWidget> Page;
    bool Fait = false, VerrouilleSousAppel = false, MasqueeSousAppel = false, VivanteApresAppel = false;
    auto* const Console = new TConsoleLogueeEssai([&](TFormePrincipaleAdminServeur& AFenetre) {
      if (Fait) return Page.isNull();
      auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(AFenetre.GetEntiteCourante());
      if (!Serveur || !Serveur->EstAccessible() || Serveur->EstVerrouille() || !AFenetre.GetFramePage() ||
          QApplication::activeModalWidget())
        return false;
      Fait = true;
      Page = AFenetre.GetFramePage();
      const IRef<IServiceEssaiRelais> Service = Serveur->GetService<IServiceEssaiRelais>();
      // Run from the call's wait.
      QTimer::singleShot(0, [&, Serveur] {
        if (ConnexionPerdue) {
          ::kill(Relais.Pid(), SIGKILL);
          return;
        }
        Serveur->MemoriserIdentifiants({}, {});
        Serveur->ReLoguer(false);
        VerrouilleSousAppel = Serveur->EstVerrouille();
        MasqueeSousAppel = !Page.isNull() && !Page->isVisible();
      });
      try {
        Service->Patienter(0);
      } catch (const Exception&) {
        // The connection lost ends the call so.
      }
      VivanteApresAppel = !Page.isNull();
      return false;
    });
    Console->Execute();
    EXPECT_TRUE(Console->Atteint);
    Console->Free();
    EXPECT_TRUE(Fait);
    EXPECT_TRUE(VivanteApresAppel);
    if (!ConnexionPerdue) {
      EXPECT_TRUE(VerrouilleSousAppel);
      EXPECT_TRUE(MasqueeSousAppel);
    }
  }
}
