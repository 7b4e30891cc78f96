/*
 * Checks the factory of waiting windows, which knows each window by a GUID, and the progress
 * object that holds one window for its caller. An identifier goes through Instancier, then
 * changes, Afficher, Masquer and Liberer. A factory made with false builds the window in
 * Instancier; one made with true waits for Afficher and then applies what was asked meanwhile. The
 * windows act on shared state, the main form's enabled flag and its taskbar notifications, so
 * several tests end by checking that the form is usable again.
 */
#include "fenetres/fenetres/FabriqueMerePatience.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "graphisme/fondation/GestionSkin.h"
#include "controles/graphes/ZvGaugeInfinie.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include "noyau/interfaces/I_TaskbarNotifications.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "plateforme/Guid.h"

#include "support/BoucleApplicationEssai.h"

#include <gtest/gtest.h>

namespace {

using enum TZvPatienceOption;

// The main form stands for the rest of the application: it is what a waiting window disables, and
// what owns a deferred one.
class FabriqueMerePatience : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FPrincipale = new TZvCustomForm(nullptr);
    FPrincipale->SetBounds(50, 50, 600, 400);
    Application().SetMainForm(FPrincipale);
    FPrincipale->Show();
  }
  void TearDown() override {
    // The application must let go of the form before it is freed, or it would keep a dangling
    // pointer.
    Application().SetMainForm(nullptr);
    FPrincipale->Free();
    TEssaiBoucleApplication::TearDown();
  }
  // Counts the windows that exist, shown or not, so it also reveals one created too early or never
  // freed.
  static Integer NombreFenetresPatience() {
    Integer Nombre = 0;
    for (Integer I = 0; I < Screen().CustomFormCount(); ++I)
      if (dynamic_cast<TZvMerePatience*>(Screen().CustomForms(I))) ++Nombre;
    return Nombre;
  }

  TZvCustomForm* FPrincipale = nullptr;
};

// A window's values and options, and what its gauge and texts show.
TEST_F(FabriqueMerePatience, ValeursEtOptions) {
  const IRef<TFabriqueMerePatience> Fabrique = Creer<TFabriqueMerePatience>(false);
  // Values start at 0 out of 100. Showing what remains gives 100 - 30 = 70 on the gauge, but when
  // counting down the value is already what remains, hence 30. Avancer(1, 10) adds 1 to the value
  // and 10 to the maximum, giving 1 out of 110. Incrementer(150) stops at 100.
  const struct {
    const char* Cas;
    TZvPatienceOptions Options;
    std::function<void(TZvMerePatience&)> Action;
    Integer Valeur, Max, Jauge;
  } Cas[] = {
      // Counting down, a new maximum is the new value, and a step larger than the value stops at 0.
      {"décroissant",
       {ZVPODecroissant},
       [](TZvMerePatience& F) {
         F.SetValeurMax(50);
         EXPECT_EQ(F.GetValeur(), 50);
         F.Incrementer(70);
       },
       0,
       50,
       0},
      {"restant", {ZVPOAfficherRestant}, [](TZvMerePatience& F) { F.SetValeur(30); }, 30, 100, 70},
      {"restant décroissant",
       {ZVPOAfficherRestant, ZVPODecroissant},
       [](TZvMerePatience& F) { F.SetValeur(30); },
       30,
       100,
       30},
      {"avancer", {}, [](TZvMerePatience& F) { F.Avancer(1, 10); }, 1, 110, 1},
      {"au-delà du maximum", {}, [](TZvMerePatience& F) { F.Incrementer(150); }, 100, 100, 100},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Cas);
    const TGUID Id = CreateGUID();
    Fabrique->Instancier(Id, LCas.Options, u"Copie"_s);
    TZvMerePatience* const Fenetre = Fabrique->Fenetre(Id);
    ASSERT_NE(Fenetre, nullptr);
    LCas.Action(*Fenetre);
    EXPECT_EQ(Fenetre->GetValeur(), LCas.Valeur);
    EXPECT_EQ(Fenetre->GetValeurMax(), LCas.Max);
    EXPECT_EQ(Fenetre->Jauge().GetValue(), LCas.Jauge);
    Fabrique->Liberer(Id);
    // Fenetre points to a released window from here on, so the check goes through the identifier.
    EXPECT_EQ(Fabrique->Fenetre(Id), nullptr);
  }
  EXPECT_EQ(NombreFenetresPatience(), 0);
}

