// The selection window: its placement against a control, its sizes, and its results as the user or the
// application ends it, modal and in the nested wait; then the one-call input of enumerations built on it.

#include "listes/selection/ZvSelec.h"
#include "listes/selection/ZvSelecStd.h"

#include "controles/controles/ZvStdCtrls.h"
#include "graphisme/fondation/GestionSkin.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/options/OptionsLibrairies.h"

#include "SelectionEssai.h"
#include "support/BoucleApplicationEssai.h"
#include "support/Leve.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace {

using enum TypeEtatCoche;
using enum TypeOptionListeSelec;

// A window of 200 × 100 against a control of 10 × 10 in a work area of 1000 × 800.
TEST(PlacerContreRectDansZone, CoinsDeLaZone) {
  // The expected values show a gap of 5 between the control and the window, and the work area's
  // edges as the limit. When both the right and the bottom edge push the window back over the
  // control, it moves to the control's other side along one axis.
  const TRect Zone{0, 0, 1000, 800};
  struct Cas {
    const char* Nom;
    TRect Controle;
    Integer Largeur;
    Integer Hauteur;
    TRect Attendu;
  };
  // With the control at {985, 780, 995, 790}, a 200 × 100 window goes to the left: its right edge
  // is 985 - 5 = 980 and its bottom stays on the area's 800. A 100 × 200 window goes above: its
  // bottom is 780 - 5 = 775 and its right edge stays on 1000. A control at 3000 cannot be covered
  // from inside the area, so the window simply ends in the bottom right corner.
  const Cas LCas[] = {
      {"haut gauche", {10, 10, 20, 20}, 200, 100, {25, 25, 225, 125}},
      {"haut droite", {985, 10, 995, 20}, 200, 100, {800, 25, 1000, 125}},
      {"bas gauche", {10, 780, 20, 790}, 200, 100, {25, 700, 225, 800}},
      {"bas droite, plus large", {985, 780, 995, 790}, 200, 100, {780, 700, 980, 800}},
      {"bas droite, plus haute", {985, 780, 995, 790}, 100, 200, {900, 575, 1000, 775}},
      {"plus haute que la zone : coupée", {10, 10, 20, 20}, 200, 900, {25, 0, 225, 800}},
      {"contrôle hors de la zone", {3000, 3000, 3010, 3010}, 200, 100, {800, 700, 1000, 800}},
      {"contrôle hors de la zone, fenêtre plus haute", {3000, 3000, 3010, 3010}, 100, 200, {900, 600, 1000, 800}},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(PlacerContreRectDansZone(C.Controle, Zone, C.Largeur, C.Hauteur), C.Attendu) << C.Nom;
  // The area is 10 high, yet the window keeps a height of 20 and so passes the bottom edge, from 0
  // to 20. Its left edge is still the control's right edge plus the gap, 20 + 5 = 25.
  EXPECT_EQ(PlacerContreRectDansZone({10, 0, 20, 5}, {0, 0, 1000, 10}, 200, 100), (TRect{25, 0, 225, 20}))
      << "jamais moins de 20";
}

// Supplies what a selection window needs before it can be built: the application loop of the base
// class, a registered IGestionSkin and a content of three lines. A test first posts its actions
// with QuandOuverte, then calls Executer, which blocks until those actions end the window.
class TEssaiZvSelec : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    // The theme option is global, so it is saved, switched off just while the skin manager is
    // created, then put back for whatever runs next.
    const bool Theme = OptionsLibrairies().GestionThemesVCL.themeactif;
    OptionsLibrairies().GestionThemesVCL.themeactif = false;
    FSkins = Creer<TGestionSkin>();
    OptionsLibrairies().GestionThemesVCL.themeactif = Theme;
    // The window's constructor requires this extension and throws without it, as
    // SansServiceDHabillage shows, so it is registered before a test body builds a window.
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, FSkins);
    // Three unticked lines to start with: this is why Valider is disabled until a test ticks one.
    FContenu->Etats = {cEtatDecoche, cEtatDecoche, cEtatDecoche};
  }
  // Undoes SetUp in reverse: the extension leaves the dictionary before the fixture drops its own
  // reference, and the base class ends last. SansServiceDHabillage has already removed the
  // extension by then, so a second removal has to be accepted.
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
    FSkins = nullptr;
    TEssaiBoucleApplication::TearDown();
  }
  // AActions runs on the shown window from the wait, as the user would act.
  static void QuandOuverte(std::function<void(TZvSelec&)> AActions) {
    // A zero delay timer fires once an event loop runs, which here is the one inside Executer.
    // QuandOuverte must therefore be called before Executer; called after, it would come too late
    // to close the window. The actions are moved into the lambda because the parameter is gone by
    // the time it runs.
    QTimer::singleShot(0, [AActions = std::move(AActions)] {
      // The window is found among the application's top-level widgets, so the same helper serves
      // TSaisieStd, which builds its window itself and gives the test no pointer to it. Hidden
      // windows are skipped, since a test may hold one that has already ended.
      for (QWidget* const Widget : QApplication::topLevelWidgets())
        if (auto* const Fenetre = dynamic_cast<TZvSelec*>(Widget); Fenetre && Fenetre->isVisible()) {
          AActions(*Fenetre);
          return;
        }
      // Reached when the loop ran with no selection window visible; the failure is recorded
      // explicitly because the actions, and the checks inside them, have not run.
      ADD_FAILURE() << "aucune fenêtre de sélection affichée";
    });
  }

  IRef<IGestionSkin> FSkins;
  // Owned by the fixture, so that one content can serve several windows in turn, as in
  // ResultatsModaux.
  TPossede<TContenuEssai> FContenu{Creer<TContenuEssai>()};
};

