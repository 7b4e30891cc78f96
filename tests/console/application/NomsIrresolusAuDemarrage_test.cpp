// The console run whole, offscreen, with two hundred remote servers whose names do not resolve: its window
// shows and its loop serves events while the names are still being resolved, away from the main thread.

#include "application/ImplDossierSpecial.h"
#include "application/InformationApplicationCommuneNorvik.h"
#include "application/PersistanceParametresApplicatif.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Processus.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "support/ConsoleJusquaEssai.h"
#include "support/MessagesEssai.h"

#include <QPointer>
#include <QTimer>

namespace {

constexpr Integer NombreNomsIrresolus = 200;

// The servers whose name has had its answer: the resolver's reason is their last connection error.
Integer NomsRepondus() {
  Integer Nombre = 0;
  for (TGestionServeurAdministreSignale* const Serveur :
       TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>()->GetServeurs())
    if (!Serveur->GetDerniereErreurConnexion().isEmpty()) ++Nombre;
  return Nombre;
}

using TBaseConsoleNomsIrresolus = TConsoleJusquaEssai<TApplicationAdminRelaisKiv>;

// Posts an event as its window is made; the run ends once that event was served and a name has had its answer.
class TConsoleNomsIrresolus final : public TBaseConsoleNomsIrresolus {
  NORVIK_CLASSE(TConsoleNomsIrresolus, TBaseConsoleNomsIrresolus);

  TConsoleNomsIrresolus()
      : TBaseConsoleNomsIrresolus([this](TFormePrincipaleAdminServeur&) { return Servi && NomsRepondus() > 0; }) {}

  bool Servi = false;
  bool FenetreVisible = false;
  Integer Serveurs = 0;
  Integer RepondusQuandServi = -1;

protected:
  TCustomForm* CreerFichePrincipale() override {
    TCustomForm* const Fiche = TBaseConsoleNomsIrresolus::CreerFichePrincipale();
    if (Fiche)
      QTimer::singleShot(0, Fiche, [this, Fiche] {
        Servi = true;
        FenetreVisible = Fiche->isVisible();
        Serveurs = Integer(TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>()->GetServeurs().size());
        RepondusQuandServi = NomsRepondus();
      });
    return Fiche;
  }
};

class NomsIrresolusAuDemarrageEssai : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    ASSERT_TRUE(DonneesConsoleDansLEnvironnement(Environnement));
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
    // The console's own list, as the user's additions leave it.
    const IRef<IInformationApplication> Information = ::Creer<TInformationApplicationCommuneNorvik>(
        TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, false, TypePaysDistribution::FRANCE);
    const IRef<IListeServeursAdministresADistance> Liste(::Creer<TListeServeursAdministresADistance>(
        TPersistanceParametresApplicatif::CreateApplication(
            Information.Get(), IRef<IDossierSpecial>(::Creer<TDossierSpecial>(Information, nullptr, nullptr)).Get()),
        nullptr, PortsInterditsRelaisKiv));
    Liste->SetActive(true);
    for (Integer I = 0; I < NombreNomsIrresolus; ++I)
      Liste->AjouterServeur({.Identifiant = {},
                             .AdresseServeur = u"serveur-%1.invalid"_s.arg(I),
                             .PortServeur = 8193,
                             .Nom = u"Serveur %1"_s.arg(I),
                             .Description = {}});
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  TEnvironnementPrive Environnement;
  const TJournalMessages Messages;
};

}  // namespace

// The event posted as the window is made is served with the window on screen, before the names have all had
// their answer; the answers then come while the window lives.
TEST_F(NomsIrresolusAuDemarrageEssai, LaFenetreServieAvantLaResolutionDesNoms) {
  auto* const Console = new TConsoleNomsIrresolus();
  Console->Execute();
  EXPECT_TRUE(Console->Atteint);
  EXPECT_TRUE(Console->Servi);
  EXPECT_TRUE(Console->FenetreVisible);
  EXPECT_EQ(Console->Serveurs, NombreNomsIrresolus);
  EXPECT_GE(Console->RepondusQuandServi, 0);
  EXPECT_LT(Console->RepondusQuandServi, NombreNomsIrresolus);
  Console->Free();
}
