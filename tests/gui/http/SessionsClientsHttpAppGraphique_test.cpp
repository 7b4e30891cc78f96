/*
 * Exercises the HTTP sessions object through real modal dialogs, against a local test server and a
 * test proxy. The calls under test block while a dialog is open, so a timer is armed beforehand
 * and answers from inside the nested event loop. The callbacks copy captions into local variables,
 * which are checked once the call has returned and the dialog may be gone.
 */
#include "gui/http/SessionsClientsHttpAppGraphique.h"

#include "gui/authentification/DlgVerificationMDP.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "gui/http/FicheConfigClientsHttp.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Environnement.h"
#include "support/PairsEssai.h"
#include "support/SourisEssai.h"

#include <QApplication>
#include <QTimer>

namespace {

class SessionsClientsHttpAppGraphique : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FUrl = std::make_unique<TVariableEnvironnement>("NORVIK_URL_TEST_HTTP",
                                                    u"http://127.0.0.1:%1/taille/3"_s.arg(FServeur.Port()).toUtf8());
    FSessions = Creer<TSessionsClientsHttpAppGraphique>(FEnvironnement.Chemin(u"Commun/"_s), u"Essai/1.0"_s);
    FSessions->SupprimerTabUrlTest(FSessions->GetTabUrlTest());
    FAttente = TSingletonDictionnaireExtensions::Get<IAttente>();
  }
  void TearDown() override {
    // Drops this reference before the base class tears its environment down. The URL variable, the
    // server and the private environment are members, so they outlive it until the fixture is
    // destroyed.
    FSessions = IRef<TSessionsClientsHttpAppGraphique>();
    TEssaiBoucleApplication::TearDown();
  }

  TEnvironnementPrive FEnvironnement;
  // Declared before FUrl, whose value contains this server's port. Destruction runs in reverse, so
  // the variable goes before the server it names.
  TServeurHttpEssai FServeur;
  std::unique_ptr<TVariableEnvironnement> FUrl;
  IRef<TSessionsClientsHttpAppGraphique> FSessions;
  IRef<IAttente> FAttente;
};

}  // namespace

// A proxy that asks for credentials: the login dialog names it; what the user gives is stored and the test
// passes through; a cancelled dialog leaves the result in need of credentials.
TEST_F(SessionsClientsHttpAppGraphique, IdentifiantsDuProxyDemandes) {
  const TProxyEssai Proxy("alice", "s3cret");
  // The cancelled pass comes first: the accepted one stores the credentials, and the final check
  // of the cancelled pass needs them absent.
  for (const bool Valider : {false, true}) {
    String Titre, Message;
    // The test runs nested loops before the dialog shows: watch for it.
    QTimer Veille;
    QObject::connect(&Veille, &QTimer::timeout, [&] {
      auto* const Dialogue = dynamic_cast<TDlgVerificationMDP*>(QApplication::activeModalWidget());
      // No dialog yet: the timer keeps running and looks again 20 ms later.
      if (!Dialogue) return;
      Veille.stop();
      Titre = Dialogue->GetCaption();
      Message = Dialogue->LabelExplication().GetCaption();
      Dialogue->PUserName().SetText(u"alice"_s);
      Dialogue->EditMotDePasse().SetText(u"s3cret"_s);
      // Both fields are filled even before a cancel, which shows that typed credentials are not
      // stored unless confirmed.
      Cliquer(Valider ? Dialogue->BtnOK() : Dialogue->BtnCancel());
    });
    Veille.start(20);
    const TypeTabResultatsTestsConfigClientsHttp Resultats = FSessions->TesterProxy(Proxy.Adresse(), FAttente.Get());
    EXPECT_EQ(Titre, u"Demande d'authentification"_s);
    EXPECT_EQ(Message, u"Veuillez vous authentifier auprès du serveur proxy "_s + Proxy.Adresse());
    ASSERT_EQ(Resultats.size(), 1);
    EXPECT_EQ(Resultats.first().Etat, Valider ? TypeEtatTestConfigClientsHttp::etcSucces
                                              : TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire);
    EXPECT_EQ(FSessions->GetTabProxiesAvecInfoAuth().contains(Proxy.Adresse()), Valider);
  }
}

// The configuration dialog shows modally over the sessions and goes when closed.
TEST_F(SessionsClientsHttpAppGraphique, Configuration) {
  String Titre;
  // A zero delay fires only once an event loop runs, here after AfficherConfiguration has been
  // called.
  QTimer::singleShot(0, [&] {
    auto* const Fiche = dynamic_cast<TFicheConfigClientsHttp*>(QApplication::activeModalWidget());
    ASSERT_NE(Fiche, nullptr);
    Titre = Fiche->GetCaption();
    Fiche->Close();
  });
  FSessions->AfficherConfiguration(FAttente.Get(), false);
  EXPECT_EQ(Titre, u"Configuration HTTP"_s);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
