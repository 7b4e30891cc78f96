#include "dialogues/diagnostics/InstanciateurFicheEspionStructureF11.h"

#include "dialogues/diagnostics/FicheEspionStructureF11.h"
#include "vcl/controles/Screen.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"

#include <QApplication>
#include <QCursor>

namespace {

// The nearest VCL control holding AWidget (a plain Qt widget inside a control counts as the control).
TControl* ControleDe(QWidget* AWidget) {
  for (QWidget* Widget = AWidget; Widget != nullptr; Widget = Widget->parentWidget())
    if (auto* const Controle = dynamic_cast<TControl*>(Widget)) return Controle;
  return nullptr;
}

// The deepest shown child of AParent under APoint (in AParent's coordinates), disabled ones included.
TControl* ControleAuPoint(TWinControl* AParent, const TPoint& APoint) {
  for (Integer I = AParent->ControlCount() - 1; I >= 0; --I) {
    TControl* const Enfant = AParent->Controls(I);
    if (!Enfant->isVisible() || !Enfant->BoundsRect().Contains(APoint)) continue;
    if (auto* const Fenetre = dynamic_cast<TWinControl*>(Enfant))
      if (TControl* const Plus = ControleAuPoint(Fenetre, {APoint.X - Enfant->Left(), APoint.Y - Enfant->Top()}))
        return Plus;
    return Enfant;
  }
  return nullptr;
}

}  // namespace

void TInstanciateurF11::LocaliserControle(const TPoint& APoint) {
  FControleFocus = ControleDe(QApplication::focusWidget());
  TControl* const Fenetre = ControleDe(QApplication::widgetAt(APoint.X, APoint.Y));
  auto* Conteneur = dynamic_cast<TWinControl*>(Fenetre);
  // A graphic control under the point: its parent searches, so a sibling drawn above it wins.
  if (Conteneur == nullptr && Fenetre != nullptr) Conteneur = Fenetre->GetParent();
  if (Conteneur == nullptr) {
    FControleSousCurseur = Screen().ActiveCustomForm();
    return;
  }
  TControl* const Plus = ControleAuPoint(Conteneur, Conteneur->ScreenToClient(APoint));
  FControleSousCurseur = Plus != nullptr ? Plus : Conteneur;
}

bool TInstanciateurF11::AfficherEspion() {
  const QPoint Curseur = QCursor::pos();
  return AfficherEspionEn({Curseur.x(), Curseur.y()});
}

bool TInstanciateurF11::AfficherEspionEn(const TPoint& APoint) {
  if (FFicheOuverte != nullptr) return false;
  LocaliserControle(APoint);
  if (!FControleSousCurseur) return false;
  const TPossede<TFicheEspionStructureF11> Fiche(
      new TFicheEspionStructureF11(nullptr, FParametres, FControleSousCurseur, FControleFocus));
  FFicheOuverte = Fiche.Get();
  const TALaSortie Fermer([this] { FFicheOuverte = nullptr; });
  Fiche->AfficherModal();
  FParametres = Fiche->GetParametres();
  return true;
}
