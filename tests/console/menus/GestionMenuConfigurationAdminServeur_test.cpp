// The Configuration menu: which actions show for each kind of entry, actions added by other parts, the machine
// administration it opens, and the menu emptied when the module goes.

#include "console/menus/GestionMenuConfigurationAdminServeur.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/GestionTraitementDiffere.h"
#include "plateforme/ALaSortie.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "services/configadmin/AfficheurConfigAdminWindows.h"
#include "services/configadmin/FicheConfigAdminWindowsSkinnee.h"
#include "services/configadmin/FrameConfigAdminWindows.h"
#include "support/ApplicationWidgets.h"
#include "support/BouclierEssai.h"
#include "support/Environnement.h"
#include "support/MenusEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "vcl/controles/ComCtrls.h"
#include "vcl/menus/ActnList.h"

namespace {

class TEntiteGenre final : public TEntiteAdministrable {
  NORVIK_CLASSE(TEntiteGenre, TEntiteAdministrable);

  TEntiteGenre(const IRef<IGestionTraitementDiffere>& ADiffere, Integer AGenre)
      : TEntiteAdministrable(nullptr, ADiffere, {}, {}), FGenre(AGenre) {}

  void SetVerrouille(bool) override {}
  Integer GetGenreEntree() override { return FGenre; }
  bool EstAccessible() override { return true; }
  String GetPageErreur() override { return {}; }
  bool SeLoguer() override { return true; }

protected:
  ~TEntiteGenre() override = default;

private:
  const Integer FGenre;
};

// The machine administration's window, registered as the console program registers it, for the scope.
class TEnregistrementAfficheur {
public:
  TEnregistrementAfficheur() {
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IAfficheurConfigAdminWindows::IID},
        IRef<IAfficheurConfigAdminWindows>(::Creer<TAfficheurConfigAdminWindows>()));
  }
  ~TEnregistrementAfficheur() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAfficheurConfigAdminWindows::IID);
  }
  TEnregistrementAfficheur(const TEnregistrementAfficheur&) = delete;
  TEnregistrementAfficheur& operator=(const TEnregistrementAfficheur&) = delete;
};

}  // namespace

// Without entry, or for an entry that is not a local server, only the languages (when there is a choice)
// and the about box remain.
TEST(MenuConfiguration, ActionsSelonLEntreeEtLesLangues) {
  ApplicationWidgets();
  DeclarerMetaInfosEntiteAdministrable();
  const IRef<IGestionTraitementDiffere> Differe(::Creer<TGestionTraitementDiffere>([] { return false; }));
  const TypeDefinitionsLangues Une = {{0x040C, 0x0C, true, u"Français"_s, true}};
  const TypeDefinitionsLangues Deux = {{0x040C, 0x0C, true, u"Français"_s, true},
                                       {0x0409, 0x09, true, u"English"_s, false}};
  struct Cas {
    Integer Genre;
    const TypeDefinitionsLangues* Langues;
    String Attendu;
  };
  const Cas LCas[] = {
      {0, &Une, u"A propos ..."_s},
      {0, &Deux, u"Langues ... A propos ..."_s},
      {GenreEntreeServeurLocal, &Une, u"Configuration HTTP... - A propos ..."_s},
      {GenreEntreeServeurDistant, &Deux, u"Langues ... A propos ..."_s},
      {GenreEntreeListeDistante, &Une, u"A propos ..."_s},
  };
  for (const Cas& C : LCas) {
    const TPossede<TMenuItem> Menu(new TMenuItem(nullptr));
    TPossede<TEntiteGenre> Entite;
    if (C.Genre != 0) Entite = TPossede<TEntiteGenre>(::Creer<TEntiteGenre>(Differe, C.Genre));
    const TPossede<TGestionMenuConfigurationAdminServeur> Module(
        new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr, *C.Langues));
    Module->AffecterMenu(Menu.Get());
    Menu->GetAction()->Update();
    EXPECT_EQ(TexteMenu(Menu.Get()), C.Attendu) << C.Genre;
  }
  Differe->Arreter();
}

TEST(MenuConfiguration, UneActionAjouteeRejointSonSecteurEtLesItemsPartentAvecLeModule) {
  ApplicationWidgets();
  const TPossede<TMenuItem> Menu(new TMenuItem(nullptr));
  TPossede<TGestionMenuConfigurationAdminServeur> Module(
      new TGestionMenuConfigurationAdminServeur(nullptr, nullptr, nullptr, nullptr));
  Module->AffecterMenu(Menu.Get());
  auto* const Complement = new TAction(Module.Get());
  Complement->SetCaption(u"Complément"_s);
  Module->AjouterAction(SecteurConfigurationComplement, Complement, TypePositionDansSecteur::aLaFin);
  ASSERT_GT(Menu->Count(), 0);
  EXPECT_EQ(Menu->Items(0)->GetCaption(), u"Complément"_s);
  Module = {};
  EXPECT_EQ(Menu->Count(), 0);
}

