// The relay banner in the whole console, offscreen, against a stand-in relay of this machine that has no data
// server yet: the stop of the application is offered for it, and connecting without a data server leads to
// the data-server choice page; a base's name too long for the banner is cut in its middle.

#include "ServicesAdministrationRelaisEssai.h"

#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/bandeau/FrameBandeauRelais.h"
#include "fenetres/navigation/GroupesOngletsAffichages.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/LibelleCoupeEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"
#include "vcl/menus/ActnList.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The logged-in console that knows the stand-in's administration interfaces too.
class TConsoleBandeauEssai final : public TConsoleLogueeEssai {
  NORVIK_CLASSE(TConsoleBandeauEssai, TConsoleLogueeEssai);

  using TConsoleLogueeEssai::TConsoleLogueeEssai;

protected:
  void Initialiser() override {
    TConsoleLogueeEssai::Initialiser();
    DeclarerServicesAdministrationRelaisEssai();
  }
};

String PageCourante(TFormePrincipaleAdminServeur& AFenetre) {
  const TCollectionAffichage* const Pages = AFenetre.GetControleOnglets()->GetCollection();
  const TObjetAffichage* const Page = Pages ? Pages->GetObjetAffichageCourant() : nullptr;
  return Page ? Page->GetIdentifiant() : String();
}

using FrameBandeauRelaisConsole = ConsoleLogueeEssai;

}  // namespace

TEST_F(FrameBandeauRelaisConsole, SansServeurDeDonneesLaConnexionMeneAuChoixDuServeur) {
  TJournalMessages Messages;
  QFile Etat(Environnement.Chemin(u"etat.json"_s));
  ASSERT_TRUE(Etat.open(QIODevice::WriteOnly));
  Etat.write(R"({"ClientsConnectes": 0, "Communication": {"PortTCP": 8193, "ActifTcp": true}})");
  Etat.close();
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisBandeau"_s,
                      {u"-Serveur"_s, u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, FichierComptes, u"--etat"_s, Etat.fileName()});
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});

  // The relay open and disconnected from its data server; another page shown, then the connection asked: the
  // server's choice comes first, under the message that sends the user there.
  enum class TypeEtape { Ouverture, AutrePage, Connexion };
  TypeEtape Etape = TypeEtape::Ouverture;
  QStringList Vu;
  bool ArretVisible = false;
  bool ArretActif = false;
  // The page shown under the message.
  String PageSousLeMessage;
  auto* const Console = new TConsoleBandeauEssai([&](TFormePrincipaleAdminServeur& AFenetre) {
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
      Messages.AuMessage = [&] { PageSousLeMessage = PageCourante(AFenetre); };
      Bandeau->GetActionConnexion()->Execute();
      Messages.AuMessage = nullptr;
      Etape = TypeEtape::Connexion;
      return false;
    case TypeEtape::Connexion: Vu << PageCourante(AFenetre); return PageCourante(AFenetre) == u"CHOIXSERVEUR"_s;
    }
    return false;
  });
  Console->Execute();
  const bool Atteint = Console->Atteint;
  Console->Free();

  EXPECT_TRUE(Atteint) << Vu.join(u", "_s).toStdString();
  EXPECT_TRUE(ArretVisible);
  EXPECT_TRUE(ArretActif);
  ASSERT_FALSE(Vu.isEmpty());
  EXPECT_EQ(Vu.first(), u"MISEAJOUR"_s);
  EXPECT_TRUE(Messages.Journal.join(u'\n').contains(u"Vous devez choisir un serveur avant de vous connecter."_s))
      << Messages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(PageSousLeMessage, u"CHOIXSERVEUR"_s);
}

