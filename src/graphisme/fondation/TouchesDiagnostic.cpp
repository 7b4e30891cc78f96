#include "graphisme/fondation/TouchesDiagnostic.h"

#include "vcl/controles/Controls.h"

#include <QGuiApplication>

bool ShiftEtCtrlSeulsEnfonces() {
  const Qt::KeyboardModifiers Touches = QGuiApplication::queryKeyboardModifiers();
  // The VCL's state knows no Meta key: it is refused here. The mouse button that makes the gesture (a double
  // click's second press) is held while it is handled: buttons do not count.
  return !(Touches & Qt::MetaModifier) &&
         EtatTouchesVcl(Touches, Qt::NoButton) == TShiftState{TShiftStateItem::ssShift, TShiftStateItem::ssCtrl};
}
