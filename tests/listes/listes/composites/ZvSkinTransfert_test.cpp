/*
 * Drives a two-list transfer panel the way a user would, through its buttons, clicks, double
 * clicks and mouse drags, and checks the elements and selected rows on both sides afterwards.
 * Elements are plain numbers, while selections are row numbers starting at 1, so the expected rows
 * shift whenever an element enters or leaves a list. A first fixture fills the origin and counts
 * the change notifications; a second builds on it, shows the form, adds columns and plays mouse
 * events on the grids. Steps within a test build on each other, since a transfer leaves the moved
 * elements selected for the next one.
 */
#include "listes/listes/composites/ZvSkinTransfert.h"
#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "controles/controles/ZvStdCtrls.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"

#include "support/BoucleQtTest.h"
#include "support/FicheEssai.h"

#include "listes/listes/glisser/DragControlNorvik.h"
#include "vcl/controles/GlisserDeposer.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// A panel whose origin holds 10, 20, 30 and 40.
class TEssaiTransfert : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FPanneau = Creer<TZvSkinTransfert>();
    // Added out of order on purpose: the tests read 10, 20, 30, 40 back, so the origin must sort
    // what it receives.
    for (const Cardinal Element : {40u, 10u, 30u, 20u})
      FPanneau->AjouterOrigine(Element);
    FPanneau->Actualiser();
    // Hooked after the filling, so the counter starts at 0 for the test's own actions.
    FPanneau->OnListeChange = [this](TObject*) { ++FChangements; };
  }
  // Takes row numbers, not elements: in the starting origin, row 3 is 30. The selection is written
  // straight into the grid, so Actualiser has to follow before the buttons' enabled states are
  // read.
  void Selectionner(bool ADestination, std::initializer_list<Cardinal> ALignes) {
    TZvCustomSkinListe* const Liste = ADestination ? FPanneau->GetListeDestination() : FPanneau->GetListeOrigine();
    Liste->GetListe()->Selection().AffecterLignesSelectionnees(TypeEnsemble<Cardinal>::CreerDepuisTableau(ALignes));
    FPanneau->Actualiser();
  }
  QList<Cardinal> Selection(bool ADestination) const {
    TZvCustomSkinListe* const Liste = ADestination ? FPanneau->GetListeDestination() : FPanneau->GetListeOrigine();
    return Liste->GetListe()->GetLignesSelectionnees();
  }
  // The layout follows a run of size changes, from the event loop; false when it never came.
  bool AttendreDisposition() {
    // The last button's Top stays 0 until the layout has placed it, which makes it the sign that
    // the layout has run.
    return TraiterEvenementsJusqua([this] { return FPanneau->GetBoutonAucun()->Top() != 0; });
  }
  QList<Cardinal> Origine() const { return FPanneau->GetOrigine().GetCopieTableau(); }
  QList<Cardinal> Destination() const { return FPanneau->GetDestination().GetCopieTableau(); }

  TZvSkinTransfert* FPanneau = nullptr;
  Integer FChangements = 0;
};

TEST_F(TEssaiTransfert, LaSelectionPasseDansLOrdreCroissant) {
  EXPECT_FALSE(FPanneau->GetBoutonVersDestination()->GetEnabled());
  // 99 is already there to tell appending from sorting: the arrivals must land after it although
  // they are smaller.
  FPanneau->AjouterDestination(99);
  FPanneau->Actualiser();
  // Rows 3 and 1 are 30 and 10, named in descending order; the transfer must still deliver 10
  // before 30.
  Selectionner(false, {3, 1});
  ASSERT_TRUE(FPanneau->GetBoutonVersDestination()->GetEnabled());
  FPanneau->GetBoutonVersDestination()->Click();
  EXPECT_EQ(Origine(), (QList<Cardinal>{20, 40}));
  EXPECT_EQ(Destination(), (QList<Cardinal>{99, 10, 30}));
  EXPECT_EQ(Selection(false), QList<Cardinal>{});
  EXPECT_EQ(Selection(true), (QList<Cardinal>{2, 3}));
  // Three elements make four rows: row 0 belongs to no element, which is why element rows start at
  // 1.
  EXPECT_EQ(FPanneau->GetListeDestination()->GetListe()->RowCount(), 4);
  // One notification for the whole transfer, not one per element moved.
  EXPECT_EQ(FChangements, 1);

  // Back: the origin stays sorted.
  FPanneau->GetBoutonVersOrigine()->Click();
  // No new selection was needed: rows 2 and 3 of the destination, 10 and 30, were still selected
  // from the first transfer. Back in the sorted origin they take rows 1 and 3.
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 20, 30, 40}));
  EXPECT_EQ(Destination(), QList<Cardinal>{99});
  EXPECT_EQ(Selection(false), (QList<Cardinal>{1, 3}));
}