// "Arrêter l'application" of the "Fichier" menu: the relay's page goes and its tabs are disabled before the relay
// is asked to stop.
TEST_F(FrameBandeauRelaisConsole, LArretDeLApplicationQuitteLaPageDAbord) {
  const TJournalMessages Messages;
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisArret"_s,
                      {u"-Serveur"_s, u"{5E6F7A8B-9C0D-4E1F-8A2B-3C4D5E6F7A8B}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, FichierComptes});
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
  bool Demande = false;
  bool PageQuittee = false;
  auto* const Console = new TConsoleBandeauEssai([&](TFormePrincipaleAdminServeur& AFenetre) {
    auto* const Relais = dynamic_cast<TGestionServeurAdministreRelais*>(AFenetre.GetEntiteCourante());
    auto* const Bandeau = dynamic_cast<TFrameBandeauRelais*>(AFenetre.GetFrameBandeau());
    if (!Relais || !Bandeau) return false;
    if (!Relais->EstAccessible() || Relais->EstVerrouille() || !AFenetre.GetFramePage()) return false;
    Bandeau->GetActionArreter()->Update();
    if (!Bandeau->GetActionArreter()->GetEnabled()) return false;
    Demande = true;
    Bandeau->GetActionArreter()->Execute();
    PageQuittee = !AFenetre.GetFramePage() && !AFenetre.GetControleOnglets()->GetEnabled() &&
                  !AFenetre.GetControleOnglets()->GetCollection()->GetObjetAffichageCourant();
    return true;
  });
  Console->Execute();
  const bool Atteint = Console->Atteint;
  Console->Free();
  EXPECT_TRUE(Demande);
  EXPECT_TRUE(Atteint);
  EXPECT_TRUE(PageQuittee);
}

// The relay in service on a base whose path is wider than the banner: "..." takes the place of the path's middle,
// its last element shown whole.
TEST_F(FrameBandeauRelaisConsole, UnLongNomDeBaseCoupeAuMilieuDuChemin) {
  const String Dossier = u"\\\\serveur-donnees\\Bases\\Etablissements scolaires\\Lycée polyvalent Jean Moulin"
                         u"\\Emplois du temps des années scolaires successives\\Archives conservées\\"_s;
  const String Fichier = u"Année 2026-2027.kiv"_s;
  QFile Etat(Environnement.Chemin(u"etat.json"_s));
  ASSERT_TRUE(Etat.open(QIODevice::WriteOnly));
  Etat.write(QJsonDocument(QJsonObject{{u"Communication"_s, QJsonObject{{u"ActifTcp"_s, true}}},
                                       {u"ServeurDonnees"_s, QJsonObject{{u"AdresseIp"_s, u"127.0.0.1"_s},
                                                                         {u"PortTcp"_s, 8194},
                                                                         {u"NomBase"_s, Dossier + Fichier},
                                                                         {u"Connecte"_s, true}}}})
                 .toJson());
  Etat.close();
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisNomBase"_s,
                      {u"-Serveur"_s, u"{7A8B9C0D-1E2F-4A3B-8C4D-5E6F7A8B9C0D}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, FichierComptes, u"--etat"_s, Etat.fileName()});
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
  String Coupe;
  QImage Rendu, Attendu;
  auto* const Console = new TConsoleBandeauEssai([&](TFormePrincipaleAdminServeur& AFenetre) {
    auto* const Bandeau = dynamic_cast<TFrameBandeauRelais*>(AFenetre.GetFrameBandeau());
    if (!Bandeau || Bandeau->GetLabelNomBase()->GetCaption() != Dossier + Fichier) return false;
    TZvLabel& Libelle = *Bandeau->GetLabelNomBase();
    Coupe = TexteCoupe(Libelle, Dossier.chopped(1), u"\\"_s + Fichier);
    Rendu = RenduLibelle(Libelle);
    Attendu = RenduTexte(Libelle, Coupe);
    return true;
  });
  Console->Execute();
  const bool Atteint = Console->Atteint;
  Console->Free();
  ASSERT_TRUE(Atteint);
  EXPECT_TRUE(Coupe.startsWith(u"\\\\serveur-donnees"_s)) << Coupe.toStdString();
  EXPECT_LT(Coupe.size(), (Dossier + Fichier).size());
  EXPECT_EQ(Rendu, Attendu) << Coupe.toStdString();
}
