/*
 * Watches key releases, leaves other events to the base class, and hands a qualifying F11 release
 * to an instantiator whose answer decides whether the event goes further.
 */
#include "dialogues/diagnostics/FiltreEspionF11.h"

#include "objets/options/OptionsLibrairies.h"

#include <QCursor>
#include <QKeyEvent>

TFiltreEspionF11::TFiltreEspionF11(TPointEspion APoint) : FPoint(std::move(APoint)) {
  if (!FPoint)
    FPoint = [] {
      const QPoint Curseur = QCursor::pos();
      return TPoint{Curseur.x(), Curseur.y()};
    };
}

bool TFiltreEspionF11::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AEvenement->type() != QEvent::KeyRelease) return QObject::eventFilter(AObjet, AEvenement);
  const auto* const Touche = static_cast<const QKeyEvent*>(AEvenement);
  if (Touche->key() != Qt::Key_F11 || Touche->isAutoRepeat() || !OptionsLibrairies().EspionStructureNorvik)
    return QObject::eventFilter(AObjet, AEvenement);
  if (FInstanciateur == nullptr) {
    FInstanciateur = Creer<TInstanciateurF11>();
    FReference = IRef<IInstanciateurFicheEspionStructureF11>(FInstanciateur);
  }
  // Returns once the modal spy has closed; true swallows the key, while false, as when a spy is
  // already open, lets it reach its target.
  return FInstanciateur->AfficherEspionEn(FPoint());
}
