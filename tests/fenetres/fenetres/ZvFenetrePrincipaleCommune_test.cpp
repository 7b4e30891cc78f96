#include "fenetres/fenetres/ZvFenetrePrincipaleCommune.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "graphisme/fondation/I_Saisies.h"

#include "vcl/formes/Application.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/fichiers/SurchargeRepertoires.h"

#include "support/BoucleApplicationEssai.h"
#include "support/BoucleQtTest.h"
#include "support/Environnement.h"
#include "plateforme/ProcessusEnfant.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>

namespace {

Int64 GMaintenant = 1000;

class TFenetreEssai final : public TZvFenetrePrincipaleCommune {
  NORVIK_CLASSE(TFenetreEssai, TZvFenetrePrincipaleCommune);
  using TZvFenetrePrincipaleCommune::TZvFenetrePrincipaleCommune;

  Integer Actualisations = 0;
  Integer AvantAffichages = 0;
  Word ToucheTraitee = 0;

protected:
  void Actualiser() override { ++Actualisations; }
  void AvantAffichage() override { ++AvantAffichages; }
  bool TraiterTouche(Word AKey, TShiftState) override { return AKey == ToucheTraitee; }
};

// Stands for the editor of a running in-place entry.
class TEditeurEssai final : public TImplemente<TObjetInterfacable, IControleDynamiqueSaisie> {
  NORVIK_CLASSE(TEditeurEssai, TObjetInterfacable);
  TEditeurEssai() : TImplemente(true) {}
  bool EstVisible() override { return true; }
  QWidget* GetHandle() override { return nullptr; }
  bool EstVide() override { return true; }
};

class ZvFenetrePrincipaleCommune : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    THorlogeApplication::Definir([] { return GMaintenant; });
    FFenetre = new TFenetreEssai(nullptr);
    FFenetre->SetBounds(50, 50, 400, 300);
  }
  void TearDown() override {
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    FFenetre->Free();
    THorlogeApplication::Definir(nullptr);
    TEssaiBoucleApplication::TearDown();
  }
  // Whether Qt would still try its shortcuts for the key, sent to AWidget.
  static bool RaccourciPossible(QWidget* AWidget, int ACle, Qt::KeyboardModifiers AModificateurs) {
    QKeyEvent Evenement(QEvent::ShortcutOverride, ACle, AModificateurs);
    Evenement.ignore();
    QApplication::sendEvent(AWidget, &Evenement);
    return !Evenement.isAccepted();
  }

  TEnvironnementPrive FEnvironnement;
  TFenetreEssai* FFenetre = nullptr;
};

// The refresh runs at the first run, then at most every 500 ms; a run under way refuses another.
TEST_F(ZvFenetrePrincipaleCommune, ServiceEtActualisation) {
  const std::pair<Int64, Integer> Cas[] = {{1000, 1}, {1200, 1}, {1499, 1}, {1600, 2}, {1700, 2}, {2100, 3}};
  for (const auto& [Instant, Actualisations] : Cas) {
    GMaintenant = Instant;
    EXPECT_TRUE(FFenetre->Executer());
    EXPECT_EQ(FFenetre->Actualisations, Actualisations) << Instant;
  }
  EXPECT_TRUE(FFenetre->DebuterExecution());
  EXPECT_FALSE(FFenetre->DebuterExecution());
  FFenetre->TerminerExecution();
  EXPECT_TRUE(FFenetre->DebuterExecution());
  FFenetre->TerminerExecution();
  EXPECT_FALSE(FFenetre->EstActif());
  FFenetre->SetActif(true);
  EXPECT_TRUE(FFenetre->EstActif());
}

// Keys typed in a text control or during an in-place entry never reach the shortcuts; the window's own
// handling takes a key first, and its press goes nowhere else.
TEST_F(ZvFenetrePrincipaleCommune, FiltreDesRaccourcis) {
  auto* const Edit = new QLineEdit(FFenetre);
  auto* const Visionneuse = new TZvHTMLViewer(FFenetre);
  Visionneuse->SetParent(FFenetre);
  auto* const Bouton = new TWinControl(FFenetre);
  Bouton->SetParent(FFenetre);
  Bouton->setFocusPolicy(Qt::StrongFocus);
  EXPECT_FALSE(FFenetre->IsShortCut(Word('B'), {TShiftStateItem::ssCtrl}));
  FFenetre->Show();
  EXPECT_EQ(FFenetre->AvantAffichages, 1);
  FFenetre->activateWindow();
  QApplication::setActiveWindow(FFenetre);

  Bouton->setFocus();
  EXPECT_TRUE(FFenetre->IsShortCut(Word('B'), {TShiftStateItem::ssCtrl}));
  EXPECT_TRUE(RaccourciPossible(Bouton, Qt::Key_B, Qt::ControlModifier));
  Edit->setFocus();
  EXPECT_FALSE(FFenetre->IsShortCut(Word('B'), {TShiftStateItem::ssCtrl}));
  EXPECT_FALSE(RaccourciPossible(Edit, Qt::Key_B, Qt::ControlModifier));
  Visionneuse->setFocus();
  EXPECT_FALSE(FFenetre->IsShortCut(Word('B'), {TShiftStateItem::ssCtrl}));

  Bouton->setFocus();
  TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(Creer<TEditeurEssai>());
  EXPECT_FALSE(RaccourciPossible(Bouton, Qt::Key_B, Qt::ControlModifier));
  TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);

  // Taken by the window, even in the edit: its press is swallowed.
  FFenetre->ToucheTraitee = VK_F1;
  Edit->setFocus();
  EXPECT_FALSE(RaccourciPossible(Edit, Qt::Key_F1, Qt::NoModifier));
  QKeyEvent Appui(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  Appui.ignore();
  EXPECT_TRUE(QApplication::sendEvent(Edit, &Appui));
}

// A borderless main window starts moving with the left button only; one with a border ignores it.
TEST_F(ZvFenetrePrincipaleCommune, DeplacementParLeCorps) {
  FFenetre->Show();
  FFenetre->grabMouse();
  FFenetre->DeplacerFenetre(TMouseButton::mbLeft);
  EXPECT_EQ(QWidget::mouseGrabber(), FFenetre);
  FFenetre->SetBorderStyle(TFormBorderStyle::bsNone);
  FFenetre->grabMouse();
  FFenetre->DeplacerFenetre(TMouseButton::mbRight);
  EXPECT_EQ(QWidget::mouseGrabber(), FFenetre);
  FFenetre->DeplacerFenetre(TMouseButton::mbLeft);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Another process's stop request for this executable ends the application.
TEST_F(ZvFenetrePrincipaleCommune, DemandeDArretDUnAutreProcessus) {
  Application().SetBoucle(FBoucle.get());
  EXPECT_NE(FFenetre->GetMessageArret(), 0u);
  TProcessusEnfant Autre;
  ASSERT_TRUE(Autre.Demarrer(QStringLiteral(DEMANDE_ARRET), {CheminExecutableCourant()}));
  ASSERT_TRUE(Autre.AttendreFin(10000));
  EXPECT_EQ(Autre.CodeSortie(), 0);
  EXPECT_TRUE(TraiterEvenementsJusqua([] { return Application().GetTerminated(); }));
  EXPECT_TRUE(FBoucle->EstTerminee());
  Application().SetBoucle(nullptr);
}

}  // namespace