// The machine administration is offered for the machine's own servers (a local server, the remote-server
// list), with tabs to show and a window to show them in; it opens that window over its tabs and title.
TEST(MenuConfiguration, AdministrationDeLaMachine) {
  ApplicationWidgets();
  DeclarerMetaInfosEntiteAdministrable();
  const IRef<IGestionTraitementDiffere> Differe(::Creer<TGestionTraitementDiffere>([] { return false; }));
  const String Libelle = u"Administration des paramètres Windows ..."_s;
  struct Cas {
    Integer Genre;
    TypeAffichagesConfigAdminWindows Options;
    bool Afficheur;
    bool Offerte;
  };
  const Cas LCas[] = {
      {GenreEntreeServeurLocal, {TypeAffichageConfigAdminWindows::cawServices}, true, true},
      {GenreEntreeListeDistante, {TypeAffichageConfigAdminWindows::cawServices}, true, true},
      {GenreEntreeServeurDistant, {TypeAffichageConfigAdminWindows::cawServices}, true, false},
      {0, {TypeAffichageConfigAdminWindows::cawServices}, true, false},
      {GenreEntreeServeurLocal, {}, true, false},
      {GenreEntreeServeurLocal, {TypeAffichageConfigAdminWindows::cawServices}, false, false},
  };
  for (const Cas& C : LCas) {
    std::optional<TEnregistrementAfficheur> Afficheur;
    if (C.Afficheur) Afficheur.emplace();
    const TPossede<TMenuItem> Menu(new TMenuItem(nullptr));
    TPossede<TEntiteGenre> Entite;
    if (C.Genre != 0) Entite = TPossede<TEntiteGenre>(::Creer<TEntiteGenre>(Differe, C.Genre));
    const TPossede<TGestionMenuConfigurationAdminServeur> Module(
        new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr));
    Module->SetOptionsAdminConfig(C.Options);
    Module->AffecterMenu(Menu.Get());
    Menu->GetAction()->Update();
    EXPECT_EQ(TexteMenu(Menu.Get()).contains(Libelle), C.Offerte)
        << C.Genre << " " << TexteMenu(Menu.Get()).toStdString();
  }

  const TEnvironnementPrive Environnement;
  const TJournalMessages Messages;
  // The window's modal loop is the application's nested wait.
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  const TEnregistrementAfficheur Afficheur;
  const TPossede<TEntiteGenre> Entite(::Creer<TEntiteGenre>(Differe, GenreEntreeServeurLocal));
  const TPossede<TGestionMenuConfigurationAdminServeur> Module(
      new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr));
  Module->SetOptionsAdminConfig({TypeAffichageConfigAdminWindows::cawServices});
  String Titre;
  QList<bool> Onglets;
  QuandModaleOuverte<TFicheConfigAdminWindowsSkinnee>([&](TFicheConfigAdminWindowsSkinnee& AFiche) {
    Titre = AFiche.GetCaption();
    const TFrameConfigAdminWindows& Page = AFiche.Page();
    Onglets = {Page.OngletReservations().GetTabVisible(), Page.OngletLiaisons().GetTabVisible(),
               Page.OngletServices().GetTabVisible()};
  });
  EXPECT_TRUE(Module->GetActionParametresWindows()->Execute());
  EXPECT_EQ(Titre, u"Administration des paramètres Windows"_s);
  EXPECT_EQ(Onglets, (QList<bool>{false, false, true}));
  Differe->Arreter();
}

// A user who is not an administrator sees the shield beside the machine administration, and beside nothing
// else; an administrator sees none.
TEST(MenuConfiguration, BouclierDeLAdministrationDeLaMachine) {
  ApplicationWidgets();
  DeclarerMetaInfosEntiteAdministrable();
  const IRef<IGestionTraitementDiffere> Differe(::Creer<TGestionTraitementDiffere>([] { return false; }));
  const TEnregistrementAfficheur Afficheur;
  const TPossede<TEntiteGenre> Entite(::Creer<TEntiteGenre>(Differe, GenreEntreeServeurLocal));
  for (const bool Administrateur : {false, true}) {
    const TAdministrateurSimule Simulation(Administrateur);
    const TPossede<TMenuItem> Menu(new TMenuItem(nullptr));
    const TPossede<TGestionMenuConfigurationAdminServeur> Module(
        new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr));
    Module->SetOptionsAdminConfig({TypeAffichageConfigAdminWindows::cawServices});
    Module->AffecterMenu(Menu.Get());
    EXPECT_EQ(Module->GetImages() != nullptr, !Administrateur);
    EXPECT_EQ(Module->GetActionParametresWindows()->GetImageIndex(), Administrateur ? -1 : 0);
    EXPECT_EQ(IconeDansMenu(*Menu, u"Administration des paramètres Windows ..."_s), !Administrateur) << Administrateur;
    EXPECT_FALSE(IconeDansMenu(*Menu, u"Configuration HTTP..."_s));
  }
  Differe->Arreter();
}