// Options → title text, button, gauge captions.
TEST_F(FabriqueMerePatience, AffichageSelonLesOptions) {
  // The second line of the title needs ZVPOInfoSecondaire. When figures and percentage are both
  // asked for, the figures win, and an endless gauge shows neither.
  const struct {
    TZvPatienceOptions Options;
    const char16_t* Titre;
    bool Bouton;
    TProgressCaptions Legendes;
  } Cas[] = {
      {{}, u"Copie", false, {}},
      {{ZVPOInfoSecondaire}, u"Copie\nfichier 3", false, {}},
      {{ZVPOAvecInterruption, ZVPOPourcentageProgression}, u"Copie", true, {TProgressCaption::pcPerCent}},
      {{ZVPOChiffreProgression, ZVPOPourcentageProgression}, u"Copie", false, {TProgressCaption::pcMinMax}},
      {{ZVPOInfinie, ZVPOChiffreProgression}, u"Copie", false, {}},
  };
  const IRef<TFabriqueMerePatience> Fabrique = Creer<TFabriqueMerePatience>(false);
  const TGUID Id = CreateGUID();
  // An empty title falls back to the default text. This one window serves every row below, so
  // SetOptions must replace the whole set and undo what the previous row turned on.
  Fabrique->Instancier(Id, {}, String());
  TZvMerePatience* const Fenetre = Fabrique->Fenetre(Id);
  EXPECT_EQ(Fenetre->LabelTitre().GetCaption(), RS_TraitementEnCours.Chaine());
  EXPECT_EQ(Fenetre->LabelPatientez().GetCaption(), u"Veuillez patienter."_s);
  EXPECT_EQ(Fenetre->BoutonInterrompre().GetCaption(), u"&Interrompre"_s);
  Fabrique->SetChangeTitre(Id, u"Copie"_s);
  // The text is kept even while the options hide it: it is given once here and appears only in the
  // row that asks for it.
  Fabrique->SetTexteInfo(Id, u"fichier 3"_s);
  Fabrique->Afficher(Id);
  for (const auto& LCas : Cas) {
    Fabrique->SetOptions(Id, LCas.Options);
    EXPECT_EQ(Fenetre->LabelTitre().GetCaption(), QString::fromUtf16(LCas.Titre));
    // isVisibleTo tells whether the button would show if the window did, so the answer doesn't
    // depend on the window itself being on screen.
    EXPECT_EQ(Fenetre->BoutonInterrompre().isVisibleTo(Fenetre), LCas.Bouton);
    EXPECT_EQ(Fenetre->Jauge().GetProgressCaptions(), LCas.Legendes);
  }
  // No skin service: the butterflies.
  EXPECT_EQ(Fenetre->Jauge().GetAnimationType(), TProgressionAnimation::atComboPapillon);
  // The last row left ZVPOInfinie on, so the gauge is still in its endless state here.
  EXPECT_TRUE(Fenetre->Jauge().IsAnimating());
  Fabrique->Liberer(Id);
}

// Shown, the window disables the others and cannot be closed; hidden, it gives them back. The button
// interrupts; a freed window answers the interruption.
TEST_F(FabriqueMerePatience, DesactivationFermetureEtInterruption) {
  const IRef<TFabriqueMerePatience> Fabrique = Creer<TFabriqueMerePatience>(false);
  const TGUID Id = CreateGUID();
  Fabrique->Instancier(Id, {ZVPOAvecInterruption, ZVPOInfinie}, u"Copie"_s);
  TZvMerePatience* const Fenetre = Fabrique->Fenetre(Id);
  // With immediate creation, building the window disables nothing yet; Afficher does.
  EXPECT_TRUE(FPrincipale->isEnabled());
  Fabrique->Afficher(Id);
  EXPECT_TRUE(Fenetre->GetVisible());
  EXPECT_FALSE(FPrincipale->isEnabled());
  EXPECT_TRUE(Fenetre->isEnabled());
  Fenetre->Close();
  EXPECT_TRUE(Fenetre->GetVisible());
  EXPECT_FALSE(Fabrique->Interruption(Id));
  Fenetre->BoutonInterrompre().Click();
  // The click only raises a flag, which stays up until NettoyerInterruption lowers it; the window
  // remains open.
  EXPECT_TRUE(Fabrique->Interruption(Id));
  Fabrique->NettoyerInterruption(Id);
  EXPECT_FALSE(Fabrique->Interruption(Id));
  EXPECT_FALSE(Fabrique->GetScreenRect(Id).isEmpty());
  Fabrique->Masquer(Id);
  EXPECT_TRUE(FPrincipale->isEnabled());
  // Shown again, it disables them again.
  Fabrique->Afficher(Id);
  EXPECT_FALSE(FPrincipale->isEnabled());
  Fabrique->Liberer(Id);
  EXPECT_TRUE(FPrincipale->isEnabled());
  // An identifier with no window answers true, so work that polls for an interruption stops
  // instead of running on. Its rectangle is empty.
  EXPECT_TRUE(Fabrique->Interruption(Id));
  EXPECT_TRUE(Fabrique->GetScreenRect(Id).isEmpty());

  // Freed by its owner first, the window is forgotten by the factory.
  const TGUID Autre = CreateGUID();
  Fabrique->Instancier(Autre, {}, u"Copie"_s);
  Fabrique->Fenetre(Autre)->Free();
  EXPECT_EQ(Fabrique->Fenetre(Autre), nullptr);
  // Calls on a forgotten identifier must do nothing, and above all not reach the freed window.
  Fabrique->SetValeur(Autre, 3);
  Fabrique->Liberer(Autre);
}

