#include "gui/fondation/TouchesDiagnostic.h"

#include "vcl/controles/Controls.h"

#include <QGuiApplication>

bool ShiftEtCtrlSeulsEnfonces() {
  const Qt::KeyboardModifiers Touches = QGuiApplication::queryKeyboardModifiers();
  // The VCL's state knows no Meta key: it is refused here.
  return !(Touches & Qt::MetaModifier) && EtatTouchesVcl(Touches, QGuiApplication::mouseButtons()) ==
                                              TShiftState{TShiftStateItem::ssShift, TShiftStateItem::ssCtrl};
}
