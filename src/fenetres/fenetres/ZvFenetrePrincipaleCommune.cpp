/*
 * Routes the main window's keys, spaces out its refreshes and answers inter-process messages. A
 * key meant for this window passes the application-wide event filter in two steps: at
 * ShortcutOverride, Destination chooses who gets it, and the KeyPress that follows is swallowed if
 * the window had taken it. FToucheAbsorbee links the two steps. MessageRecu compares incoming
 * numbers with the stop number, fixed at construction, and the activation number, which may be set
 * later.
 */
#include "fenetres/fenetres/ZvFenetrePrincipaleCommune.h"

#include "graphisme/fondation/I_Saisies.h"

#include "vcl/formes/Application.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"
#include "noyau/systeme/InfosSysteme.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace {

constexpr Int64 PeriodeActualisationMs = 500;

// The HTML viewer sits above the windows: it is known by its class name.
bool EstVisionneuseHtml(QWidget* AWidget) {
  // A cross-cast: a plain Qt widget that is no TObject gives null and skips the loop. Climbing
  // ClassParent makes descendants of the viewer match too.
  const auto* const Objet = dynamic_cast<const TObject*>(AWidget);
  for (TClass Classe = Objet ? Objet->ClassType() : nullptr; Classe; Classe = Classe->ClassParent())
    if (Classe->ClassName() == u"TZvCustomHTMLViewer") return true;
  return false;
}

}  // namespace

TZvFenetrePrincipaleCommune::TZvFenetrePrincipaleCommune(TComponent* AOwner)
    : TComposantImplemente(AOwner),
      FMessageArret(
          GetMessageWindowsInterProcessus(CheminExecutableCourant(), TypeOperationInterProcessus::OIP_ArretDemande)),
      FRecepteur(std::make_unique<TRecepteurMessagesInterProcessus>(
          [this](Cardinal AMessage, Cardinal AParametre) { MessageRecu(AMessage, AParametre); })) {
  // FMessageActivation is still 0 here; SetMessageActivation authorises the real number later.
  AutoriserMessagesWindows(*FRecepteur, {FMessageActivation, FMessageArret});
  qApp->installEventFilter(this);
}

// Defined here because the header only forward-declares the receiver, and unique_ptr needs the
// complete type to delete it.
TZvFenetrePrincipaleCommune::~TZvFenetrePrincipaleCommune() = default;

bool TZvFenetrePrincipaleCommune::Executer() {
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  // 0 means no refresh yet, so the first call refreshes. After one at 10000 ms, a call at 10499
  // skips and one at 10500 refreshes.
  if (FProchaineActualisation == 0 || Maintenant >= FProchaineActualisation) {
    FProchaineActualisation = Maintenant + PeriodeActualisationMs;
    Actualiser();
  }
  return true;
}

bool TZvFenetrePrincipaleCommune::DebuterExecution() {
  // TerminerExecution decrements without a check, so call it only once, after a call here that
  // returned true.
  if (FExecutionsEnCours != 0) return false;
  FExecutionsEnCours = 1;
  return true;
}

void TZvFenetrePrincipaleCommune::RamenerAuPremierPlan() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

bool TZvFenetrePrincipaleCommune::EstControleSaisie(QWidget* AControle) {
  // The focus may sit on an inner part of a control, so the parents are tested too, up to but not
  // including this window.
  for (QWidget* Widget = AControle; Widget && Widget != this; Widget = Widget->parentWidget()) {
    if (dynamic_cast<TCustomEdit*>(Widget) || dynamic_cast<TCustomComboBox*>(Widget) ||
        dynamic_cast<TCustomListBox*>(Widget) || EstVisionneuseHtml(Widget))
      return true;
    if (qobject_cast<QLineEdit*>(Widget) || qobject_cast<QTextEdit*>(Widget) || qobject_cast<QPlainTextEdit*>(Widget) ||
        qobject_cast<QAbstractItemView*>(Widget) || qobject_cast<QAbstractSpinBox*>(Widget) ||
        qobject_cast<QCalendarWidget*>(Widget))
      return true;
  }
  return false;
}

