/*
 * Tracks one in-place entry and records how it ends. AffecterControleDynamiqueSaisie registers an
 * editor and starts an application-wide event filter, which marks the entry as validated and
 * swallows the click when the user clicks elsewhere; SortirSiEnSaisie marks it on request from
 * code. Both only set the state: the editor stays registered until AffecterControleDynamiqueSaisie
 * receives nullptr. The shared state is created on first use and dropped by Finaliser.
 */
#include "graphisme/fondation/I_Saisies.h"

#include "vcl/controles/Controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Sees the mouse presses of the whole application while an entry is open.
class TSingletonGestionSaisies::TSurveillanceSouris final : public QObject {
public:
  // The application object must already exist, as its instance is used without a test.
  TSurveillanceSouris() { QCoreApplication::instance()->installEventFilter(this); }
  ~TSurveillanceSouris() override {
    // The application may already be gone when the state is destroyed, hence the test here.
    if (QCoreApplication* const Application = QCoreApplication::instance()) Application->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject* ACible, QEvent* AEvenement) override;
};

struct TSingletonGestionSaisies::TEtat {
  TEtatSaisie EtatSaisie = TEtatSaisie::esInit;
  bool ValideParClavier = false;
  TypeGestionSaisieEnCours SaisieEnCours;
  // As the last member it is destroyed first, so the filter is removed before the editor reference
  // is released.
  std::unique_ptr<TSurveillanceSouris> Surveillance;
};

std::unique_ptr<TSingletonGestionSaisies::TEtat> TSingletonGestionSaisies::FEtat;

namespace {

bool EstClicSurveille(const QEvent& AEvenement) {
  switch (AEvenement.type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: return true;
  // A left release passes, so a left press that was let through can finish its click; releases of
  // other buttons are treated like presses.
  case QEvent::MouseButtonRelease: return static_cast<const QMouseEvent&>(AEvenement).button() != Qt::LeftButton;
  default: return false;
  }
}

// The click belongs to the entry: on the editor or inside it, while a modal window disables the editor's
// window, or on a popup (a menu, the list of a combo box).
bool EstLieALaSaisie(QWidget* ACible, QWidget* AEditeur) {
  if (!AEditeur) return false;
  if (!AEditeur->window()->isEnabled()) return true;
  for (QWidget* Widget = ACible; Widget; Widget = Widget->parentWidget())
    if (Widget == AEditeur) return true;
  return ACible->window()->windowType() == Qt::Popup;
}

}  // namespace

bool TSingletonGestionSaisies::TSurveillanceSouris::eventFilter(QObject* ACible, QEvent* AEvenement) {
  // An application filter also sees events sent to objects that are not widgets; leaving them out
  // makes the static_cast below valid.
  if (!EstClicSurveille(*AEvenement) || !ACible->isWidgetType()) return false;
  auto* const Cible = static_cast<QWidget*>(ACible);
  if (!Cible->isVisible() || !Cible->isEnabled()) return false;
  const IRef<IControleDynamiqueSaisie>& Editeur = Etat().SaisieEnCours.ControleDynamiqueSaisie;
  if (!Editeur || EstLieALaSaisie(Cible, Editeur->GetHandle())) return false;
  // The state changes only if the editor is visible, but the click is swallowed either way.
  if (EstEnSaisie()) Etat().EtatSaisie = TEtatSaisie::esValidationParClickAilleurs;
  return true;
}

TSingletonGestionSaisies::TEtat& TSingletonGestionSaisies::Etat() {
  if (!FEtat) {
    FEtat = std::make_unique<TEtat>();
    // Registered with each creation, so a state made again after Finaliser is finalised too.
    RecenserFinalisation<TSingletonGestionSaisies>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return *FEtat;
}

void TSingletonGestionSaisies::Finaliser() { FEtat.reset(); }

void TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(const IRef<IControleDynamiqueSaisie>& AControle) {
  TEtat& LEtat = Etat();
  if (AControle) {
    LEtat.SaisieEnCours.ControleDynamiqueSaisie = AControle;
    // Goes through SetEtatSaisie so that the keyboard flag of the previous entry is cleared as
    // well.
    SetEtatSaisie(TEtatSaisie::esInit);
    if (!LEtat.Surveillance) LEtat.Surveillance = std::make_unique<TSurveillanceSouris>();
  } else {
    // EtatSaisie is left alone, so GetEtatSaisie still tells how the entry ended after the editor
    // is gone.
    LEtat.Surveillance.reset();
    LEtat.SaisieEnCours.ControleDynamiqueSaisie = nullptr;
  }
}

bool TSingletonGestionSaisies::EstEnSaisie() {
  const IRef<IControleDynamiqueSaisie>& Editeur = Etat().SaisieEnCours.ControleDynamiqueSaisie;
  return Editeur && Editeur->EstVisible();
}

bool TSingletonGestionSaisies::SortirSiEnSaisie(bool AAbandonner) {
  const bool EnSaisie = EstEnSaisie();
  if (EnSaisie)
    Etat().EtatSaisie = AAbandonner ? TEtatSaisie::esAnnulation : TEtatSaisie::esValidationParSortirSiEnSaisie;
  return EnSaisie;
}

TEtatSaisie TSingletonGestionSaisies::GetEtatSaisie() { return Etat().EtatSaisie; }

void TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie AEtat) {
  TEtat& LEtat = Etat();
  LEtat.EtatSaisie = AEtat;
  // Other states leave the flag as it is: esValidationParClavier followed by esError still reads
  // as true until the next esInit.
  if (AEtat == TEtatSaisie::esInit) LEtat.ValideParClavier = false;
  if (AEtat == TEtatSaisie::esValidationParClavier) LEtat.ValideParClavier = true;
}

bool TSingletonGestionSaisies::GetValideParClavier() { return Etat().ValideParClavier; }

TRect TSingletonGestionSaisies::AjusterRectSaisie(TControl* AControle, const TRect& ARect) {
  ISaisieCustomEdition* const Edition = AControle ? AControle->Interface<ISaisieCustomEdition>() : nullptr;
  if (!Edition) return ARect;
  // Starts as the proposed rectangle, so a control that adjusts nothing gives ARect back.
  TRect Resultat = ARect;
  Edition->AjusterRect(Resultat, ARect);
  return Resultat;
}

Integer TSingletonGestionSaisies::GetValeurSaisieCustom(TControl* AControle, Integer ADefaut) {
  ISaisieCustomEdition* const Edition = AControle ? AControle->Interface<ISaisieCustomEdition>() : nullptr;
  return Edition ? Edition->GetValeur() : ADefaut;
}
