/*
 * Exercises the dialog box that wraps a control with a title and a row of buttons: row layout,
 * modal results, Escape, window parenting, sizing and the search for the box around a control.
 * Most tests build their boxes with Boite and run them with Montrer, which queues an action before
 * entering the modal loop. That action must end the dialog, because ShowModal returns only then.
 * The result and the chosen button are read afterwards, while the box still exists.
 */
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"

#include "plateforme/Possession.h"

#include "support/BoucleApplicationEssai.h"

#include <QTimer>
#include <QWindow>

namespace {

// Keeps the boxes made by Boite until TearDown, so that a test can still query one after its modal
// run has ended.
class ZvBoiteDeDialogue : public TEssaiBoucleApplication {
protected:
  void TearDown() override {
    for (TZvCustomBoiteDeDialogue* Boite : FBoites)
      Boite->Free();
    // The base comes last, so the boxes are freed before the application loop is taken down.
    TEssaiBoucleApplication::TearDown();
  }
  // Builds an ownerless box around a new plain control of the given size and records it in FBoites
  // for release.
  TZvCustomBoiteDeDialogue* Boite(TZvBDBoutons ABoutons, const String& ATitre = u"Essai"_s, Integer ALargeur = 200,
                                  Integer AHauteur = 60) {
    auto* const Contenu = new TWinControl(nullptr);
    Contenu->SetBounds(0, 0, ALargeur, AHauteur);
    FBoites.push_back(new TZvBoiteDeDialogueGenerale(nullptr, ABoutons, ATitre, Contenu));
    return FBoites.back();
  }
  // Shows it modally while AAction runs from the loop.
  static TModalResult Montrer(TZvCustomBoiteDeDialogue* ABoite, std::function<void()> AAction) {
    // A zero timer fires only once an event loop runs, here the one inside ShowModal, so the
    // action finds the dialog already open.
    QTimer::singleShot(0, std::move(AAction));
    return ABoite->ShowModal();
  }
  static void Echap(TZvCustomBoiteDeDialogue* ABoite) {
    // KeyDown takes the key by reference, hence a variable rather than the constant.
    Word Touche = VK_ESCAPE;
    ABoite->KeyDown(Touche, {});
  }