TEST_F(TEssaiZvSelec, SansServiceDHabillage) {
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
  // The message must carry the identifier of the absent service, which tells the reader what to
  // register.
  EXPECT_LEVE(new TZvSelec(u"Choix"_s, TRect()), EExtensionNonSupportee_GraveNePasIgnorer,
              Contient(GUIDToString(IGestionSkin::IID)));
}

// Valider, Annuler and a content that cannot be shown; modal and in the nested wait.
TEST_F(TEssaiZvSelec, ResultatsModaux) {
  // The first pass runs with cSelecModale, the second with no option, which takes the nested wait;
  // both must give the same results.
  for (const TypeOptionsSelec Options : {TypeOptionsSelec{TypeOptionSelec::cSelecModale}, TypeOptionsSelec{}}) {
    const TPossede<TZvSelec> Fenetre(new TZvSelec(u"Catégories"_s, TRect()));
    QuandOuverte([](TZvSelec& AFenetre) {
      AFenetre.GetListeSelec()->SetLignesCochees({1});
      EXPECT_TRUE(AFenetre.BoutonValider().GetEnabled());
      AFenetre.BoutonValider().Click();
    });
    EXPECT_EQ(Fenetre->Executer(FContenu.Get(), Options, {cSelecAvecCheck}), mrOk);

    const TPossede<TZvSelec> Annulee(new TZvSelec(u"Catégories"_s, TRect()));
    QuandOuverte([](TZvSelec& AFenetre) {
      EXPECT_FALSE(AFenetre.BoutonValider().GetEnabled());
      AFenetre.BoutonFermer().Click();
    });
    EXPECT_EQ(Annulee->Executer(FContenu.Get(), Options, {cSelecAvecCheck}), mrCancel);
  }
  // No action is posted here: Executer has to return mrAbort by itself, without a click to end it.
  FContenu->ReponseRemplir = true;
  const TPossede<TZvSelec> Vide(new TZvSelec(u"Catégories"_s, TRect()));
  EXPECT_EQ(Vide->Executer(FContenu.Get(), {}, {cSelecAvecCheck}), mrAbort);
}

TEST_F(TEssaiZvSelec, ArretDeLApplicationPendantLAttente) {
  const TPossede<TZvSelec> Fenetre(new TZvSelec(u"Catégories"_s, TRect()));
  // Nobody clicks a button: stopping the loop must end the wait, and mrAbort lets the caller tell
  // this from a user's mrCancel.
  QuandOuverte([this](TZvSelec&) { FBoucle->Terminer(); });
  EXPECT_EQ(Fenetre->Executer(FContenu.Get(), {}, {cSelecAvecCheck}), mrAbort);
}