// A deferred window disables the others at once; what is asked meanwhile appears when it first shows, and a
// window freed before showing leaves nothing behind.
TEST_F(FabriqueMerePatience, CreationDiffereeRejoueLesChangements) {
  const IRef<TFabriqueMerePatience> Fabrique = Creer<TFabriqueMerePatience>(true);
  const TGUID Id = CreateGUID();
  Fabrique->Instancier(Id, {ZVPOInfoSecondaire}, u"Copie"_s);
  EXPECT_FALSE(FPrincipale->isEnabled());
  EXPECT_EQ(Fabrique->Fenetre(Id), nullptr);
  // No window exists yet, so the answer is the same as for a released identifier.
  EXPECT_TRUE(Fabrique->Interruption(Id));
  Fabrique->SetChangeTitre(Id, u"Export"_s);
  Fabrique->SetTexteInfo(Id, u"ligne 7"_s);
  Fabrique->SetValeurMin(Id, 5);
  Fabrique->SetValeurMax(Id, 40);
  Fabrique->SetValeur(Id, 12);
  // None of the changes above may create the window; they are only kept for later.
  EXPECT_EQ(NombreFenetresPatience(), 0);
  Fabrique->Afficher(Id);
  TZvMerePatience* const Fenetre = Fabrique->Fenetre(Id);
  ASSERT_NE(Fenetre, nullptr);
  EXPECT_EQ(Fenetre->Owner(), FPrincipale);
  // The latest title wins over the one given to Instancier, and the kept information follows on
  // its own line.
  EXPECT_EQ(Fenetre->LabelTitre().GetCaption(), u"Export\nligne 7"_s);
  EXPECT_EQ(Fenetre->GetValeurMin(), 5);
  EXPECT_EQ(Fenetre->GetValeurMax(), 40);
  EXPECT_EQ(Fenetre->GetValeur(), 12);
  EXPECT_EQ(Fenetre->Jauge().GetValue(), 12);
  EXPECT_FALSE(FPrincipale->isEnabled());
  Fabrique->Liberer(Id);
  EXPECT_TRUE(FPrincipale->isEnabled());

  const TGUID Jamais = CreateGUID();
  Fabrique->Instancier(Jamais, {}, String());
  EXPECT_FALSE(FPrincipale->isEnabled());
  // Releasing must undo the disabling even though no window was ever built, otherwise the main
  // form would stay blocked.
  Fabrique->Liberer(Jamais);
  EXPECT_TRUE(FPrincipale->isEnabled());
  EXPECT_EQ(NombreFenetresPatience(), 0);
}

// A main form that offers the taskbar's notifications is told of the window's progress.
class TFicheBarreEssai final : public TComposantImplemente<TZvCustomForm, ITaskbarNotifications> {
  // Writes the calls down in order, so the test can compare the whole sequence at once. The
  // question and information calls leave no trace.
  NORVIK_CLASSE(TFicheBarreEssai, TZvCustomForm);
  using TComposantImplemente::TComposantImplemente;
  void ProgressionSansValeur() override { Journal << u"sans valeur"_s; }
  void ProgressionAvecValeur() override { Journal << u"avec valeur"_s; }
  void QuestionAffichee() override {}
  void InformationAffichee() override {}
  void Fin() override { Journal << u"fin"_s; }
  void SetMaximumProgression(Integer AMaximum) override { Journal << u"max %1"_s.arg(AMaximum); }
  void SetValeurProgression(Integer AValeur) override { Journal << u"valeur %1"_s.arg(AValeur); }
  QStringList Journal;
};