// A refused element stays selected where it is; the accepted ones become selected on the other side.
TEST_F(TEssaiTransfert, UnElementRefuseResteSelectionne) {
  QList<Cardinal> Passes;
  FPanneau->SurRequetePassage = [](TObject*, Cardinal AElement, TypeRequete) { return AElement != 30; };
  FPanneau->SurPassageVersDestination = [&Passes](TObject*, std::span<const Cardinal> AElements) {
    // Copied inside the handler because a span owns nothing, and its elements need not outlive the
    // call.
    Passes = QList<Cardinal>(AElements.begin(), AElements.end());
  };
  // Rows 1, 3 and 4 are 10, 30 and 40; 30 is the one the handler turns down, so the passage
  // handler is told of 10 and 40 alone.
  Selectionner(false, {1, 3, 4});
  FPanneau->GetBoutonVersDestination()->Click();
  EXPECT_EQ(Passes, (QList<Cardinal>{10, 40}));
  EXPECT_EQ(Origine(), (QList<Cardinal>{20, 30}));
  // 30 was on row 3; with 10 gone above it, it is now on row 2, and the selection has to follow it
  // there.
  EXPECT_EQ(Selection(false), QList<Cardinal>{2});
  EXPECT_EQ(Selection(true), (QList<Cardinal>{1, 2}));
  // Only 30 left selected, which may not pass: ">>" is off.
  EXPECT_FALSE(FPanneau->GetBoutonVersDestination()->GetEnabled());
}

TEST_F(TEssaiTransfert, UnTransfertRefuseNeDeplaceRien) {
  Cardinal Demandes = 0, Accordes = 0;
  // The first count is what was asked for, the second what may pass. No element filter is set
  // here, so both are 4, and the false answer alone cancels the whole transfer.
  FPanneau->SurRequeteTransfert = [&](TObject*, Cardinal ADemandes, Cardinal AAccordes) {
    Demandes = ADemandes;
    Accordes = AAccordes;
    return false;
  };
  FPanneau->GetBoutonTous()->Click();
  EXPECT_EQ(Demandes, 4u);
  EXPECT_EQ(Accordes, 4u);
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 20, 30, 40}));
  EXPECT_TRUE(Destination().isEmpty());
}

TEST_F(TEssaiTransfert, ToutEtAucun) {
  FPanneau->GetBoutonTous()->Click();
  EXPECT_TRUE(Origine().isEmpty());
  EXPECT_EQ(Destination(), (QList<Cardinal>{10, 20, 30, 40}));
  // With nothing left in the origin, there is nothing more to send.
  EXPECT_FALSE(FPanneau->GetBoutonTous()->GetEnabled());
  ASSERT_TRUE(FPanneau->GetBoutonAucun()->GetEnabled());
  FPanneau->GetBoutonAucun()->Click();
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 20, 30, 40}));
  // The four elements come back selected, as after a transfer of a few rows.
  EXPECT_EQ(Selection(false), (QList<Cardinal>{1, 2, 3, 4}));
  EXPECT_TRUE(Destination().isEmpty());
}

// The owner exchanges the elements it is told; the selection follows them. The ends cannot move out.
TEST_F(TEssaiTransfert, DeplacerLaSelectionDeLaDestination) {
  FPanneau->GetBoutonTous()->Click();
  // The panel names the elements to exchange and leaves the move to this handler. It is given
  // values, hence the conversion to indexes before DeplacerDestination.
  FPanneau->SetOnMoveItem([this](TObject*, Cardinal A, Cardinal B) {
    FPanneau->DeplacerDestination(FPanneau->GetDestination().IndexDe(A), FPanneau->GetDestination().IndexDe(B));
  });
  Selectionner(true, {1});
  // Both start at the opposite of what is expected, so a call that failed to write them would be
  // noticed.
  bool Bas = false, Haut = true;
  FPanneau->GetEtatFleches(Bas, Haut);
  EXPECT_TRUE(Bas);
  EXPECT_FALSE(Haut);
  // Row 1 is already at the top, so a step of -1 must leave the order as it is.
  FPanneau->DeplacerSelectionDestination(-1);
  EXPECT_EQ(Destination(), (QList<Cardinal>{10, 20, 30, 40}));

  Selectionner(true, {1, 2});
  FPanneau->DeplacerSelectionDestination(1);
  // 10 and 20 go down together: 30 passes above the pair, which keeps its inner order and lands on
  // rows 2 and 3.
  EXPECT_EQ(Destination(), (QList<Cardinal>{30, 10, 20, 40}));
  EXPECT_EQ(Selection(true), (QList<Cardinal>{2, 3}));
  Selectionner(true, {4});
  FPanneau->GetEtatFleches(Bas, Haut);
  EXPECT_FALSE(Bas);
  FPanneau->DeplacerSelectionDestination(1);
  EXPECT_EQ(Destination(), (QList<Cardinal>{30, 10, 20, 40}));
}