// Without a Valider button, Annuler applies the validation and still answers mrCancel.
TEST_F(TEssaiZvSelec, FermerValideSansBoutonValider) {
  const TPossede<TZvSelec> Fenetre(new TZvSelec(u"Catégories"_s, TRect()));
  String Libelle;
  QuandOuverte([&](TZvSelec& AFenetre) {
    EXPECT_FALSE(AFenetre.BoutonValider().GetVisible());
    Libelle = AFenetre.BoutonFermer().GetCaption();
    AFenetre.BoutonFermer().Click();
  });
  // cSelecAvecBoutonFermer is the option that hides Valider and makes the remaining button read
  // "Fermer".
  EXPECT_EQ(Fenetre->Executer(FContenu.Get(), {TypeOptionSelec::cSelecModale, TypeOptionSelec::cSelecAvecBoutonFermer},
                              {cSelecAvecCheck}),
            mrCancel);
  EXPECT_EQ(Libelle, u"Fermer"_s);
  // The result alone would suggest that nothing was applied, so the content's own count proves the
  // validation ran, and ran once.
  EXPECT_EQ(FContenu->Validations, 1);
}

TEST_F(TEssaiZvSelec, PlaceeContreLeControleSansLeCouvrir) {
  const TRect Zone = Screen().WorkAreaRect();
  // A control of 15 × 15 lying 5 from the right and bottom edges: there is no room to its right or
  // below it, which forces the window to the left or above.
  const TRect Controle{Zone.Right - 20, Zone.Bottom - 20, Zone.Right - 5, Zone.Bottom - 5};
  const TPossede<TZvSelec> Fenetre(new TZvSelec(u"Catégories"_s, Controle));
  TRect Place;
  QuandOuverte([&](TZvSelec& AFenetre) {
    Place = AFenetre.BoundsRect();
    // The control's rectangle given to the constructor has been used up by the time the window is
    // shown.
    EXPECT_TRUE(AFenetre.GetRectControle().IsEmpty());
    AFenetre.BoutonFermer().Click();
  });
  Fenetre->Executer(FContenu.Get(), {TypeOptionSelec::cSelecModale}, {cSelecAvecCheck});
  // Being clear of the control on one axis is enough, and touching edges count as clear because
  // Right and Bottom are exclusive.
  EXPECT_TRUE(Place.Right <= Controle.Left || Place.Bottom <= Controle.Top) << "la fenêtre couvre le contrôle";
  EXPECT_GE(Place.Top, Zone.Top);
}

// A control beyond every screen (its monitor unplugged): the window comes back into the work area of the screen
// that holds it.
TEST_F(TEssaiZvSelec, UnControleHorsDesEcransRameneLaFenetreDansLaZone) {
  const TRect Bureau = Screen().DesktopRect();
  const TRect Controle{Bureau.Right + 4000, Bureau.Bottom + 3000, Bureau.Right + 4020, Bureau.Bottom + 3020};
  const TPossede<TZvSelec> Fenetre(new TZvSelec(u"Catégories"_s, Controle));
  TRect Place;
  TRect Zone;
  QuandOuverte([&](TZvSelec& AFenetre) {
    Place = AFenetre.BoundsRect();
    // The area is read from the screen that really holds the window; with several monitors it need
    // not be the one Screen() describes.
    Zone = TRect::DeQRect(AFenetre.screen()->availableGeometry());
    AFenetre.BoutonFermer().Click();
  });
  Fenetre->Executer(FContenu.Get(), {TypeOptionSelec::cSelecModale}, {cSelecAvecCheck});
  EXPECT_LE(Place.Right, Zone.Right);
  EXPECT_LE(Place.Bottom, Zone.Bottom);
  EXPECT_GE(Place.Top, Zone.Top);
}

