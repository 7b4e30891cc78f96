/*
 * Exercises frames, group boxes and the alignment helpers on live controls rather than mocks. Each
 * test gets a fresh host form, FHote, and hangs its controls from it by ownership, with Enfant
 * building the plain ones. Two helper classes make hidden behaviour visible: a container that
 * swallows the enabled state, and a frame that logs its own life into a list held by the test. In
 * the tests on frame events, handlers are set before the call that fires them, so the order of the
 * setup lines matters.
 */
#include "fenetres/fenetres/ZvFrame.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvTransmetteurActivation.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

class ZvFrame : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FHote = new TForm(nullptr);
  }
  // Everything the tests create with new is owned by this form, directly or through another
  // control, so freeing it here is enough and the tests need no cleanup of their own.
  void TearDown() override { FHote->Free(); }

  // Owner and parent are the same control, so the child goes with it. The alignment comes last,
  // once the child has its size and its parent: an alTop child then keeps the height asked for in
  // ABornes, which the size tests add up.
  TWinControl* Enfant(TWinControl* AParent, TAlign AAlign, TRect ABornes) {
    auto* const Controle = new TWinControl(AParent);
    Controle->SetBounds(ABornes.Left, ABornes.Top, ABornes.Width(), ABornes.Height());
    Controle->SetParent(AParent);
    Controle->SetAlign(AAlign);
    return Controle;
  }

  TForm* FHote = nullptr;
};

// A container that passes the state on by itself.
class TConteneurTransmetteur final : public TComposantImplemente<TWinControl, ITransmetteurActivable> {
  NORVIK_CLASSE(TConteneurTransmetteur, TWinControl);
  using TComposantImplemente::TComposantImplemente;

  TNotifyEvent GetSurActivation() override { return {}; }
  void SetSurActivation(TNotifyEvent) override {}
  // Left empty on purpose: whatever changes below this container can then only come from the
  // caller walking past it, which TransmissionDeLActivation checks.
  void MAJActivationDesDescandants(bool) override {}
};

// Records its life: InitialiserFrame sees what its own constructor made.
class TCadreJournal final : public TZvSkinFrame {
  NORVIK_CLASSE(TCadreJournal, TZvSkinFrame);

public:
  // The journal is kept by reference and must outlive the frame, since the test still logs to it
  // while the frame is being destroyed.
  TCadreJournal(TComponent* AOwner, QStringList& AJournal) : TZvSkinFrame(AOwner), FJournal(AJournal) {
    FContenu = new TWinControl(this);
    FContenu->SetParent(this);
  }

protected:
  // Protected, so a test can neither put the frame on the stack nor delete it directly; it goes
  // through Free or through its owner.
  ~TCadreJournal() override = default;
  // FContenu is null until the constructor's body has run, so a call made before that logs the
  // other text and fails the comparison in the test.
  void InitialiserFrame() override { FJournal << (FContenu ? u"InitialiserFrame"_s : u"trop tôt"_s); }

private:
  QStringList& FJournal;
  TWinControl* FContenu = nullptr;
};

TEST_F(ZvFrame, LegendeEtUnSeulOnPostResize) {
  auto* const Cadre = new TZvFrame(FHote);
  Cadre->SetParent(FHote);
  Cadre->SetBounds(0, 0, 300, 200);
  Integer Appels = 0;
  Cadre->OnPostResize = [&](TObject*) { ++Appels; };
  // Ten resizes in a row, widths 301 to 310, with no event processed in between: they must end in
  // a single deferred call, not ten.
  for (Integer I = 1; I <= 10; ++I)
    Cadre->SetBounds(0, 0, 300 + I, 200);
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return Appels > 0; }));
  EXPECT_EQ(Appels, 1);
  TShowCaption Legende;
  Legende.Texte = u"Aucun serveur"_s;
  Legende.HAlign = TAlignment::taLeftJustify;
  Cadre->SetShowCaption(Legende);
  QImage Image(Cadre->size(), QImage::Format_RGB32);
  Cadre->render(&Image);
  // The test never fills RectTexte; it reads it back from the frame after a render, by which time
  // the frame must have worked out where the text goes. Left-justified, it starts at 2.
  EXPECT_FALSE(Cadre->GetShowCaption().RectTexte.IsEmpty());
  EXPECT_EQ(Cadre->GetShowCaption().RectTexte.Left, 2);
}

// A skinned frame placed on a skinned form takes the form's skin data when it gets its parent.
TEST_F(ZvFrame, CadreHabilleSurFicheHabillee) {
  TPossede<TZvSkinData> Donnees(new TZvSkinData(nullptr));
  auto* const Fiche = new TZvSkinForm(FHote);
  Fiche->SetZvSkinData(Donnees.Get());
  auto* const Cadre = new TZvSkinFrame(Fiche);
  // Being owned by a skinned form is not enough: the frame is still uninitialised until SetParent.
  EXPECT_FALSE(Cadre->IsInitialized());
  Integer Notifications = 0;
  // Set before SetParent because the notification comes during that call; the count is checked
  // right after it, with no event processed.
  Cadre->OnPostInitSkinData = [&](TObject*) { ++Notifications; };
  Cadre->SetParent(Fiche);
  EXPECT_EQ(Cadre->GetZvSkinData(), Donnees.Get());
  EXPECT_EQ(Notifications, 1);
}

