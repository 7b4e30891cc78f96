#pragma once
// The application-wide filter that turns the release of F11 into the structure spy over the control under
// the mouse cursor, while the libraries' option EspionStructureNorvik is on; with the option off F11 is an
// ordinary key. The spy's instantiator is made on the first F11 and goes with the filter. Main thread only.

#include "dialogues/diagnostics/InstanciateurFicheEspionStructureF11.h"

#include <QObject>

#include <functional>

class TFiltreEspionF11 final : public QObject {
public:
  // The point where the spy looks; the cursor's by default.
  using TPointEspion = std::function<TPoint()>;

  explicit TFiltreEspionF11(TPointEspion APoint = nullptr);

  // nullptr before the first F11.
  TInstanciateurF11* Instanciateur() const { return FInstanciateur; }

  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  TPointEspion FPoint;
  // The reference keeps the instantiator alive; the pointer reaches its own methods.
  IRef<IInstanciateurFicheEspionStructureF11> FReference;
  TInstanciateurF11* FInstanciateur = nullptr;
};