TEST_F(FabriqueMerePatience, BarreDesTaches) {
  auto* const Principale = new TFicheBarreEssai(nullptr);
  // Takes the place of the fixture's form, and must do so before the waiting window is shown,
  // since the main form is the one told of progress.
  Application().SetMainForm(Principale);
  Principale->Show();
  {
    // The inner block drops the factory before the form it notifies is freed.
    const IRef<TFabriqueMerePatience> Fabrique = Creer<TFabriqueMerePatience>(false);
    const TGUID Id = CreateGUID();
    Fabrique->Instancier(Id, {}, u"Copie"_s);
    Fabrique->SetValeur(Id, 10);
    EXPECT_TRUE(Principale->Journal.isEmpty());
    Fabrique->Afficher(Id);
    Fabrique->SetValeur(Id, 30);
    Fabrique->Masquer(Id);
    Fabrique->Liberer(Id);
  }
  // Nothing is sent while the window is hidden. Afficher then reports the value set earlier, 10
  // out of 100, and the change to 30 sends the maximum again along with the value. Hiding and
  // releasing leave two "fin", so a receiver has to accept the end more than once.
  EXPECT_EQ(Principale->Journal, (QStringList{u"max 100"_s, u"valeur 10"_s, u"avec valeur"_s, u"max 100"_s,
                                              u"valeur 30"_s, u"fin"_s, u"fin"_s}));
  // The fixture's form goes back in place before this one is freed, so the application never
  // points to a dead form.
  Application().SetMainForm(FPrincipale);
  Principale->Free();
}

// The skin service chooses the gauge's animation and colours: the sliding squares take the compact layout,
// wide and low, the texts on the left.
TEST_F(FabriqueMerePatience, HabillageEtDisposition) {
  const IRef<IGestionSkin> Skins(Creer<TGestionSkin>());
  // Registered before any window is created, in a dictionary shared by the whole process.
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, Skins);
  Skins->SetJeuCouleurIdentite(JeuCouleursIdentiteAttente());
  const IRef<TFabriqueMerePatience> Fabrique = Creer<TFabriqueMerePatience>(false);
  // Style 4 gives the butterflies in a centred window 282 wide; style 0 gives the sliding squares
  // in one 360 wide with the title on the left.
  const struct {
    Byte Style;
    TProgressionAnimation Animation;
    Integer Largeur;
    TAlignment Alignement;
  } Cas[] = {
      {4, TProgressionAnimation::atComboPapillon, 282, TAlignment::taCenter},
      {0, TProgressionAnimation::at3CarresAdmin, 360, TAlignment::taLeftJustify},
  };
  for (const auto& LCas : Cas) {
    // The style is set before Instancier, and each row gets a new window, so nothing is carried
    // over from the previous style.
    Skins->SetTypeAnimation(LCas.Style);
    const TGUID Id = CreateGUID();
    Fabrique->Instancier(Id, {ZVPOInfinie}, u"Copie"_s);
    TZvMerePatience* const Fenetre = Fabrique->Fenetre(Id);
    Fabrique->Afficher(Id);
    EXPECT_EQ(Fenetre->Jauge().GetAnimationType(), LCas.Animation);
    EXPECT_EQ(Fenetre->Jauge().GetJeuCouleur(), JeuCouleursIdentiteAttente());
    EXPECT_EQ(Fenetre->Width(), LCas.Largeur);
    EXPECT_EQ(Fenetre->LabelTitre().GetAlignment(), LCas.Alignement);
    if (LCas.Animation == TProgressionAnimation::at3CarresAdmin) {
      EXPECT_LT(Fenetre->Height(), 150);
      EXPECT_EQ(Fenetre->Jauge().Height(), 22);
    }
    Fabrique->Liberer(Id);
  }
  // The dictionary outlives the test: left registered, the service would change the animation in
  // tests that count on having none.
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
}

// The entry point: the window goes with the last reference to its progress object.
TEST_F(FabriqueMerePatience, FenetreDeLaDerniereReference) {
  IRef<IProgression> Progression = CreerFenetrePatience({}, u"Copie"_s);
  // The window exists as soon as the object is returned, before Afficher.
  EXPECT_EQ(NombreFenetresPatience(), 1);
  Progression->Afficher();
  EXPECT_FALSE(Progression->GetScreenRect().isEmpty());
  // Dropping the only reference is the whole clean-up: no Masquer or Liberer is called, yet the
  // window goes and the main form is enabled again.
  Progression = nullptr;
  EXPECT_EQ(NombreFenetresPatience(), 0);
  EXPECT_TRUE(FPrincipale->isEnabled());
}

}  // namespace
