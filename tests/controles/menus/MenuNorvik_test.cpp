/*
 * Checks when a menu may show and what is put into it. The answer on visibility is kept in static
 * state, so the fixture calls Finaliser around each test, and tests call it midway to have the
 * next EstVisible look at the registry again. EcrireValeur supplies the bytes to be read there.
 * Configurer is run on a root item standing outside any menu, and Legendes reads back the captions
 * in order.
 */
#include "controles/menus/MenuNorvik.h"

#include "application/ImplInformationApplication.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/Registre.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include "support/Environnement.h"

#include <gtest/gtest.h>

namespace {

class MenuNorvik : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    TMenuNorvik::Finaliser();
    OptionsCommunProduits().VerifRegistreMenuNorvik = true;
  }
  void TearDown() override {
    TMenuNorvik::Finaliser();
    // The option is shared by the process, and two tests turn it off, so it is put back for
    // whatever runs next.
    OptionsCommunProduits().VerifRegistreMenuNorvik = true;
    FRacine->Free();
  }
  // As the maker's tool writes it.
  static void EcrireValeur(const TBytes& AOctets) {
    TCleRegistre Cle;
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleUsageInterne, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(ValeurConfigMenuNorvik, {TypeValeurRegistre::REG_BINARY, AOctets}), 0);
  }
  QStringList Legendes() const {
    QStringList Resultat;
    for (Integer I = 0; I < FRacine->Count(); ++I)
      Resultat << FRacine->Items(I)->GetCaption();
    return Resultat;
  }

  TMenuItem* FRacine = new TMenuItem(nullptr);
};

// The value opens the menu only when it de-obfuscates to the marker followed by something; every failure
// hides it.
TEST_F(MenuNorvik, ValeurDuRegistre) {
  const struct {
    const char* Nom;
    // No value means that nothing is written. That case has to come first, since Finaliser leaves
    // the registry value in place and later cases just overwrite it.
    std::optional<TBytes> Valeur;
    bool Visible;
  } Cas[] = {
      {"sans clé", std::nullopt, false},
      {"valeur ouvrante", ValeurOuvrantMenuNorvik("x"), true},
      {"marqueur seul", ValeurOuvrantMenuNorvik({}), false},
      {"autre marqueur", Offusquer("ZZx"), false},
      {"valeur abîmée", TBytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8), false},
  };
  for (const auto& LCas : Cas) {
    // Without this, the false kept from the first case would answer for the others.
    TMenuNorvik::Finaliser();
    if (LCas.Valeur) EcrireValeur(*LCas.Valeur);
    EXPECT_EQ(TMenuNorvik::EstVisible(), LCas.Visible) << LCas.Nom;
  }
}

// Read once per process: a value written while it runs waits for the next start; without the check the menu
// shows on any machine.
TEST_F(MenuNorvik, RegistreLuUneFois) {
  // This first call finds no value and fixes the answer at false, which the write below does not
  // change.
  EXPECT_FALSE(TMenuNorvik::EstVisible());
  EcrireValeur(ValeurOuvrantMenuNorvik("x"));
  EXPECT_FALSE(TMenuNorvik::EstVisible());
  TMenuNorvik::Finaliser();
  EXPECT_TRUE(TMenuNorvik::EstVisible());
  TMenuNorvik::Finaliser();
  // A value that would hide the menu, so that the true below can come from the option alone.
  EcrireValeur(TBytes("abîmé"));
  OptionsCommunProduits().VerifRegistreMenuNorvik = false;
  EXPECT_TRUE(TMenuNorvik::EstVisible());
}

TEST_F(MenuNorvik, Configurer) {
  // When the menu may not show, the result is false and the root is left untouched.
  EXPECT_FALSE(TMenuNorvik::Configurer(FRacine, nullptr, {}));
  EXPECT_EQ(FRacine->Count(), 0);
  OptionsCommunProduits().VerifRegistreMenuNorvik = false;
  // Allowed, but with neither application information nor actions: true is returned and not even a
  // line is added.
  EXPECT_TRUE(TMenuNorvik::Configurer(FRacine, nullptr, {}));
  EXPECT_EQ(FRacine->Count(), 0);

  // An entry already present must end up last, behind the new ones and a line of their own.
  auto* const Ancien = new TMenuItem(FRacine);
  Ancien->SetCaption(u"Ancien"_s);
  FRacine->Add(Ancien);
  auto* const Premiere = new TAction(nullptr);
  Premiere->SetCaption(u"Première"_s);
  auto* const Seconde = new TAction(nullptr);
  Seconde->SetCaption(u"Seconde"_s);
  const IRef<IInformationApplication> Information(
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                     TypeVersion::Create({4, 2}), TypePlateforme::win64, TypePaysDistribution::BELGIQUE,
                                     TypeOrigineEnvironnementDeploiement::OED_VariableEnvironnement));
  TAction* const Actions[] = {Premiere, Seconde};
  EXPECT_TRUE(TMenuNorvik::Configurer(FRacine, Information, Actions));
  // Eight entries: three environments, a line, two actions, a line, then the old one.
  EXPECT_EQ(Legendes(),
            QStringList({u"Environnement Développement"_s, u"Environnement PréProduction"_s,
                         u"Environnement Production"_s, u"-"_s, u"Première"_s, u"Seconde"_s, u"-"_s, u"Ancien"_s}));
  // The environment switches: checked on the current one, executing one switches to it.
  TAction* const PreProduction = FRacine->Items(1)->GetAction();
  PreProduction->Update();
  // The starting environment is not set by this test, so the check is compared with what
  // Information reports.
  EXPECT_EQ(PreProduction->GetChecked(),
            Information->GetEnvironnementDeploiement() == TypeEnvironnementDeploiement::ED_PreProduction);
  PreProduction->Execute();
  EXPECT_EQ(Information->GetEnvironnementDeploiement(), TypeEnvironnementDeploiement::ED_PreProduction);
  // The check mark is refreshed by Update, so it is run again before reading.
  PreProduction->Update();
  EXPECT_TRUE(PreProduction->GetChecked());
}

}  // namespace
