#pragma once
// The application's hints. While a manager exists, a control under the mouse whose hint shows gets it once
// the mouse has rested 300 ms on it (as well when it goes from one control to another), and the hint goes
// after the hide pause, 5000 ms unless set (not to come back before the mouse leaves the control), a click or
// when the mouse leaves the control. Times are read on the application's clock
// (THorlogeApplication), so that tests advance it and call Verifier instead of waiting. The control's
// HintShow prepares the hint as it does for Qt's tooltips; the window is a THintWindow, or the class that
// OnShowHint chooses. Main thread only.

#include "vcl/controles/Controls.h"

#include "plateforme/Possession.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class THintWindow : public TCustomControl {
  NORVIK_CLASSE(THintWindow, TCustomControl);

  // A popup without frame, hidden.
  explicit THintWindow(TComponent* AOwner);

  // The rectangle that AHint needs, at (0, 0), no wider than AMaxWidth; AData is the caller's.
  virtual TRect CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData);
  // Shows AHint in ARect (screen coordinates).
  virtual void ActivateHintData(const TRect& ARect, const String& AHint, void* AData);
  const String& GetTexte() const { return FTexte; }

protected:
  void Paint() override;

private:
  String FTexte;
};

using TFabriqueFenetreBulle = std::function<THintWindow*()>;
// May change the text, refuse the hint or choose the window's class.
using TShowHintEvent =
    std::function<void(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo, TFabriqueFenetreBulle& AFabrique)>;

class TGestionnaireBulles final : public QObject {
public:
  static constexpr Int64 PauseMs = 300;
  static constexpr Int64 DureeMs = 5000;
  // The widest plain hint.
  static constexpr Integer LargeurMax = 450;

  // Becomes the application's manager until it is destroyed.
  TGestionnaireBulles();
  ~TGestionnaireBulles() override;

  // nullptr without a manager.
  static TGestionnaireBulles* Instance();

  // Shows the hint that is due, hides the one whose time is over.
  void Verifier();
  void Masquer();
  // How long a hint stays when its control asks for no time of its own (HideTimeout), in ms.
  Int64 GetPauseMasquage() const { return FPauseMasquage; }
  void SetPauseMasquage(Int64 AMs) { FPauseMasquage = AMs; }
  // The window shown, nullptr when none.
  THintWindow* FenetreAffichee() const;
  bool LivraisonEnCours() const { return FLivraison; }
  // From the control's hint event, with what its HintShow prepared.
  void Afficher(TControl* AControle, THintInfo& AInfos);

  TShowHintEvent OnShowHint;

protected:
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  void Survoler(TControl* AControle);
  void MettreAJourTimer();

  QPointer<TControl> FCandidat;
  Int64 FEcheance = 0;
  TPossede<THintWindow> FFenetre;
  QPointer<TControl> FControleAffiche;
  // Its hint's time ran out: it shows again once the mouse has left it.
  QPointer<TControl> FExpire;
  Int64 FFin = 0;
  Int64 FPauseMasquage = DureeMs;
  bool FLivraison = false;
  QTimer FTimer;
};