// A frame built in code: InitialiserFrame, then OnCreate, once construction is over and no later than its
// first show, once; OnLoaded at the end of its loading; OnDestroy when it goes with its form, its content
// still there.
TEST_F(ZvFrame, EvenementsDeVieDuCadreHabille) {
  QStringList Journal;
  auto* const Fiche = new TZvSkinForm(FHote);
  auto* const Cadre = new TCadreJournal(Fiche, Journal);
  Cadre->BeginLoading();
  Cadre->OnCreate = [&] { Journal << u"OnCreate"_s; };
  Cadre->OnLoaded = [&] { Journal << u"OnLoaded"_s; };
  // The count is read while the event runs, so 1 means that FContenu is still attached to the
  // frame at that moment.
  Cadre->OnDestroy = [&] { Journal << u"OnDestroy "_s + QString::number(Cadre->ControlCount()); };
  // Construction alone logs nothing, not even InitialiserFrame.
  EXPECT_TRUE(Journal.isEmpty());
  Cadre->SetParent(Fiche);
  Cadre->Loaded();
  // The second Show is there to prove that InitialiserFrame and OnCreate are not repeated.
  Fiche->Show();
  Fiche->Hide();
  Fiche->Show();
  QCoreApplication::processEvents();
  // The place of OnLoaded among the other events is not fixed here, so it is taken out before
  // comparing. Only one occurrence is removed: a second one would make the comparison fail.
  Journal.removeOne(u"OnLoaded"_s);
  EXPECT_EQ(Journal, (QStringList{u"InitialiserFrame"_s, u"OnCreate"_s}));
  Fiche->Free();
  EXPECT_EQ(Journal.last(), u"OnDestroy 1"_s);
  // InitialiserFrame, OnCreate and OnDestroy, OnLoaded having been removed above.
  EXPECT_EQ(Journal.size(), 3);
}

// Disabled, every child is disabled, down the tree except below a container that passes the state on
// itself; the controls to ignore keep theirs, with their children.
TEST_F(ZvFrame, TransmissionDeLActivation) {
  TWinControl* const Racine = Enfant(FHote, TAlign::alNone, Bounds(0, 0, 100, 100));
  TWinControl* const Branche = Enfant(Racine, TAlign::alNone, Bounds(0, 0, 50, 50));
  TWinControl* const Feuille = Enfant(Branche, TAlign::alNone, Bounds(0, 0, 10, 10));
  auto* const Transmetteur = new TConteneurTransmetteur(Racine);
  Transmetteur->SetParent(Racine);
  TWinControl* const SousTransmetteur = Enfant(Transmetteur, TAlign::alNone, Bounds(0, 0, 10, 10));
  TWinControl* const Ignore = Enfant(Racine, TAlign::alNone, Bounds(0, 0, 10, 10));
  TWinControl* const SousIgnore = Enfant(Ignore, TAlign::alNone, Bounds(0, 0, 10, 10));
  TControl* const AIgnorer[] = {Ignore};
  // Racine holds three branches: Branche with Feuille, Transmetteur with SousTransmetteur, and
  // Ignore with SousIgnore. Only the first is disabled right down to its leaf.
  TZvTransmetteurActivation::TransmettreActivation(Racine, false, AIgnorer);
  EXPECT_FALSE(Branche->GetEnabled());
  EXPECT_FALSE(Feuille->GetEnabled());
  // The container itself is disabled like any child; only what lies below it is left to its own
  // MAJActivationDesDescandants.
  EXPECT_FALSE(Transmetteur->GetEnabled());
  EXPECT_TRUE(SousTransmetteur->GetEnabled());
  EXPECT_TRUE(Ignore->GetEnabled());
  EXPECT_TRUE(SousIgnore->GetEnabled());
  // The same work through an object bound to Racine: it reaches the leaf disabled above, and also
  // raises SurActivation with Racine as sender.
  TZvTransmetteurActivation LTransmetteur(Racine);
  Integer Activations = 0;
  LTransmetteur.SetSurActivation([&](TObject* ASender) {
    EXPECT_EQ(ASender, Racine);
    ++Activations;
  });
  LTransmetteur.MAJActivationDesDescandants(true);
  EXPECT_TRUE(Feuille->GetEnabled());
  EXPECT_EQ(Activations, 1);
}

