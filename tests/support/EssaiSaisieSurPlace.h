#pragma once
// For the tests of the in-place entries: a host control that offers its text rectangle, on a shown and
// active form, with the application's wait and the message boxes noted instead of shown. A scenario runs
// its steps one by one, each time the open entry waits for the user.

#include "controles/controles/saisies/SaisieSurPlace.h"

#include "noyau/interfaces/I_ControleFacadeEdition.h"
#include "plateforme/Possession.h"

#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/SaisieEssai.h"
#include "support/ScenarioSaisieEssai.h"
#include "support/SourisEssai.h"

#include <QLineEdit>

#include <optional>

// Its text at (3, 2, 150 × 18); the entry opened on it one pixel lower, in 10 points, or refused with
// Lever.
class THoteSaisie final : public TComposantImplemente<TCustomControl, IControleFacadeEdition, ISaisieCustomEdition> {
  NORVIK_CLASSE(THoteSaisie, TCustomControl);
  using TComposantImplemente::TComposantImplemente;
  QRect GetRectTexte(Integer) override { return {3, 2, 150, 18}; }
  void AjusterRect(TRect& ARect, const TRect& ARectPropose) override {
    if (Lever) throw Exception(u"Rectangle refusé"_s);
    ARect = ARectPropose;
    ARect.Offset(0, 1);
  }
  Integer GetValeur() override { return 10; }

  bool Lever = false;
};

class TEssaiSaisieSurPlace : public TEssaiBoucleApplication {
public:
  // The line editor of the open field.
  QLineEdit* Editeur() const { return EditeurSaisieOuverte(*FHote); }
  TCustomEdit* Champ() const { return ControleEnfant<TCustomEdit>(*FHote); }
  void Touche(int ACle, Qt::KeyboardModifiers AModificateurs = Qt::NoModifier, const QString& ATexte = QString()) {
    EnvoyerTouche(Editeur(), ACle, AModificateurs, ATexte);
  }
  void CliquerAilleurs() { EnvoyerSouris(FAutre, QEvent::MouseButtonPress, QPoint(5, 5)); }

protected:
  using TEtape = std::function<void()>;

  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 300, 200);
    FHote = new THoteSaisie(FFiche.Get());
    FHote->SetParent(FFiche.Get());
    FHote->SetBounds(10, 10, 200, 24);
    FAutre = new TCustomControl(FFiche.Get());
    FAutre->SetParent(FFiche.Get());
    FAutre->SetBounds(10, 60, 200, 24);
    FFiche->SetKeyPreview(true);
    FFiche->Show();
    QApplication::setActiveWindow(FFiche.Get());
    FScenario.emplace();
  }
  void TearDown() override {
    FScenario.reset();
    FFiche = {};
    TEssaiBoucleApplication::TearDown();
  }

  // The steps to run during the next entries.
  void Scenario(std::vector<TEtape> AEtapes) { FScenario->Jouer(std::move(AEtapes)); }
  bool ScenarioJoue() const { return FScenario->Joue(); }
  // For a test that measures the idle wait: no more polling.
  void ArreterScenario() { FScenario->Arreter(); }

  TJournalMessages FMessages;
  TPossede<TForm> FFiche;
  THoteSaisie* FHote = nullptr;
  TCustomControl* FAutre = nullptr;

private:
  std::optional<TScenarioSaisiesEssai> FScenario;
};