// A sizeable window left below the bottom of the work area moves up into it and cannot shrink below its
// buttons and its list's minimum height.
TEST_F(TEssaiZvSelec, UneFenetreRedimensionnableRemonteDansLaZone) {
  const TRect Zone = Screen().WorkAreaRect();
  const TPossede<TZvSelec> Fenetre(new TZvSelec(u"Catégories"_s, TRect()));
  // The window's top is placed 30 above the bottom of the work area, so nearly all of it hangs
  // below. The empty control rectangle leaves this position as the starting point.
  Fenetre->SetBounds(Zone.Left + 40, Zone.Bottom - 30, Fenetre->Width(), Fenetre->Height());
  TRect Place;
  TSizeConstraints Contraintes;
  TRect Reduite;
  QuandOuverte([&](TZvSelec& AFenetre) {
    Place = AFenetre.BoundsRect();
    Contraintes = AFenetre.Constraints();
    // A size of 10 × 10 is far below the minimum, so the bounds read back show whether the
    // constraints are enforced and not merely set.
    AFenetre.SetBounds(AFenetre.Left(), AFenetre.Top(), 10, 10);
    Reduite = AFenetre.BoundsRect();
    AFenetre.BoutonFermer().Click();
  });
  Fenetre->Executer(FContenu.Get(), {TypeOptionSelec::cSelecModale, TypeOptionSelec::cSelecResizeable},
                    {cSelecAvecCheck});
  EXPECT_LE(Place.Bottom, Zone.Bottom);
  EXPECT_GE(Place.Top, Zone.Top);
  // Strictly greater than the two buttons together, which leaves room for margins. The buttons can
  // still be read after Executer because the test owns the window.
  EXPECT_GT(Contraintes.MinWidth, Fenetre->BoutonFermer().Width() + Fenetre->BoutonValider().Width());
  EXPECT_GT(Contraintes.MinHeight, 0);
  EXPECT_GE(Reduite.Width(), Contraintes.MinWidth);
  EXPECT_GE(Reduite.Height(), Contraintes.MinHeight);
}

// Once shown the list grows on a size request but never shrinks; the custom button shows with a caption.
TEST_F(TEssaiZvSelec, TaillesEtBoutonPersonnalise) {
  const TPossede<TZvSelec> Fenetre(new TZvSelec(u"Catégories"_s, TRect()));
  EXPECT_EQ(Fenetre->GetCaption(), u"Catégories"_s);
  // An empty title stays empty.
  EXPECT_EQ(TPossede<TZvSelec>(new TZvSelec(String(), TRect()))->GetCaption(), String());
  Fenetre->SetBoutonCustom(u"Nouveau"_s, [](const TRect&) { return TypeResultatActionCustom::cActionNeutre; });
  EXPECT_TRUE(Fenetre->BoutonCustom().GetVisible());
  // An empty caption hides the button again, so the null action that goes with it cannot be
  // reached by a click.
  Fenetre->SetBoutonCustom(String(), nullptr);
  EXPECT_FALSE(Fenetre->BoutonCustom().GetVisible());
  QuandOuverte([](TZvSelec& AFenetre) {
    TListeSelec* const Liste = AFenetre.GetListeSelec();
    const Integer Hauteur = Liste->Height();
    // The smaller request comes first: as it must change nothing, Hauteur is still the right base
    // for the larger one.
    AFenetre.SurDemandeTaille(Liste, Liste->Width(), Hauteur - 30);
    EXPECT_EQ(Liste->Height(), Hauteur);
    AFenetre.SurDemandeTaille(Liste, Liste->Width(), Hauteur + 30);
    EXPECT_EQ(Liste->Height(), Hauteur + 30);
    AFenetre.BoutonFermer().Click();
  });
  Fenetre->Executer(FContenu.Get(), {TypeOptionSelec::cSelecModale}, {cSelecAvecCheck});
}

