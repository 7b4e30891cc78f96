#include "vcl/controles/GlisserDeposer.h"

#include "support/ApplicationWidgets.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <string>
#include <vector>

namespace {

std::vector<std::string>* JournalCommun = nullptr;

// A drag object of the test's that says when it goes.
class TObjetEssai final : public TDragControlObjectEx {
  NORVIK_CLASSE(TObjetEssai, TDragControlObjectEx);

public:
  using TDragControlObjectEx::TDragControlObjectEx;

protected:
  ~TObjetEssai() override { JournalCommun->push_back("objet libéré"); }
};

// A window with a source on the left and two targets on the right, each logging what it sees.
class TEssaiGlisser : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    JournalCommun = &FJournal;
    FFenetre = new TCustomControl(nullptr);
    FFenetre->SetBounds(100, 100, 400, 200);
    FSource = Enfant(u"source"_s, 0);
    FCibleA = Enfant(u"A"_s, 200);
    FCibleB = Enfant(u"B"_s, 300);
    GlisserControle(*FSource).DragMode = TDragMode::dmAutomatic;
    FSource->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
      FJournal.push_back("relâché source");
    };
    GlisserControle(*FSource).OnEndDrag = [this](TObject*, TObject* ACible, Integer AX, Integer AY) {
      const auto* const Cible = dynamic_cast<TControl*>(ACible);
      FJournal.push_back("fin " + (Cible ? Cible->GetName().toStdString() : std::string("aucune")) + " " +
                         std::to_string(AX) + "," + std::to_string(AY));
    };
    FFenetre->show();
  }
  void TearDown() override {
    FFenetre->Free();
    JournalCommun = nullptr;
  }

  TCustomControl* Enfant(const String& ANom, Integer AGauche) {
    auto* const Controle = new TCustomControl(FFenetre);
    Controle->SetParent(FFenetre);
    Controle->SetName(ANom);
    Controle->SetBounds(AGauche, 0, 100, 200);
    GlisserControle(*Controle).OnDragOver = [this, ANom](TObject*, TObject* ASource, Integer AX, Integer AY,
                                                         TDragState AEtat, bool& AAccepte) {
      static const char* const Etats[] = {"entrée", "survol", "sortie"};
      const char* const Nom = AEtat == TDragState::dsDragEnter  ? Etats[0]
                              : AEtat == TDragState::dsDragMove ? Etats[1]
                                                                : Etats[2];
      const TDragObject* const Objet = TGlisserDeposer::Objet();
      FJournal.push_back(ANom.toStdString() + " " + Nom + " " + std::to_string(AX) + "," + std::to_string(AY) +
                         (Objet && Objet->Cancelling() ? " annulé" : ""));
      FSourceVue = ASource;
      AAccepte = FAccepter;
    };
    GlisserControle(*Controle).OnDragDrop = [this, ANom](TObject*, TObject*, Integer AX, Integer AY) {
      FJournal.push_back(ANom.toStdString() + " dépôt " + std::to_string(AX) + "," + std::to_string(AY));
    };
    return Controle;
  }

  // Qt's events to the widget that holds the mouse: the source, from its press to its release.
  void Souris(QEvent::Type AType, QPoint AFenetre) {
    EnvoyerSouris(FSource, AType, FSource->mapFrom(FFenetre, AFenetre));
  }
  void Glisser(QPoint ADepart, QPoint AArrivee) {
    Souris(QEvent::MouseButtonPress, ADepart);
    Souris(QEvent::MouseMove, AArrivee);
  }

  TCustomControl* FFenetre = nullptr;
  TCustomControl* FSource = nullptr;
  TCustomControl* FCibleA = nullptr;
  TCustomControl* FCibleB = nullptr;
  std::vector<std::string> FJournal;
  TObject* FSourceVue = nullptr;
  bool FAccepter = true;
};

using Journal = std::vector<std::string>;

}  // namespace