TZvFenetrePrincipaleCommune::TDestinationTouche TZvFenetrePrincipaleCommune::Destination(Word AKey,
                                                                                         TShiftState AShift) {
  // TraiterTouche comes first, even when hidden or during an entry, and may act on the key: asking
  // for a destination is not a mere query.
  if (TraiterTouche(AKey, AShift)) return TDestinationTouche::Fenetre;
  if (TSingletonGestionSaisies::EstEnSaisie() || !isVisible()) return TDestinationTouche::Controle;
  if (QWidget* const Focus = QApplication::focusWidget(); Focus && Focus->window() == this && EstControleSaisie(Focus))
    return TDestinationTouche::Controle;
  return EstRaccourciPropre(AKey, AShift) ? TDestinationTouche::Fenetre : TDestinationTouche::Raccourcis;
}

bool TZvFenetrePrincipaleCommune::IsShortCut(Word AKey, TShiftState AShift) {
  return Destination(AKey, AShift) != TDestinationTouche::Controle;
}

// Before Qt tries its shortcuts, the key is offered to the window: taken by the window, it goes no further;
// refused as a shortcut, it goes to the focused control as a plain key; otherwise Qt's shortcuts decide.
bool TZvFenetrePrincipaleCommune::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  const QEvent::Type Type = AEvenement->type();
  auto* const Widget = qobject_cast<QWidget*>(AObjet);
  if ((Type != QEvent::ShortcutOverride && Type != QEvent::KeyPress) || !Widget || Widget->window() != this)
    return TForm::eventFilter(AObjet, AEvenement);
  auto* const Touche = static_cast<QKeyEvent*>(AEvenement);
  if (Type == QEvent::KeyPress) {
    // A press that was not absorbed continues its normal delivery. The mark serves for one press,
    // then is cleared.
    if (FToucheAbsorbee == 0 || Touche->key() != FToucheAbsorbee) return false;
    FToucheAbsorbee = 0;
    return true;
  }
  switch (Destination(CodeToucheVcl(Touche->key()), EtatTouchesVcl(Touche->modifiers()))) {
  case TDestinationTouche::Fenetre: FToucheAbsorbee = Touche->key(); break;
  case TDestinationTouche::Controle: break;
  case TDestinationTouche::Raccourcis: return false;
  }
  // Accepting a ShortcutOverride makes Qt skip its shortcuts and send an ordinary KeyPress: the
  // control receives it, or the branch above swallows it for the window.
  Touche->accept();
  return true;
}

void TZvFenetrePrincipaleCommune::VisibleChanged() {
  if (GetVisible()) AvantAffichage();
  TForm::VisibleChanged();
}

void TZvFenetrePrincipaleCommune::DeplacerFenetre(TMouseButton ABouton) {
  if (GetBorderStyle() != TFormBorderStyle::bsNone || ABouton != TMouseButton::mbLeft) return;
  // The mouse grab must end before the system can take over the move.
  releaseMouse();
  if (QWindow* const Fenetre = windowHandle()) Fenetre->startSystemMove();
}

void TZvFenetrePrincipaleCommune::SetMessageActivation(Cardinal AMessage) {
  FMessageActivation = AMessage;
  AutoriserMessagesWindows(*FRecepteur, {FMessageActivation});
}

void TZvFenetrePrincipaleCommune::MessageRecu(Cardinal AMessage, Cardinal AParametre) {
  // An activation needs both a non-zero number, since 0 is the unset value, and this process's own
  // session as parameter.
  if (AMessage == FMessageArret) {
    Application().Terminate();
  } else if (AMessage != 0 && AMessage == FMessageActivation && AParametre == GetSessionWindowsProcessus()) {
    RamenerAuPremierPlan();
  }
}
