// The Configuration menu: which actions show for each kind of entry, actions added by other parts, the machine
// administration it opens, and the menu emptied when the module goes.

#include "console/menus/GestionMenuConfigurationAdminServeur.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/GestionTraitementDiffere.h"
#include "application/ImplContexteExecution.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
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

// An entry reduced to its kind: it reports itself accessible, logged in and without error page, so
// that what the menu shows turns on the kind, the folders and the context given by each test.
class TEntiteGenre final : public TEntiteAdministrable {
  NORVIK_CLASSE(TEntiteGenre, TEntiteAdministrable);

  TEntiteGenre(const IRef<IGestionTraitementDiffere>& ADiffere, Integer AGenre,
               const IRef<IDossierSpecial>& ADossiers = nullptr, const String& AContexte = String())
      : TEntiteAdministrable(nullptr, ADiffere, {}, {}), FGenre(AGenre) {
    FDossierSpecial = ADossiers;
    // An empty identifier leaves the entry without a context of its own. The menu tests give
    // folders and identifier together or not at all.
    if (!AContexte.isEmpty())
      FContexteExecution = ::Creer<TContexteExecution>(TypeGenreContexteExecution::GCE_Serveur, AContexte);
  }

  void SetVerrouille(bool) override {}
  Integer GetGenreEntree() override { return FGenre; }
  bool EstAccessible() override { return true; }
  String GetPageErreur() override { return {}; }
  bool SeLoguer() override { return true; }

protected:
  // Being protected, the destructor rules out a local variable of this type in the tests, which
  // create it with Creer and hold it in a TPossede.
  ~TEntiteGenre() override = default;

private:
  const Integer FGenre;
};

// The machine administration's window, registered as the console program registers it, for the scope.
class TEnregistrementAfficheur {
public:
  // The dictionary of extensions is shared by the whole program, so what is registered here stays
  // visible to later cases and tests until the destructor removes it.
  TEnregistrementAfficheur() {
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IAfficheurConfigAdminWindows::IID},
        IRef<IAfficheurConfigAdminWindows>(::Creer<TAfficheurConfigAdminWindows>()));
  }
  ~TEnregistrementAfficheur() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAfficheurConfigAdminWindows::IID);
  }
  // A copy's destructor would remove the registration while the first object still counts on it.
  TEnregistrementAfficheur(const TEnregistrementAfficheur&) = delete;
  TEnregistrementAfficheur& operator=(const TEnregistrementAfficheur&) = delete;
};

}  // namespace

// Without entry, or for an entry that is not a local server, only the languages (when there is a choice)
// and the about box remain. The configuration files are offered for a local server with folders of its own.
TEST(MenuConfiguration, ActionsSelonLEntreeEtLesLangues) {
  ApplicationWidgets();
  DeclarerMetaInfosEntiteAdministrable();
  const IRef<IGestionTraitementDiffere> Differe(::Creer<TGestionTraitementDiffere>([] { return false; }));
  const IRef<IDossierSpecial> Dossiers(::Creer<TDossierSpecial>(
      ::Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais,
                                       TypeVersion(), TypePlateforme::win64, TypePaysDistribution::FRANCE,
                                       TypeOrigineEnvironnementDeploiement::OED_Aucune),
      nullptr, nullptr));
  const TypeDefinitionsLangues Une = {{0x040C, 0x0C, true, u"Français"_s, true}};
  const TypeDefinitionsLangues Deux = {{0x040C, 0x0C, true, u"Français"_s, true},
                                       {0x0409, 0x09, true, u"English"_s, false}};
  struct Cas {
    // 0 stands for no entry at all: none is created and the module receives a null pointer.
    Integer Genre;
    const TypeDefinitionsLangues* Langues;
    // True gives the entry both the folders and the context identifier "{C0}", false neither of
    // them.
    bool AvecDossiers;
    String Attendu;
  };
  // The second and third local server rows differ only in AvecDossiers, which alone brings in the
  // configuration files. The remote server row has folders too and still does not get them, so the
  // kind counts as well as the folders.
  const Cas LCas[] = {
      {0, &Une, false, u"A propos ..."_s},
      {0, &Deux, false, u"Langues ... A propos ..."_s},
      {GenreEntreeServeurLocal, &Une, false, u"Configuration HTTP... - A propos ..."_s},
      {GenreEntreeServeurLocal, &Une, true,
       u"Configuration HTTP... - Accéder aux fichiers de configuration de l'application ... - A propos ..."_s},
      {GenreEntreeServeurDistant, &Deux, true, u"Langues ... A propos ..."_s},
      {GenreEntreeListeDistante, &Une, false, u"A propos ..."_s},
  };
  for (const Cas& C : LCas) {
    // Menu and Entite are declared before Module so that they are destroyed after it: the module
    // takes its items out of the menu when it goes, and it was given a plain pointer to the entry.
    const TPossede<TMenuItem> Menu(new TMenuItem(nullptr));
    TPossede<TEntiteGenre> Entite;
    if (C.Genre != 0)
      Entite = TPossede<TEntiteGenre>(::Creer<TEntiteGenre>(Differe, C.Genre, C.AvecDossiers ? Dossiers : nullptr,
                                                            C.AvecDossiers ? u"{C0}"_s : String()));
    const TPossede<TGestionMenuConfigurationAdminServeur> Module(
        new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr, *C.Langues));
    Module->AffecterMenu(Menu.Get());
    // The update comes after the menu is attached and before its text is read, so that the text
    // compared is the one for this entry.
    Menu->GetAction()->Update();
    EXPECT_EQ(TexteMenu(Menu.Get()), C.Attendu) << C.Genre;
  }
  // Each test that creates a deferred-processing manager stops it explicitly before its own
  // reference goes.
  Differe->Arreter();
}