// Taken or refused, the target sees the drag enter, move and leave (the last look, as the drag ends), the drop
// only when it accepted it; the source learns who took it, with the point in that control.
TEST_F(TEssaiGlisser, DepotAccepteOuRefuse) {
  for (const bool Accepter : {true, false}) {
    SCOPED_TRACE(Accepter);
    FJournal.clear();
    FAccepter = Accepter;
    Glisser({10, 10}, {250, 40});
    EXPECT_TRUE(Dragging(*FSource));
    EXPECT_EQ(FSourceVue, FSource) << "sans objet donné, la source est le contrôle";
    Souris(QEvent::MouseButtonRelease, {260, 50});
    EXPECT_FALSE(Dragging(*FSource));
    Journal Attendu{"A entrée 50,40", "A survol 50,40", "A survol 60,50", "A sortie 60,50 annulé"};
    Attendu.push_back(Accepter ? "A dépôt 60,50" : "fin aucune 260,50");
    if (Accepter) Attendu.push_back("fin A 60,50");
    EXPECT_EQ(FJournal, Attendu);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

// Passing from one control to another: the first sees the drag leave before the second sees it enter; a drop
// onto the source itself goes to its own handler.
TEST_F(TEssaiGlisser, ChangementDeCibleEtDepotSurSoi) {
  Glisser({10, 10}, {250, 40});
  Souris(QEvent::MouseMove, {350, 40});
  Souris(QEvent::MouseMove, {20, 30});
  Souris(QEvent::MouseButtonRelease, {20, 30});
  EXPECT_EQ(FJournal, (Journal{"A entrée 50,40", "A survol 50,40", "A sortie 150,40", "B entrée 50,40",
                               "B survol 50,40", "B sortie -280,30", "source entrée 20,30", "source survol 20,30",
                               "source sortie 20,30 annulé", "source dépôt 20,30", "fin source 20,30"}));
}

// Escape cancels: the target sees the drag leave as cancelled, takes no drop, and the source's end has no
// target; Escape once the drag is over reaches the control again.
TEST_F(TEssaiGlisser, EchapAnnule) {
  Glisser({10, 10}, {250, 40});
  FJournal.clear();
  QKeyEvent Echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(FCibleB, &Echap);
  EXPECT_EQ(FJournal, (Journal{"A sortie 50,40 annulé", "fin aucune 250,40"}));
  EXPECT_FALSE(Dragging(*FSource));
  FJournal.clear();
  Souris(QEvent::MouseButtonRelease, {250, 40});
  EXPECT_EQ(FJournal, Journal{"relâché source"});
}

// Below the start distance the mouse stays the source's: its release is its own and no drag happens; a
// manual drag starts only when asked, and its cancel shows the control under the mouse (here the source) the
// drag leaving.
TEST_F(TEssaiGlisser, SeuilEtModeManuel) {
  Glisser({10, 10}, {12, 11});
  EXPECT_FALSE(TGlisserDeposer::EnCours());
  Souris(QEvent::MouseButtonRelease, {12, 11});
  EXPECT_EQ(FJournal, Journal{"relâché source"});
  EXPECT_FALSE(Dragging(*FSource));

  FJournal.clear();
  GlisserControle(*FSource).DragMode = TDragMode::dmManual;
  Glisser({10, 10}, {250, 40});
  EXPECT_FALSE(Dragging(*FSource));
  BeginDrag(*FSource, true, {10, 10});
  EXPECT_TRUE(TGlisserDeposer::EnCours());
  EndDrag(*FSource, false);
  EXPECT_EQ(FJournal,
            (Journal{"source entrée 10,10", "source survol 10,10", "source sortie 10,10 annulé", "fin aucune 10,10"}));
}

// A drag object given at the start stands for the source when it says so, and the machinery frees it after
// the source's end; a target destroyed during the drag is forgotten.
TEST_F(TEssaiGlisser, ObjetDonneEtCibleDetruite) {
  GlisserControle(*FSource).OnStartDrag = [this](TObject*, TDragObject*& AObjet) { AObjet = new TObjetEssai(FSource); };
  Glisser({10, 10}, {250, 40});
  ASSERT_NE(TGlisserDeposer::Objet(), nullptr);
  EXPECT_EQ(FSourceVue, TGlisserDeposer::Objet());
  EXPECT_EQ(TGlisserDeposer::Objet()->DragTarget(), FCibleA);
  FCibleA->Free();
  EXPECT_EQ(TGlisserDeposer::Objet()->DragTarget(), nullptr);
  FJournal.clear();
  Souris(QEvent::MouseButtonRelease, {360, 40});
  EXPECT_EQ(FJournal, (Journal{"B entrée 60,40", "B survol 60,40", "B sortie 60,40 annulé", "B dépôt 60,40",
                               "fin B 60,40", "objet libéré"}));
}

// Over no control the drag goes on, refused, with the cursor of a refusal.
TEST_F(TEssaiGlisser, HorsDesFenetres) {
  Glisser({10, 10}, {-500, -500});
  ASSERT_TRUE(TGlisserDeposer::EnCours());
  EXPECT_EQ(TGlisserDeposer::Objet()->DragTarget(), nullptr);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), CurseurQt(crNo).shape());
  Souris(QEvent::MouseButtonRelease, {-500, -500});
  EXPECT_EQ(FJournal.back(), "fin aucune -500,-500");
}
