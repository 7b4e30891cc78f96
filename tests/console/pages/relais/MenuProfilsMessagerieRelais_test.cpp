// The configuration menu of the console, which never offers the mail profiles of a relay: the stand-in relay in
// its own process, the relay's server object logged in to it over TCP on loopback.
#include "listes/listes/grille/SelectionGrille.h"
#include "messagerie/fenetres/GestionProfilsMessagerieServeur.h"

#include "console/menus/GestionMenuConfigurationAdminServeur.h"
#include "console/pages/relais/PagesRelaisEssai.h"
#include "controles/controles/ZvStdCtrls.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/fenetres/FicheGestionProfilsMessagerie.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "vcl/menus/ActnList.h"

namespace {

class MenuProfilsMessagerie : public TEssaiPagesRelais {
protected:
  void SetUp() override {
    TEssaiPagesRelais::SetUp();
    DeclarerMetaInfosMessagerie();
  }
  void TearDown() override {
    TGestionProfilsMessagerieServeur::Retirer();
    TEssaiPagesRelais::TearDown();
  }
  void Demarrer(const char* AEtat) { DemarrerRelais(AEtat, u"\\\\.\\pipe\\essai\\menu-profils"_s, TypeVoie::Tcp); }
  TPossede<TGestionMenuConfigurationAdminServeur> Menu(TEntiteAdministrable* AEntite) {
    return TPossede<TGestionMenuConfigurationAdminServeur>(
        new TGestionMenuConfigurationAdminServeur(nullptr, AEntite, nullptr, Attente));
  }
  QStringList Profils() {
    QStringList Noms;
    for (const TypeProfilMessagerie& Profil : Serveur->GetService<IServiceProfilsMessagerie>()->RecupererListe())
      Noms << Profil.Identifiant + u'=' + Profil.Nom;
    return Noms;
  }
};

constexpr char CEtat[] = R"({"Messagerie": {"Profils": [
  {"Identifiant": "P1", "Nom": "Académie", "Serveur": "smtp.a.fr"},
  {"Identifiant": "P4", "Nom": "Hébergeur", "Serveur": "smtp.h.fr"}]}})";

// The menu never offers the mail profiles, even with the mail library and a relay that has them, nor after its
// update; executed anyway, the action opens the relay's profiles and what the window validates reaches the relay.
TEST_F(MenuProfilsMessagerie, LeMenuNOffrePasLesProfils) {
  Demarrer(CEtat);
  const TAttenteFenetres Fenetres;
  struct LCas {
    const char* Nom;
    bool Bibliotheque;
    bool AvecRelais;
  };
  const LCas Cas[] = {
      {"sans la bibliothèque", false, true}, {"sans entité", true, false}, {"bibliothèque et relais", true, true}};
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    if (C.Bibliotheque) TGestionProfilsMessagerieServeur::Declarer();
    const TPossede<TGestionMenuConfigurationAdminServeur> LMenu = Menu(C.AvecRelais ? Serveur.Get() : nullptr);
    TAction& Action = *LMenu->GetActionProfilsMessagerie();
    EXPECT_FALSE(Action.GetVisible());
    Action.Update();
    EXPECT_FALSE(Action.GetVisible());
    TGestionProfilsMessagerieServeur::Retirer();
  }

  TGestionProfilsMessagerieServeur::Declarer();
  const TPossede<TGestionMenuConfigurationAdminServeur> LMenu = Menu(Serveur.Get());
  TAction& Action = *LMenu->GetActionProfilsMessagerie();
  EXPECT_EQ(Action.GetCaption(), u"Gérer les profils d'envoi d'e-mails"_s);
  QStringList Noms;
  QuandModaleOuverte<TFicheGestionProfilsMessagerie>([&](TFicheGestionProfilsMessagerie& AFiche) {
    for (const auto& [Numero, Ligne] : AFiche.Profils())
      Noms << Ligne.Profil.Nom;
    EXPECT_EQ(AFiche.ListeProfils().GetFixedRows(), 2);
    ASSERT_TRUE(AFiche.SelectionnerProfil(u"Hébergeur"_s));
    AFiche.ListeProfils().GetListe()->Selection().SupprimerSelection();
    AFiche.BtnValider().Click();
  });
  EXPECT_TRUE(Action.Execute());
  EXPECT_EQ(Noms, (QStringList{u"Académie"_s, u"Hébergeur"_s}));
  EXPECT_EQ(Profils(), QStringList{u"P1=Académie"_s});
}

// A relay without the profile service: hidden as well.
TEST_F(MenuProfilsMessagerie, RelaisSansService) {
  TGestionProfilsMessagerieServeur::Declarer();
  Demarrer(R"({"Defaillances": {"ServicesAbsents": ["IServiceProfilsMessagerie"]}})");
  EXPECT_FALSE(Menu(Serveur.Get())->GetActionProfilsMessagerie()->GetVisible());
}

// A relay lost after the menu was made: the call's error is shown, no window, and the item stays hidden.
TEST_F(MenuProfilsMessagerie, RelaisPerduUneErreur) {
  TGestionProfilsMessagerieServeur::Declarer();
  Demarrer(CEtat);
  const TPossede<TGestionMenuConfigurationAdminServeur> LMenu = Menu(Serveur.Get());
  Relais.reset();
  ASSERT_TRUE(Servir([&] { return !Serveur->EstConnecte(); }));
  TJournalMessages Boites;
  EXPECT_TRUE(LMenu->GetActionProfilsMessagerie()->Execute());
  EXPECT_EQ(Boites.Journal.size(), 1) << Boites.Journal.join(u'\n').toStdString();
  LMenu->GetActionProfilsMessagerie()->Update();
  EXPECT_FALSE(LMenu->GetActionProfilsMessagerie()->GetVisible());
}

}  // namespace