// Disabling a group box disables what it holds, down to the group boxes inside, which pass it on in turn;
// enabling it again tells SurActivation once.
TEST_F(ZvFrame, GroupBoxTransmetSonActivation) {
  auto* const Boite = new TZvGroupBox(FHote);
  Boite->SetParent(FHote);
  Boite->SetBounds(0, 0, 200, 150);
  TWinControl* const Champ = Enfant(Boite, TAlign::alNone, Bounds(10, 20, 50, 20));
  auto* const Interieure = new TZvGroupBox(Boite);
  Interieure->SetParent(Boite);
  TWinControl* const ChampInterieur = Enfant(Interieure, TAlign::alNone, Bounds(10, 20, 50, 20));
  Integer Activations = 0;
  Boite->SetSurActivation([&](TObject*) { ++Activations; });
  Boite->SetEnabled(false);
  EXPECT_FALSE(Champ->GetEnabled());
  EXPECT_FALSE(Interieure->GetEnabled());
  // Reached in two steps: Boite disables Interieure, which then disables its own content.
  EXPECT_FALSE(ChampInterieur->GetEnabled());
  EXPECT_EQ(Activations, 0);
  Boite->SetEnabled(true);
  EXPECT_TRUE(ChampInterieur->GetEnabled());
  EXPECT_EQ(Activations, 1);
  // The parent's state alone is not passed on.
  FHote->SetEnabled(false);
  // Boite's own Enabled has not changed in this round trip, so the count stays at 1.
  FHote->SetEnabled(true);
  EXPECT_EQ(Activations, 1);
  Boite->SetGestionActivation(false);
  Boite->SetEnabled(false);
  // With GestionActivation off, the box is disabled alone and its field keeps its state.
  EXPECT_TRUE(Champ->GetEnabled());
}

TEST_F(ZvFrame, GroupBoxAjusteSaHauteur) {
  auto* const Boite = new TZvGroupBox(FHote);
  Boite->SetParent(FHote);
  Boite->SetBounds(0, 0, 200, 300);
  Enfant(Boite, TAlign::alTop, Bounds(0, 0, 50, 40));
  Enfant(Boite, TAlign::alTop, Bounds(0, 0, 50, 25));
  Boite->AjusterHauteur();
  // The two alTop children stack, 40 + 25 = 65, and the box shrinks from 300 until its client
  // area, not its outer height, matches that sum.
  EXPECT_EQ(Boite->ClientRect().Height(), 65);
  EXPECT_EQ(TRect::DeQRect(Boite->GetClientRectReel()), Boite->ClientRect());
}

TEST_F(ZvFrame, TailleDesControlesAlignes) {
  FHote->SetBounds(0, 0, 500, 400);
  TWinControl* const Conteneur = Enfant(FHote, TAlign::alNone, Bounds(0, 0, 400, 300));
  Enfant(Conteneur, TAlign::alTop, Bounds(0, 0, 120, 30));
  Enfant(Conteneur, TAlign::alBottom, Bounds(0, 0, 80, 20));
  // Top and bottom children share the height: 30 + 20 = 50.
  EXPECT_EQ(GetTailleControlesAlignes(Conteneur, false).cy, 50);
  // Children placed freely: their furthest edges, inside a client that is not aligned.
  TWinControl* const Libre = Enfant(FHote, TAlign::alNone, Bounds(0, 0, 400, 300));
  Enfant(Libre, TAlign::alNone, Bounds(5, 5, 150, 90));
  Enfant(Libre, TAlign::alNone, Bounds(100, 40, 20, 10));
  const TSize Taille = GetTailleControlesAlignes(Libre, false);
  // The first child ends at 5 + 150 = 155 and 5 + 90 = 95, the second at 120 and 50; the largest
  // on each axis wins, even when both come from the same child.
  EXPECT_EQ(Taille.cx, 155);
  EXPECT_EQ(Taille.cy, 95);
  Libre->SetPadding({3, 4, 5, 6});
  // Padding adds its two sides on each axis: 3 + 5 = 8 across, 4 + 6 = 10 down.
  EXPECT_EQ(GetTailleAvecMarges(Libre, false).cx, 155 + 8);
  EXPECT_EQ(GetTailleAvecMarges(Libre, false).cy, 95 + 10);
}

TEST_F(ZvFrame, OrdonnerControlesAlignes) {
  FHote->SetBounds(0, 0, 500, 400);
  TWinControl* const Conteneur = Enfant(FHote, TAlign::alNone, Bounds(0, 0, 400, 300));
  TWinControl* const A = Enfant(Conteneur, TAlign::alTop, Bounds(0, 0, 100, 30));
  TWinControl* const B = Enfant(Conteneur, TAlign::alTop, Bounds(0, 0, 100, 20));
  TWinControl* const Gauche = Enfant(Conteneur, TAlign::alLeft, Bounds(0, 0, 40, 20));
  const TRect AvantA = A->BoundsRect();
  // A list mixing alTop and alLeft is refused as a whole: the result is 0 and A does not move.
  EXPECT_EQ(OrdonnerControlesAlignes({A, Gauche}), 0);
  EXPECT_EQ(A->BoundsRect(), AvantA);
  // The result is the total height of the listed controls, 20 + 30. They are stacked in list
  // order, so B goes to 0 and A just below it at 20, and the tab order follows.
  EXPECT_EQ(OrdonnerControlesAlignes({B, A}), 50);
  EXPECT_EQ(B->Top(), 0);
  EXPECT_EQ(A->Top(), 20);
  EXPECT_LT(B->GetTabOrder(), A->GetTabOrder());
}

}  // namespace