// A click in one list clears the other's selection and wakes the buttons; a double click transfers.
TEST_F(TEssaiTransfert, UnClicVideLAutreListeEtUnDoubleClicTransfere) {
  FPanneau->AjouterDestination(99);
  FPanneau->Actualiser();
  // Gives the destination a selection for the coming click in the origin to clear.
  Selectionner(true, {1});
  Integer SelectionsOrigine = 0;
  FPanneau->SurSelectionOrigine = [&](TObject*) { ++SelectionsOrigine; };
  // This local hides the fixture's Origine() for the rest of the test, so the transfer is checked
  // through the destination.
  TNorvikListe* const Origine = FPanneau->GetListeOrigine()->GetListe();
  // Column 0, row 2: the click selects 20, which the double click below then transfers.
  ASSERT_TRUE(Origine->Selection().SelectionnerSurClic(TListCoord{0, 2}, {}));
  EXPECT_EQ(SelectionsOrigine, 1);
  EXPECT_EQ(Selection(true), QList<Cardinal>{});
  EXPECT_TRUE(FPanneau->GetBoutonVersDestination()->GetEnabled());
  EXPECT_FALSE(FPanneau->GetBoutonVersOrigine()->GetEnabled());
  // Calls the handler the panel put on the grid, with the grid as sender; the row selected by the
  // click is what passes.
  Origine->OnDblClick(Origine);
  EXPECT_EQ(Destination(), (QList<Cardinal>{99, 20}));
  EXPECT_EQ(Selection(true), QList<Cardinal>{2});
  // The same check the other way round: a selection in the origin, then a click in the
  // destination.
  Selectionner(false, {1});
  ASSERT_TRUE(FPanneau->GetListeDestination()->GetListe()->Selection().SelectionnerSurClic(TListCoord{0, 1}, {}));
  EXPECT_EQ(Selection(false), QList<Cardinal>{});
  EXPECT_TRUE(FPanneau->GetBoutonVersOrigine()->GetEnabled());
}

TEST_F(TEssaiTransfert, AjoutsEtSuppressions) {
  // The first call puts 50 in the destination; the second answers false because it is already
  // there.
  EXPECT_TRUE(FPanneau->AjouterElement(50, true, true));
  EXPECT_FALSE(FPanneau->AjouterElement(50, true, true));
  FPanneau->AjouterDestination(50);
  // AjouterDestination does not look for duplicates, unlike AjouterElement as called above, so 50
  // appears twice.
  EXPECT_EQ(Destination(), (QList<Cardinal>{50, 50}));
  EXPECT_FALSE(FPanneau->AjouterOrigine(10));

  // The selection stays on the same elements.
  Selectionner(false, {1, 3, 4});
  FPanneau->SupprimerElement(20);
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 30, 40}));
  // The rows change so that the elements stay the same: 10, 30 and 40 were on rows 1, 3 and 4, and
  // are on 1, 2 and 3 once 20 is gone.
  EXPECT_EQ(Selection(false), (QList<Cardinal>{1, 2, 3}));
  FPanneau->SupprimerElement(30);
  // Removing a selected element takes it out of the selection too; 10 and 40 remain, on rows 1 and
  // 2.
  EXPECT_EQ(Selection(false), (QList<Cardinal>{1, 2}));
  // An element found in neither list is ignored without an error.
  FPanneau->SupprimerElement(77);
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 40}));
}

