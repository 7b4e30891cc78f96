#pragma once
// The console run whole against the stand-in relay, logged in: the password dialog answered with the account
// that the stand-in reads from its accounts file, and the stand-in's services declared, so that their proxies
// come back from the relay.

#include "ServicesRelaisEssai.h"

#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/authentification/DlgVerificationMDP.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Processus.h"
#include "support/ApplicationWidgets.h"
#include "support/ConsoleJusquaEssai.h"
#include "support/Environnement.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

// The account that the stand-in grants: written to its accounts file, typed into the password dialog.
struct TCompteConsoleEssai {
  String Login = u"admin"_s;
  String MotDePasse = u"Mot2Passe"_s;
};

// Answers the password dialog when it is the modal window and still open; whether it did. Once answered it
// stays the modal window until its loop is over, hence the check of its result.
inline bool RepondreMotDePasseEssai(const TCompteConsoleEssai& ACompte) {
  auto* const Dialogue = dynamic_cast<TDlgVerificationMDP*>(QApplication::activeModalWidget());
  if (!Dialogue || Dialogue->GetModalResult() != mrNone) return false;
  Dialogue->PUserName().SetText(ACompte.Login);
  Dialogue->EditMotDePasse().SetText(ACompte.MotDePasse);
  Dialogue->BtnOK().Click();
  return true;
}

using TBaseConsoleLogueeEssai = TConsoleJusquaEssai<TApplicationAdminRelaisKiv>;

// The console that logs in when asked before each step, and knows the stand-in's test services.
class TConsoleLogueeEssai : public TBaseConsoleLogueeEssai {
  NORVIK_CLASSE(TConsoleLogueeEssai, TBaseConsoleLogueeEssai);

  explicit TConsoleLogueeEssai(TEtape AEtape, TCompteConsoleEssai ACompte = {})
      : TBaseConsoleLogueeEssai(
            [AEtape = std::move(AEtape), ACompte = std::move(ACompte)](TFormePrincipaleAdminServeur& AFenetre) {
              RepondreMotDePasseEssai(ACompte);
              return AEtape(AFenetre);
            }) {}

protected:
  void Initialiser() override {
    TBaseConsoleLogueeEssai::Initialiser();
    DeclarerServicesRelaisEssai();
  }
};

// The console's data in a private environment, and the stand-in's accounts file holding Compte. The command
// line and the exit code that a console run leaves are put back for the next test.
class ConsoleLogueeEssai : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    ASSERT_TRUE(DonneesConsoleDansLEnvironnement(Environnement));
    QFile Comptes(Environnement.Chemin(u"comptes"_s));
    ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
    Comptes.write((Compte.Login + u':' + Compte.MotDePasse + u'\n').toUtf8());
    FichierComptes = Comptes.fileName();
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  const TCompteConsoleEssai Compte;
  TEnvironnementPrive Environnement;
  String FichierComptes;
};