TEST(MenuConfiguration, UneActionAjouteeRejointSonSecteurEtLesItemsPartentAvecLeModule) {
  ApplicationWidgets();
  const TPossede<TMenuItem> Menu(new TMenuItem(nullptr));
  // Not const, unlike in the other tests, because it is emptied below while the menu lives on.
  TPossede<TGestionMenuConfigurationAdminServeur> Module(
      new TGestionMenuConfigurationAdminServeur(nullptr, nullptr, nullptr, nullptr));
  Module->AffecterMenu(Menu.Get());
  // The module is the owner of this action, so the test does not free it and must not use it once
  // the module has gone.
  auto* const Complement = new TAction(Module.Get());
  Complement->SetCaption(u"Complément"_s);
  // aLaFin places the action at the end of its sector, not of the menu. It is still expected as
  // the menu's first item, since its sector comes ahead of the others shown.
  Module->AjouterAction(SecteurConfigurationComplement, Complement, TypePositionDansSecteur::aLaFin);
  // Guards the read of item 0 below, which an empty menu could not answer.
  ASSERT_GT(Menu->Count(), 0);
  EXPECT_EQ(Menu->Items(0)->GetCaption(), u"Complément"_s);
  // Assigning an empty holder destroys the module here rather than at the end of the test. The
  // count must then be 0, so the items are really removed and not merely hidden.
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
  // The first two rows meet every condition. Each of the others breaks one: a remote server, no
  // entry, no tab to show, no window registered.
  const Cas LCas[] = {
      {GenreEntreeServeurLocal, {TypeAffichageConfigAdminWindows::cawServices}, true, true},
      {GenreEntreeListeDistante, {TypeAffichageConfigAdminWindows::cawServices}, true, true},
      {GenreEntreeServeurDistant, {TypeAffichageConfigAdminWindows::cawServices}, true, false},
      {0, {TypeAffichageConfigAdminWindows::cawServices}, true, false},
      {GenreEntreeServeurLocal, {}, true, false},
      {GenreEntreeServeurLocal, {TypeAffichageConfigAdminWindows::cawServices}, false, false},
  };
  for (const Cas& C : LCas) {
    // Registered for this turn of the loop only. If it outlasted the turn, the last row, which
    // expects no window, would find the one registered by an earlier row.
    std::optional<TEnregistrementAfficheur> Afficheur;
    if (C.Afficheur) Afficheur.emplace();
    const TPossede<TMenuItem> Menu(new TMenuItem(nullptr));
    TPossede<TEntiteGenre> Entite;
    if (C.Genre != 0) Entite = TPossede<TEntiteGenre>(::Creer<TEntiteGenre>(Differe, C.Genre));
    const TPossede<TGestionMenuConfigurationAdminServeur> Module(
        new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr));
    // The tabs are set before the menu is attached and updated, since an empty set is enough to
    // keep the action out.
    Module->SetOptionsAdminConfig(C.Options);
    Module->AffecterMenu(Menu.Get());
    Menu->GetAction()->Update();
    // Only the presence of this one label is judged; the other items vary with the kind of entry
    // and are covered by the first test.
    EXPECT_EQ(TexteMenu(Menu.Get()).contains(Libelle), C.Offerte)
        << C.Genre << " " << TexteMenu(Menu.Get()).toStdString();
  }

  // From here the action is really run, on a local server with the services tab, instead of only
  // being looked for in the menu.
  const TEnvironnementPrive Environnement;
  const TJournalMessages Messages;
  // The window's modal loop is the application's nested wait.
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  // Declared after Boucle, so it runs before Boucle is destroyed: the dictionary does not keep a
  // wait that refers to a loop already gone.
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  const TEnregistrementAfficheur Afficheur;
  const TPossede<TEntiteGenre> Entite(::Creer<TEntiteGenre>(Differe, GenreEntreeServeurLocal));
  const TPossede<TGestionMenuConfigurationAdminServeur> Module(
      new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr));
  Module->SetOptionsAdminConfig({TypeAffichageConfigAdminWindows::cawServices});
  String Titre;
  QList<bool> Onglets;
  // Set up before Execute, which does not return while the modal window is open. The title and
  // tabs are copied out while the window exists, for the checks made after it.
  QuandModaleOuverte<TFicheConfigAdminWindowsSkinnee>([&](TFicheConfigAdminWindowsSkinnee& AFiche) {
    Titre = AFiche.GetCaption();
    const TFrameConfigAdminWindows& Page = AFiche.Page();
    Onglets = {Page.OngletReservations().GetTabVisible(), Page.OngletLiaisons().GetTabVisible(),
               Page.OngletServices().GetTabVisible()};
  });
  EXPECT_TRUE(Module->GetActionParametresWindows()->Execute());
  // The window's title lacks the " ..." that ends the menu label.
  EXPECT_EQ(Titre, u"Administration des paramètres Windows"_s);
  // In the order reservations, bindings, services: only cawServices was asked for, so only the
  // third tab shows.
  EXPECT_EQ(Onglets, (QList<bool>{false, false, true}));
  Differe->Arreter();
}