TEST_F(TEssaiTransfert, DispositionDesListesEtDesBoutons) {
  FFiche->Show();
  FPanneau->SetBounds(0, 0, 301, 200);
  ASSERT_TRUE(AttendreDisposition());
  const Integer A = FPanneau->GetBoutonTous()->Width();
  // The button column takes its own width and the lists share the rest. The division rounds down
  // and the destination takes the remainder: with buttons 40 wide, 261 pixels would give 130 and
  // 131.
  const Integer H = (301 - A) / 2;
  EXPECT_EQ(FPanneau->GetListeOrigine()->BoundsRect(), Rect(0, 0, H, 200));
  EXPECT_EQ(FPanneau->GetListeDestination()->Left(), H + A);
  EXPECT_EQ(FPanneau->GetListeDestination()->Width(), 301 - H - A);
  EXPECT_EQ(FPanneau->GetBoutonVersDestination()->Width(), A);
  EXPECT_LT(FPanneau->GetBoutonVersDestination()->Top(), FPanneau->GetBoutonAucun()->Top());
  // Stacked buttons are 2 pixels apart.
  EXPECT_EQ(FPanneau->GetBoutonVersOrigine()->Top(),
            FPanneau->GetBoutonVersDestination()->Top() + FPanneau->GetBoutonVersDestination()->Height() + 2);
}

// A column of the test's: a name and a width, the grid draws the cells.
class TColonneEssai final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneEssai, TAbstractInfoColonneBase);

public:
  TColonneEssai() { CreateNom(u"c"_s, 100, String()); }

protected:
  // A protected destructor rules out stack instances and deletion from the tests; the columns are
  // created with new and handed to the panel.
  ~TColonneEssai() override = default;
};

// The panel shown with one column per list, rows dragged with the mouse from one grid to a point of another.
class TEssaiTransfertGlisser : public TEssaiTransfert {
protected:
  void SetUp() override {
    TEssaiTransfert::SetUp();
    FPanneau->AjouterColonne(false, new TColonneEssai);
    FPanneau->AjouterColonne(true, new TColonneEssai);
    FFiche->Show();
    FPanneau->SetBounds(0, 0, 301, 200);
    // The row positions used for dragging come from the grids' geometry, so no drag may start
    // before the lists have their final bounds.
    ASSERT_TRUE(AttendreDisposition());
    FPanneau->Actualiser();
    FPanneau->SurInfoDragOrigine = [](TObject*, Integer, Integer ARow) { return u"origine %1"_s.arg(ARow); };
    FPanneau->SurInfoDragDestination = [](TObject*, Integer, Integer ARow) { return u"destination %1"_s.arg(ARow); };
  }
  TNorvikListe* Grille(bool ADestination) const {
    return (ADestination ? FPanneau->GetListeDestination() : FPanneau->GetListeOrigine())->GetListe();
  }
  // The middle of the row's cell in column 0, in the client coordinates of its own grid.
  TPoint Ligne(bool ADestination, Integer ARow) const {
    const TRect R = Grille(ADestination)->Geometrie().CellRect(0, ARow, false);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  // Presses row ADe of a list, drags it over row AVers of a list and answers the drag's hint there; releases
  // it unless told not to.
  String Glisser(bool ADeDestination, Integer ADe, bool AVersDestination, Integer AVers, bool ARelacher = true) {
    TNorvikListe* const Source = Grille(ADeDestination);
    const TPoint Depart = Ligne(ADeDestination, ADe);
    // The target row may belong to the other grid, while the mouse events go to the source. The
    // point therefore goes through screen coordinates to be expressed in the source's, where it
    // can lie outside its bounds.
    const TPoint Ecran = Grille(AVersDestination)->ClientToScreen(Ligne(AVersDestination, AVers));
    const TPoint Arrivee = Source->ScreenToClient(Ecran);
    // The handlers are the base control's, as Qt reaches them.
    TControl& Controle = *Source;
    Controle.MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, Depart.X, Depart.Y);
    // A short sideways step while still on the pressed row, so that the drag begins there before
    // the jump to the target.
    Controle.MouseMove({TShiftStateItem::ssLeft}, Depart.X + 12, Depart.Y);
    Controle.MouseMove({TShiftStateItem::ssLeft}, Arrivee.X, Arrivee.Y);
    // Read before the button is released, since the drag does not survive the release. If no drag
    // began, the substitute text makes the comparison fail legibly instead of reading a null
    // pointer.
    const String Hint = Source->Glisser().DragControl() ? Source->Glisser().DragControl()->TexteAction()
                                                        : u"pas de glisser"_s;
    if (ARelacher) Controle.MouseUp(TMouseButton::mbLeft, {}, Arrivee.X, Arrivee.Y);
    return Hint;
  }
};

