// The console run whole against the stand-in relay, logged in, the relay's publication page shown: locking while
// a modal window is open above the main window closes it; locking while an in-place entry runs ends it without
// sending what was typed. Either way the lock applies afterwards, from the idle queue: the page is still there
// when the lock returns, and goes once the window is alone again.

#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/apropos/FicheAProposDe.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "console/menus/GestionMenuConfigurationAdminServeur.h"
#include "console/pages/relais/FrameParametresPublicationRelais.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "fenetres/navigation/ZvControleCollectionAffichage.h"
#include "graphisme/dessin/ZvDrawingZone.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/RelaisEssai.h"
#include "support/ScenarioSaisieEssai.h"
#include "support/SourisEssai.h"
#include "vcl/menus/Menus.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {

// What is open above the relay's page when the console locks.
enum class TypeOuvert { Modale, Saisie };

TMenuItem* ItemMenu(TMenuItem* AMenu, const String& ALibelle) {
  for (Integer I = 0; I < AMenu->Count(); ++I)
    if (AMenu->Items(I)->GetVisible() && AMenu->Items(I)->GetCaption() == ALibelle) return AMenu->Items(I);
  return nullptr;
}

// The relay refuses every UDP port: a port that the entry sent would show its refusal.
class VerrouillageFenetresRelaisEssai : public ConsoleLogueeEssai, public testing::WithParamInterface<TypeOuvert> {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConsoleLogueeEssai::SetUp());
    QFile Modele(QStringLiteral(ETAT_RELAIS_ESSAI));
    ASSERT_TRUE(Modele.open(QIODevice::ReadOnly));
    QJsonObject Etat = QJsonDocument::fromJson(Modele.readAll()).object();
    Etat[u"Defaillances"_s] = QJsonObject{{u"Echecs"_s, QJsonArray{u"SetPortUDP"_s}}};
    QFile Fichier(Environnement.Chemin(u"etat.json"_s));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(QJsonDocument(Etat).toJson());
    Fichier.close();
    Relais =
        std::make_unique<TRelaisEssai>(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisVerrouFenetres"_s,
                                       QStringList{u"--comptes"_s, FichierComptes, u"--etat"_s, Fichier.fileName()});
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-AdminDistance"_s, u"-AdresseServeur"_s,
                                                           u"127.0.0.1"_s, u"-PortServeur"_s,
                                                           String::number(Relais->Port())});
  }

  std::unique_ptr<TRelaisEssai> Relais;
};

}  // namespace

TEST_P(VerrouillageFenetresRelaisEssai, LeVerrouFermeCeQuiEstOuvertPuisSApplique) {
  const TJournalMessages Messages;
  TScenarioSaisiesEssai Utilisateur;
  enum class TypeEtape { Page, Ouverture, Verrouillage, Fin } Etape = TypeEtape::Page;
  // Right after the lock's click: what was open is ended, the page still shown.
  bool Ferme = false;
  bool PageApresClic = false;
  bool EnAttente = false;
  // The lock's click from inside what is open: the modal dialog's loop, or the in-place entry's.
  const auto Verrouiller = [&](TFormePrincipaleAdminServeur& AFenetre, const std::function<bool()>& AFerme) {
    AFenetre.GetBoutonVerrou()->Click();
    Ferme = AFerme();
    PageApresClic = AFenetre.GetFramePage() != nullptr;
    Etape = TypeEtape::Verrouillage;
  };
  auto* const Console = new TConsoleLogueeEssai([&](TFormePrincipaleAdminServeur& AFenetre) {
    auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(AFenetre.GetEntiteCourante());
    if (!Serveur || !Serveur->EstAccessible()) return false;
    auto* const Page = dynamic_cast<TFrameParametresPublicationRelais*>(AFenetre.GetFramePage());
    switch (Etape) {
    case TypeEtape::Page:
      if (Serveur->EstVerrouille() || !AFenetre.GetFramePage() || QApplication::activeModalWidget() ||
          AFenetre.EstChangementAffichageEnCours())
        return false;
      if (!Page) {
        AFenetre.GetControleOnglets()->GetOngletParAdresse(u"PARAMETRESCONNEXION"_s, true);
        return false;
      }
      Etape = TypeEtape::Ouverture;
      QTimer::singleShot(0, &AFenetre, [&, Page, Fenetre = &AFenetre] {
        if (GetParam() == TypeOuvert::Modale) {
          QuandModaleOuverte<TFicheAProposDe>([&, Fenetre](TFicheAProposDe& AFiche) {
            Verrouiller(*Fenetre, [&AFiche] { return AFiche.GetModalResult() == mrCancel; });
          });
          ItemMenu(Fenetre->GetMenuConfiguration(), MenuConfiguration_RS_APropos.Chaine())->Click();
          return;
        }
        // The entry's loop runs inside the click: typed into, then the lock, from within it.
        TZvPanelEdit* const Champ = &Page->PanelSaisiePortDEcouteUDP();
        Utilisateur.Jouer({[&, Champ, Fenetre] {
          EnAttente = true;
          QLineEdit* const Editeur = EditeurSaisieOuverte(*Champ);
          ASSERT_NE(Editeur, nullptr);
          Editeur->selectAll();
          Taper(Editeur, u"9100"_s);
          // Abandoned: its loop ends once this step returns.
          Verrouiller(*Fenetre, [] { return TSingletonGestionSaisies::GetEtatSaisie() == TEtatSaisie::esAnnulation; });
        }});
        Cliquer(*Champ);
      });
      return false;
    case TypeEtape::Ouverture: return false;
    case TypeEtape::Verrouillage:
      if (QApplication::activeModalWidget() || TSingletonGestionSaisies::EstEnSaisie()) return false;
      Etape = TypeEtape::Fin;
      return false;
    case TypeEtape::Fin:
      return Serveur->EstVerrouille() && AFenetre.GetZoneVerrouillage()->isVisible() && !AFenetre.GetFramePage();
    }
    return false;
  });
  Console->Execute();
  const bool Atteint = Console->Atteint;
  Console->Free();
  EXPECT_TRUE(Atteint) << int(Etape);
  if (GetParam() == TypeOuvert::Saisie) {
    EXPECT_TRUE(EnAttente);
  }
  EXPECT_TRUE(Ferme);
  EXPECT_TRUE(PageApresClic);
  EXPECT_FALSE(Messages.Journal.join(u'\n').contains(u"SetPortUDP"_s)) << Messages.Journal.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ouvert, VerrouillageFenetresRelaisEssai,
                         testing::Values(TypeOuvert::Modale, TypeOuvert::Saisie),
                         [](const testing::TestParamInfo<TypeOuvert>& AInfo) {
                           return AInfo.param == TypeOuvert::Modale ? "FenetreModale" : "SaisieSurPlace";
                         });
