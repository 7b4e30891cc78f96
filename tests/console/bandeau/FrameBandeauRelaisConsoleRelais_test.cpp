// The relay banner in the whole console, offscreen, against a stand-in relay of this machine that has no data
// server yet: the stop of the application is offered for it, and connecting without a data server leads to
// the data-server choice page.

#include "ServicesAdministrationRelaisEssai.h"
#include "ServicesRelaisEssai.h"

#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/bandeau/FrameBandeauRelais.h"
#include "gui/authentification/DlgVerificationMDP.h"
#include "gui/controles/ZvStdCtrls.h"
#include "gui/controles/editions/ZvEditPassword.h"
#include "gui/navigation/GroupesOngletsAffichages.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Processus.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"
#include "support/ConsoleJusquaEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"
#include "vcl/menus/ActnList.h"

#include <QApplication>
#include <QFile>

namespace {

using TBaseConsoleBandeauEssai = TConsoleJusquaEssai<TApplicationAdminRelaisKiv>;

// The console that knows the stand-in's own interfaces, as the other tests against it do.
class TConsoleBandeauEssai final : public TBaseConsoleBandeauEssai {
  NORVIK_CLASSE(TConsoleBandeauEssai, TBaseConsoleBandeauEssai);

  using TBaseConsoleBandeauEssai::TBaseConsoleBandeauEssai;

protected:
  void Initialiser() override {
    TBaseConsoleBandeauEssai::Initialiser();
    DeclarerServicesRelaisEssai();
    DeclarerServicesAdministrationRelaisEssai();
  }
};

// The administrator's answer to the login dialog, once it is the modal window.
void RepondreLoginBandeau() {
  auto* const Dialogue = dynamic_cast<TDlgVerificationMDP*>(QApplication::activeModalWidget());
  if (!Dialogue || Dialogue->GetModalResult() != mrNone) return;
  Dialogue->PUserName().SetText(u"admin"_s);
  Dialogue->EditMotDePasse().SetText(u"Mot2Passe"_s);
  Dialogue->BtnOK().Click();
}

String PageCourante(TFormePrincipaleAdminServeur& AFenetre) {
  const TCollectionAffichage* const Pages = AFenetre.GetControleOnglets()->GetCollection();
  const TObjetAffichage* const Page = Pages ? Pages->GetObjetAffichageCourant() : nullptr;
  return Page ? Page->GetIdentifiant() : String();
}

}  // namespace

TEST(FrameBandeauRelaisConsole, SansServeurDeDonneesLaConnexionMeneAuChoixDuServeur) {
  ApplicationWidgets();
  TEnvironnementPrive Environnement;
  ASSERT_TRUE(DonneesConsoleDansLEnvironnement(Environnement));
  const TJournalMessages Messages;
  QFile Comptes(Environnement.Chemin(u"comptes"_s));
  ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
  Comptes.write("admin:Mot2Passe\n");
  Comptes.close();
  QFile Etat(Environnement.Chemin(u"etat.json"_s));
  ASSERT_TRUE(Etat.open(QIODevice::WriteOnly));
  Etat.write(R"({"ClientsConnectes": 0, "Communication": {"PortTCP": 8193, "ActifTcp": true}})");
  Etat.close();
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisBandeau"_s,
                      {u"-Serveur"_s, u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, Comptes.fileName(), u"--etat"_s, Etat.fileName()});
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});

  // The relay open and disconnected from its data server; another page shown, then the connection asked.
  enum class TypeEtape { Ouverture, AutrePage, Connexion };
  TypeEtape Etape = TypeEtape::Ouverture;
  QStringList Vu;
  bool ArretVisible = false;
  bool ArretActif = false;
  auto* const Console = new TConsoleBandeauEssai([&](TFormePrincipaleAdminServeur& AFenetre) {
    RepondreLoginBandeau();
    auto* const Relais = dynamic_cast<TGestionServeurAdministreRelais*>(AFenetre.GetEntiteCourante());
    auto* const Bandeau = dynamic_cast<TFrameBandeauRelais*>(AFenetre.GetFrameBandeau());
    if (!Relais || !Bandeau || !Relais->EstAccessible() || Relais->EstVerrouille() ||
        Relais->GetEtatGenre() != EtatRelaisDeconnecte || PageCourante(AFenetre).isEmpty())
      return false;
    switch (Etape) {
    case TypeEtape::Ouverture:
      Bandeau->GetActionArreter()->Update();
      ArretVisible = Bandeau->GetActionArreter()->GetVisible();
      ArretActif = Bandeau->GetActionArreter()->GetEnabled();
      AFenetre.GetControleOnglets()->GetOngletParAdresse(u"MISEAJOUR"_s, true);
      Etape = TypeEtape::AutrePage;
      return false;
    case TypeEtape::AutrePage:
      if (PageCourante(AFenetre) != u"MISEAJOUR"_s) return false;
      Vu << PageCourante(AFenetre);
      Bandeau->GetActionConnexion()->Execute();
      Etape = TypeEtape::Connexion;
      return false;
    case TypeEtape::Connexion: Vu << PageCourante(AFenetre); return PageCourante(AFenetre) == u"CHOIXSERVEUR"_s;
    }
    return false;
  });
  Console->Execute();
  const bool Atteint = Console->Atteint;
  Console->Free();
  TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
  SetCodeSortieProcessus(0);

  EXPECT_TRUE(Atteint) << Vu.join(u", "_s).toStdString();
  EXPECT_TRUE(ArretVisible);
  EXPECT_TRUE(ArretActif);
  ASSERT_FALSE(Vu.isEmpty());
  EXPECT_EQ(Vu.first(), u"MISEAJOUR"_s);
  EXPECT_TRUE(Messages.Journal.join(u'\n').contains(u"Vous devez choisir un serveur avant de vous connecter."_s))
      << Messages.Journal.join(u'\n').toStdString();
}