// Rows dragged to the other list pass exactly as its button would pass them, with the hint of the way; refused
// elements stay; rows dropped back on their own list move nothing.
TEST_F(TEssaiTransfertGlisser, VersLAutreListe) {
  EXPECT_EQ(Glisser(false, 2, true, 1), u"Ajouter les lignes sélectionnées de la liste de gauche"_s);
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 30, 40}));
  EXPECT_EQ(Destination(), QList<Cardinal>{20});
  EXPECT_EQ(FChangements, 1);

  FPanneau->SurRequetePassage = [](TObject*, Cardinal AElement, TypeRequete) { return AElement != 30; };
  // Row 2 is now 30, since 20 left in the first drag; it is the element the filter refuses, so the
  // hint changes and nothing passes.
  EXPECT_EQ(Glisser(false, 2, true, 1), u"Ces lignes ne peuvent pas être ajoutées"_s);
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 30, 40}));

  // 20 is allowed by the filter, still in place, and returns to its sorted rank.
  EXPECT_EQ(Glisser(true, 1, false, 1), u"Retirer les lignes sélectionnées de la liste de droite"_s);
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 20, 30, 40}));
  EXPECT_TRUE(Destination().isEmpty());

  Glisser(false, 1, false, 3);
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 20, 30, 40}));
  EXPECT_FALSE(TGlisserDeposer::EnCours());
}

// Within the destination a row changes rank where the owner allows it, with its refusals' hints; on its own
// row, nothing moves.
TEST_F(TEssaiTransfertGlisser, ChangementDeRangDansLaDestination) {
  for (const Cardinal Element : {10u, 20u, 30u})
    FPanneau->AjouterElement(Element, true, true);
  QStringList Echanges;
  // Records the pairs without exchanging anything, so the destination is in the same order at the
  // start of each case.
  FPanneau->SetOnMoveItem(
      [&](TObject*, Cardinal AInf, Cardinal ASup) { Echanges.append(u"%1-%2"_s.arg(AInf).arg(ASup)); });
  bool LigneFixe = false;
  bool PlaceRefusee = false;
  // Asked with two equal rows, the question is whether the row may leave its place; with different
  // rows, whether it may land there. The two flags refuse one or the other.
  FPanneau->OnAcceptMove = [&](TObject*, Integer ADe, Integer AVers) {
    return ADe == AVers ? !LigneFixe : !PlaceRefusee;
  };
  // Each case drags row 1 to row Vers. From 1 to 3 a single pair is reported, 10-30, with no step
  // through 20. In the last case the row is dropped on itself: the hint is still that of a move,
  // but no pair is reported.
  const struct {
    bool LigneFixe;
    bool PlaceRefusee;
    Integer Vers;
    String Hint;
    QStringList Echanges;
  } Cas[] = {
      {false, false, 3, u"Déplacer en-dessous"_s, {u"10-30"_s}},
      {true, false, 3, u"Cette ligne ne peut pas être déplacée"_s, {}},
      {false, true, 3, u"Cette ligne ne peut pas être déposée ici"_s, {}},
      {false, false, 1, u"Déplacer en-dessous"_s, {}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Hint.toStdString());
    Echanges.clear();
    // The handler captured these two by reference, so assigning them is enough to change its
    // answers.
    LigneFixe = C.LigneFixe;
    PlaceRefusee = C.PlaceRefusee;
    EXPECT_EQ(Glisser(true, 1, true, C.Vers), C.Hint);
    EXPECT_EQ(Echanges, C.Echanges);
  }
}

// Escape during a drag to the other list moves nothing and leaves no drag behind.
TEST_F(TEssaiTransfertGlisser, EchapPendantLeGlisser) {
  // The button is left down so that the drag is still running when the key arrives.
  Glisser(false, 2, true, 1, false);
  ASSERT_TRUE(TGlisserDeposer::EnCours());
  QKeyEvent Echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers before returning, so the checks can follow at once; it does not take
  // ownership either, which lets the event live on the stack.
  QApplication::sendEvent(Grille(false), &Echap);
  EXPECT_FALSE(TGlisserDeposer::EnCours());
  EXPECT_EQ(Grille(false)->Glisser().DragControl(), nullptr);
  EXPECT_EQ(Origine(), (QList<Cardinal>{10, 20, 30, 40}));
  EXPECT_TRUE(Destination().isEmpty());
}

}  // namespace