// A user who is not an administrator sees the shield beside the machine administration, and beside nothing
// else; an administrator sees none.
TEST(MenuConfiguration, BouclierDeLAdministrationDeLaMachine) {
  ApplicationWidgets();
  DeclarerMetaInfosEntiteAdministrable();
  const IRef<IGestionTraitementDiffere> Differe(::Creer<TGestionTraitementDiffere>([] { return false; }));
  // Needed although no window is opened here: without a registered window the action would not be
  // offered, and there would be no item to carry the shield.
  const TEnregistrementAfficheur Afficheur;
  const TPossede<TEntiteGenre> Entite(::Creer<TEntiteGenre>(Differe, GenreEntreeServeurLocal));
  for (const bool Administrateur : {false, true}) {
    // The simulated role is in place before the module is created and lasts for one turn, so each
    // module is built and read under a single role.
    const TAdministrateurSimule Simulation(Administrateur);
    const TPossede<TMenuItem> Menu(new TMenuItem(nullptr));
    const TPossede<TGestionMenuConfigurationAdminServeur> Module(
        new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr));
    Module->SetOptionsAdminConfig({TypeAffichageConfigAdminWindows::cawServices});
    Module->AffecterMenu(Menu.Get());
    // The module has an image list only when there is a shield to draw. For an ordinary user the
    // action takes image 0 of that list; for an administrator there is no list and the index is
    // -1, meaning no image.
    EXPECT_EQ(Module->GetImages() != nullptr, !Administrateur);
    EXPECT_EQ(Module->GetActionParametresWindows()->GetImageIndex(), Administrateur ? -1 : 0);
    EXPECT_EQ(IconeDansMenu(*Menu, u"Administration des paramètres Windows ..."_s), !Administrateur) << Administrateur;
    // The HTTP item must stay without icon in both turns, which shows that the image list does not
    // mark its neighbours.
    EXPECT_FALSE(IconeDansMenu(*Menu, u"Configuration HTTP..."_s));
  }
  Differe->Arreter();
}

// The configuration files are those of the server's execution context: an identifier that is no plain folder
// name is refused and shown, and nothing is opened.
TEST(MenuConfiguration, FichiersDeConfigurationDUnIdentifiantRefuse) {
  ApplicationWidgets();
  DeclarerMetaInfosEntiteAdministrable();
  const IRef<IGestionTraitementDiffere> Differe(::Creer<TGestionTraitementDiffere>([] { return false; }));
  const TJournalMessages Messages;
  const IRef<IDossierSpecial> Dossiers(::Creer<TDossierSpecial>(
      ::Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais,
                                       TypeVersion(), TypePlateforme::win64, TypePaysDistribution::FRANCE,
                                       TypeOrigineEnvironnementDeploiement::OED_Aucune),
      nullptr, nullptr));
  // "../autre" holds both a separator and a step to the parent folder, so as a folder name it
  // would lead out of the servers' folder.
  const TPossede<TEntiteGenre> Entite(::Creer<TEntiteGenre>(Differe, GenreEntreeServeurLocal, Dossiers, u"../autre"_s));
  const TPossede<TGestionMenuConfigurationAdminServeur> Module(
      new TGestionMenuConfigurationAdminServeur(nullptr, Entite.Get(), nullptr, nullptr));
  // The action is run directly, without a menu attached. Execute returns true even though the name
  // is refused: it tells that the action was handled, not that a folder was opened, so the journal
  // is what shows the refusal.
  EXPECT_TRUE(Module->GetActionFichiersConfiguration()->Execute());
  // The whole journal is compared, so exactly one message is allowed, and it must quote the
  // refused name.
  EXPECT_EQ(Messages.Journal,
            QStringList{u"Nom de dossier « ../autre » refusé pour l'identifiant du contexte d'exécution : un seul nom, "
                        u"sans « / » ni « .. », est attendu. | "_s});
  Differe->Arreter();
}
