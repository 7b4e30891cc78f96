// The Configuration menu: which actions show for each kind of entry, actions added by other parts, and the
// menu emptied when the module goes.

#include "console/menus/GestionMenuConfigurationAdminServeur.h"

#include "application/GestionTraitementDiffere.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "support/ApplicationWidgets.h"
#include "support/MenusEssai.h"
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