  std::vector<TZvCustomBoiteDeDialogue*> FBoites;
};

using enum TZvBDBouton;

// The row reads from left to right in the order of the kinds, 6 pixels apart and from the right edge.
TEST_F(ZvBoiteDeDialogue, BoutonsDansLOrdre) {
  // The kinds are given out of order and with ZvBAucun, which yields no button: the set read back
  // holds three.
  TZvCustomBoiteDeDialogue* const LBoite = Boite({ZvBCancel, ZvBNo, ZvBYes, ZvBAucun});
  EXPECT_EQ(LBoite->GetBoutons(), TZvBDBoutons({ZvBYes, ZvBNo, ZvBCancel}));
  const TZvButton* const Oui = LBoite->GetBouton(ZvBYes);
  const TZvButton* const Non = LBoite->GetBouton(ZvBNo);
  const TZvButton* const Annuler = LBoite->GetBouton(ZvBCancel);
  EXPECT_EQ(Oui->GetCaption(), u"&Oui"_s);
  EXPECT_EQ(Non->GetCaption(), u"&Non"_s);
  EXPECT_EQ(Annuler->GetCaption(), u"&Annuler"_s);
  EXPECT_EQ(Non->Left(), Oui->Left() + Oui->Width() + 6);
  EXPECT_EQ(Annuler->Left(), Non->Left() + Non->Width() + 6);
  EXPECT_EQ(Annuler->Left() + Annuler->Width(), LBoite->GetPanelBoutons()->Width() - 6);
  EXPECT_LT(Oui->GetTabOrder(), Non->GetTabOrder());
  // For three buttons the minimum is their widths plus 1 + 45, plus the left and right margins.
  EXPECT_EQ(LBoite->Constraints().MinWidth, 1 + Oui->Width() + Non->Width() + Annuler->Width() + 3 * 15 +
                                                LBoite->Margins().Left + LBoite->Margins().Right)
      << "15 de plus par bouton sans données d'habillage, et les marges de la fenêtre";
  EXPECT_EQ(Montrer(LBoite, [&] { LBoite->GetBouton(ZvBNo)->Click(); }), mrNo);
  EXPECT_EQ(LBoite->GetBoutonChoisi(), ZvBNo);
}

TEST_F(ZvBoiteDeDialogue, EchapSelonLesBoutons) {
  struct LCas {
    TZvBDBoutons Boutons;
    TZvBDBouton Choisi;
    TModalResult Resultat;
  };
  // Escape picks Cancel when it is there, even beside No, and NoToAll goes before No. With no
  // button at all, or OK alone, the choice is ZvBFermer and the result mrOk.
  const LCas Cas[] = {
      {{}, ZvBFermer, mrOk},
      {{ZvBYes, ZvBNo}, ZvBNo, mrNo},
      {{ZvBYes, ZvBNo, ZvBCancel}, ZvBCancel, mrCancel},
      {{ZvBYesToAll, ZvBNoToAll, ZvBNo}, ZvBNoToAll, mrNoToAll},
      {{ZvBOK}, ZvBFermer, mrOk},
  };
  for (const LCas& C : Cas) {
    TZvCustomBoiteDeDialogue* const LBoite = Boite(C.Boutons);
    // Capturing LBoite by reference is sound because Montrer returns only after the action has
    // run.
    EXPECT_EQ(Montrer(LBoite, [&] { Echap(LBoite); }), C.Resultat);
    EXPECT_EQ(LBoite->GetBoutonChoisi(), C.Choisi);
  }
  // The first case had an empty set, so the first recorded box is the one without buttons: its
  // panel is hidden and asks for no minimum width.
  TZvCustomBoiteDeDialogue* const SansBouton = FBoites.front();
  EXPECT_FALSE(SansBouton->GetPanelBoutons()->GetVisible());
  EXPECT_EQ(SansBouton->Constraints().MinWidth, 0);
}

// Creating and interrupting both answer 0: the caller reads the button; the information button keeps the
// dialog open and the choice as it was.
TEST_F(ZvBoiteDeDialogue, ResultatsSansModaleEtBoutonInfo) {
  // A fresh box for each kind, since both give mrNone and only GetBoutonChoisi tells them apart.
  for (const TZvBDBouton Bouton : {ZvBCreer, ZvBInterrompre}) {
    TZvCustomBoiteDeDialogue* const LBoite = Boite({ZvBCreer, ZvBInterrompre});
    EXPECT_EQ(Montrer(LBoite, [&] { LBoite->GetBouton(Bouton)->Click(); }), mrNone);
    EXPECT_EQ(LBoite->GetBoutonChoisi(), Bouton);
  }
  TZvCustomBoiteDeDialogue* const LBoite = Boite({ZvBInfo, ZvBOK});
  Integer Infos = 0;
  bool OuverteApresInfo = false;
  LBoite->SetOnClickBouton(ZvBInfo, [&](TObject* ASender) {
    EXPECT_EQ(ASender, LBoite->GetBouton(ZvBInfo));
    ++Infos;
  });
  EXPECT_EQ(Montrer(LBoite,
                    [&] {
                      LBoite->GetBouton(ZvBInfo)->Click();
                      // Noted inside the loop, between the two clicks: after ShowModal the OK
                      // click would have changed both the visibility and the choice.
                      OuverteApresInfo = LBoite->isVisible() && LBoite->GetBoutonChoisi() == ZvBAucun;
                      LBoite->GetBouton(ZvBOK)->Click();
                    }),
            mrOk);
  EXPECT_EQ(Infos, 1);
  EXPECT_TRUE(OuverteApresInfo);
}

// The owner form is the dialog's popup parent, so that the window manager keeps the dialog above it.
TEST_F(ZvBoiteDeDialogue, ProprietaireParentSurgissant) {
  const TPossede<TForm> Proprietaire(new TForm(nullptr));
  Proprietaire->Show();
  // Built directly because Boite passes no owner, and it is not added to FBoites, so TearDown does
  // not free it.
  auto* const LBoite =
      new TZvBoiteDeDialogueGenerale(Proprietaire.Get(), {ZvBOK}, u"Essai"_s, new TWinControl(nullptr));
  const QWindow* Parent = nullptr;
  EXPECT_EQ(Montrer(LBoite,
                    [&] {
                      // The transient parent is read while the dialog is on screen, when its
                      // native window exists.
                      Parent = LBoite->windowHandle()->transientParent();
                      LBoite->GetBouton(ZvBOK)->Click();
                    }),
            mrOk);
  // Checked first, because two null handles would satisfy the equality below.
  EXPECT_NE(Parent, nullptr);
  EXPECT_EQ(Parent, Proprietaire->windowHandle());
}

TEST_F(ZvBoiteDeDialogue, TailleDuContenu) {
  const String Long = u"Un titre de fenêtre beaucoup plus large que son contenu"_s;
  // The content is only 50 wide, so the title decides: its text width plus 160 pixels scaled to
  // the screen.
  TZvCustomBoiteDeDialogue* const Large = Boite({ZvBOK}, Long, 50, 40);
  TCanvasQt Mesure;
  // The measuring canvas takes the box's own font, otherwise the two widths would not be
  // comparable.
  Mesure.Font().Assign(Large->Font());
  EXPECT_EQ(Large->GetTailleContenu().cx, Mesure.TextWidth(Long) + AdapterDPIEcran(160));
  Large->SetTailleContenu(400, 150);
  EXPECT_EQ(Large->GetTailleContenu(), TSize({400, 150}));
  const TControl* const Contenu = Large->GetControle();
  // The content sits 5 from the left and 10 from the top. The outer width is then 410, and the
  // height 201 with the 32 + 4 of the button area.
  EXPECT_EQ(Contenu->BoundsRect(), Bounds(5, 10, 400, 150));
  EXPECT_EQ(Large->Width(), 5 + 400 + 5);
  EXPECT_EQ(Large->Height(), 10 + 150 + 5 + 32 + 4);

  TZvCustomBoiteDeDialogue* const Haute = Boite({}, u"x"_s, 300, 500);
  TSizeConstraints Limite;
  Limite.MaxHeight = 200;
  Haute->GetControle()->SetConstraints(Limite);
  // The limit was set after construction, so the size has to be computed again. The height stops
  // at 200 instead of 500, while the width grows from 300 to 450.
  Haute->CalculerTailleContenu(true);
  EXPECT_EQ(Haute->GetTailleContenu(), TSize({450, 200}));
}

TEST_F(ZvBoiteDeDialogue, BoiteDUnControle) {
  TZvCustomBoiteDeDialogue* const Exterieure = Boite({});
  auto* const Interieur = new TWinControl(nullptr);
  auto* const Interieure = new TZvBoiteDeDialogueGenerale(Exterieure, {}, u"y"_s, Interieur);
  // Nests the inner box in the outer one, giving the search two levels to climb.
  Interieure->SetParent(Exterieure);
  EXPECT_EQ(GetBoiteDeDialogue(Interieur), Interieure);
  // A box is not its own answer: the search from the inner box gives the outer one, and from the
  // outermost gives null, as does a null control.
  EXPECT_EQ(GetBoiteDeDialogue(Interieure), Exterieure);
  EXPECT_EQ(GetBoiteDeDialogue(Exterieure), nullptr);
  EXPECT_EQ(GetBoiteDeDialogue(nullptr), nullptr);
}

}  // namespace