// The enumeration input: the ticked items ascending on mrOk, nothing on mrCancel, the current choice when the
// application stops; the general check ticks all, then none.
TEST_F(TEssaiZvSelec, SaisieDEnumerations) {
  const QStringList Libelles{u"Historique"_s, u"Sécurité"_s, u"Connexions"_s};
  // Shared by the three calls below; each must overwrite it, and the three expected values differ,
  // so a stale one would be noticed.
  TModalResult Resultat = mrNone;
  QuandOuverte([](TZvSelec& AFenetre) {
    TListeSelec* const Liste = AFenetre.GetListeSelec();
    // Replaces the initial choice {1} and is given out of order on purpose: the result must come
    // back as {0, 2}.
    Liste->SetLignesCochees({2, 0});
    AFenetre.BoutonValider().Click();
  });
  EXPECT_EQ(TSaisieStd::SaisirEnumerationsAvecRetourModalResult(u"Sélection des catégories"_s, Libelles, {}, {}, {},
                                                                {1}, TRect(), {}, {cSelecAvecCheck}, u"Catégorie"_s,
                                                                nullptr, Resultat),
            (QList<Integer>{0, 2}));
  EXPECT_EQ(Resultat, mrOk);

  QuandOuverte([](TZvSelec& AFenetre) {
    TListeSelec* const Liste = AFenetre.GetListeSelec();
    TContenuSelec* const Contenu = Liste->GetContenu();
    QList<Integer> Lignes;
    // Row -1 stands for the general check. The click does not tick anything itself: it fills
    // Lignes with the rows to tick, and the test applies them with SetLignesCochees. From one line
    // ticked out of three it proposes {0, 1, 2}; once all are ticked it proposes none.
    ASSERT_TRUE(Contenu->SurClicCocheGenerale(Liste, Liste->GetEtatCoche(-1), Lignes));
    EXPECT_EQ(Lignes, (QList<Integer>{0, 1, 2}));
    Liste->SetLignesCochees(Lignes);
    EXPECT_EQ(Liste->GetEtatCoche(-1), cEtatCoche);
    ASSERT_TRUE(Contenu->SurClicCocheGenerale(Liste, Liste->GetEtatCoche(-1), Lignes));
    EXPECT_TRUE(Lignes.isEmpty());
    AFenetre.BoutonFermer().Click();
  });
  // All the lines had been ticked before the button was clicked, and the initial choice was {1};
  // cancelling returns neither.
  EXPECT_TRUE(TSaisieStd::SaisirEnumerationsAvecRetourModalResult(u"Sélection des catégories"_s, Libelles, {}, {}, {},
                                                                  {1}, TRect(), {}, {cSelecAvecCheck}, String(),
                                                                  nullptr, Resultat)
                  .isEmpty());
  EXPECT_EQ(Resultat, mrCancel);

  // The choice is untouched when the loop stops, so {1} comes back; a caller must read Resultat to
  // tell this from a confirmed choice.
  QuandOuverte([this](TZvSelec&) { FBoucle->Terminer(); });
  EXPECT_EQ(
      TSaisieStd::SaisirEnumerationsAvecRetourModalResult(u"Sélection des catégories"_s, Libelles, {}, {}, {}, {1},
                                                          TRect(), {}, {cSelecAvecCheck}, String(), nullptr, Resultat),
      (QList<Integer>{1}));
  EXPECT_EQ(Resultat, mrAbort);
}

// Items beyond the hints, pictures and glyphs have none; a label of two lines is as wide as its wider line.
TEST_F(TEssaiZvSelec, ContenuDEnumeration) {
  // Three labels but one hint and no picture or glyph: rows 1 and 2 index past the end of the
  // shorter lists, which must give empty values.
  const TPossede<TContenuSelecEnum> Contenu(
      Creer<TContenuSelecEnum>(QStringList{u"Court"_s, u"Un\r\nlibellé bien plus long"_s, u"Trois"_s},
                               QStringList{u"Aide"_s}, QList<TGraphic*>{}, QList<TypeInfoChar>{}, u"Catégorie"_s));
  // This window is never executed; it merely provides a list with which texts can be measured.
  const TPossede<TZvSelec> Fenetre(new TZvSelec(u"Catégories"_s, TRect()));
  TListeSelec* const Liste = Fenetre->GetListeSelec();
  bool Forcer = false;
  EXPECT_EQ(Contenu->GetHint(Liste, 0, 0, Forcer), u"Aide"_s);
  EXPECT_TRUE(Forcer);
  // Reset because the previous call left it true, which would hide a call that fails to leave it
  // false.
  Forcer = false;
  EXPECT_EQ(Contenu->GetHint(Liste, 0, 2, Forcer), String());
  EXPECT_FALSE(Forcer);
  auto Options = TypeOptionsAffichageImageCellule::Create();
  EXPECT_EQ(Contenu->GetImage(Liste, 0, 2, Options), nullptr);
  EXPECT_EQ(Contenu->GetInfoChar(Liste, 0, 2, Options).FCodeChar, 0);
  EXPECT_EQ(Contenu->GetTitre(Liste, 0, -1), u"Catégorie"_s);
  // The label is split at its line break, so the width comes from its second line, plus 10 and the
  // list's fixed width, and not from both lines end to end.
  EXPECT_EQ(Contenu->LargeurColonne(Liste),
            Liste->GetLargeurTexte(u"libellé bien plus long"_s) + 10 + Liste->GetLargeurFixe());
}

}  // namespace
