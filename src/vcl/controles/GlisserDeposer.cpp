/*
 * Runs drag and drop between controls, one drag at a time, from a single shared state. A drag
 * begins by waiting for the mouse to pass a threshold, unless asked to start at once; an
 * application-wide event filter then feeds it moves, the release and Escape. Moves find the
 * control under the mouse and tell the old and new targets, and the end asks the target a last
 * time before dropping. Handlers may end the drag or destroy controls at any of these points, so
 * the code checks the state again after calling them. Nettoyer brings everything back to rest.
 */
#include "vcl/controles/GlisserDeposer.h"

#include "plateforme/ALaSortie.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace {

// Takes the mouse and Escape from every widget while a drag runs; lets them through while it waits for its
// threshold. Events of the windows themselves pass: their widgets see them next.
class TFiltreGlisser : public QObject {
public:
  // Returning true swallows the event, false lets it reach the widget.
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
};

// A drag passes through waiting, starting, running and ending. Source is set for all of that time
// and marks that a drag exists.
struct TEtatGlisser {
  // Becomes null by itself when the control is destroyed, unlike Cible, a plain pointer that
  // Oublier has to clear.
  QPointer<TControl> Source;
  // Stays true while the start handler runs, so EnCours answers false until the drag object is in
  // place.
  bool EnAttente = false;
  // Set while the source's start handler runs; moves arriving meanwhile are ignored so that the
  // drag is not started twice.
  bool EnDemarrage = false;
  // Set while the closing handlers run, so a move or another request to end the drag does nothing.
  bool EnFin = false;
  TPoint Depart;
  Integer Seuil = 0;
  TDragObject* Objet = nullptr;
  // Whether Nettoyer frees Objet: true for the default object and for one whose FreeAtEnd says so.
  bool ObjetPossede = false;
  TControl* Cible = nullptr;
  // Counts the drags, so that a handler that ended the drag (and maybe began another) is noticed.
  Cardinal Generation = 0;
  std::unique_ptr<TFiltreGlisser> Filtre;
  std::unique_ptr<QLabel> Image;
  bool CurseurPose = false;
};

TEtatGlisser& Etat() {
  static TEtatGlisser Instance;
  return Instance;
}

// The drag settings and events, kept beside the controls and keyed by their address. Oublier must
// remove the entry of a control that goes away, or a new control at the same address would inherit
// it.
std::unordered_map<const TControl*, TGlisserControle>& CotesGlisser() {
  static std::unordered_map<const TControl*, TGlisserControle> Instance;
  return Instance;
}

// Looks up without creating an entry; nullptr means that the control has never been given a drag
// side.
const TGlisserControle* CoteGlisser(const TControl* AControle) {
  const auto Trouve = CotesGlisser().find(AControle);
  return Trouve == CotesGlisser().end() ? nullptr : &Trouve->second;
}

// The control's own handling when it has one, else the events of its drag side.
void DragOverDe(TControl* AControle, TObject* ASource, TPoint APoint, TDragState AEtat, bool& AAccepte) {
  if (auto* const Glissable = dynamic_cast<TControleGlissable*>(AControle)) {
    Glissable->DragOver(ASource, APoint.X, APoint.Y, AEtat, AAccepte);
    return;
  }
  // Without a handler the answer is no. With one it is yes before the call, so a handler refuses
  // by setting it to false.
  AAccepte = false;
  const TGlisserControle* const Cote = CoteGlisser(AControle);
  if (!Cote || !Cote->OnDragOver) return;
  AAccepte = true;
  Cote->OnDragOver(AControle, ASource, APoint.X, APoint.Y, AEtat, AAccepte);
}

void DragDropDe(TControl* AControle, TObject* ASource, TPoint APoint) {
  if (auto* const Glissable = dynamic_cast<TControleGlissable*>(AControle)) {
    Glissable->DragDrop(ASource, APoint.X, APoint.Y);
  } else if (const TGlisserControle* const Cote = CoteGlisser(AControle); Cote && Cote->OnDragDrop) {
    Cote->OnDragDrop(AControle, ASource, APoint.X, APoint.Y);
  }
}

void DoStartDragDe(TControl* AControle, TDragObject*& AObjet) {
  if (auto* const Glissable = dynamic_cast<TControleGlissable*>(AControle)) {
    Glissable->DoStartDrag(AObjet);
  } else if (const TGlisserControle* const Cote = CoteGlisser(AControle); Cote && Cote->OnStartDrag) {
    Cote->OnStartDrag(AControle, AObjet);
  }
}

void DoEndDragDe(TControl* AControle, TControl* ACible, TPoint APoint) {
  if (auto* const Glissable = dynamic_cast<TControleGlissable*>(AControle)) {
    Glissable->DoEndDrag(ACible, APoint.X, APoint.Y);
  } else if (const TGlisserControle* const Cote = CoteGlisser(AControle); Cote && Cote->OnEndDrag) {
    Cote->OnEndDrag(AControle, ACible, APoint.X, APoint.Y);
  }
}

void DragCanceledDe(TControl* AControle) {
  // Only a TControleGlissable hears of a cancelled drag this way; there is no matching event on
  // the drag side.
  if (auto* const Glissable = dynamic_cast<TControleGlissable*>(AControle)) Glissable->DragCanceled();
}

TPoint PointEcran(const QPointF& APoint) { return {Integer(APoint.x()), Integer(APoint.y())}; }

TPoint VersClient(const TControl* AControle, TPoint AEcran) {
  const QPoint P = AControle->mapFromGlobal(QPoint(AEcran.X, AEcran.Y));
  return {P.x(), P.y()};
}

void PoserCurseur(TCursor ACurseur) {
  TEtatGlisser& E = Etat();
  // Qt keeps override cursors on a stack. The first call pushes one and the later ones replace it,
  // so the single restore in Nettoyer is enough.
  if (E.CurseurPose) {
    QGuiApplication::changeOverrideCursor(CurseurQt(ACurseur));
  } else {
    QGuiApplication::setOverrideCursor(CurseurQt(ACurseur));
    E.CurseurPose = true;
  }
}

void PlacerImage(TDragObject& AObjet) {
  TEtatGlisser& E = Etat();
  const QImage Image = AObjet.DragImage();
  // No picture hides the label but keeps it, ready for a later move that supplies one.
  if (Image.isNull()) {
    if (E.Image) E.Image->hide();
    return;
  }
  if (!E.Image) {
    // The label follows the mouse, so it must neither take its events nor the activation from the
    // window below.
    E.Image = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    E.Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    E.Image->setAttribute(Qt::WA_ShowWithoutActivating);
    E.Image->setAttribute(Qt::WA_TranslucentBackground);
  }
  if (E.Image->pixmap().cacheKey() == 0 || E.Image->pixmap().toImage() != Image) {
    E.Image->setPixmap(QPixmap::fromImage(Image));
    E.Image->resize(Image.size());
  }
  const TPoint Chaud = AObjet.DragImageHotSpot();
  const TPoint P = AObjet.DragPos();
  // The hot spot is the point of the picture that stays under the mouse: at 500, 300 with a hot
  // spot of 10, 5 the label goes to 490, 295.
  E.Image->move(P.X - Chaud.X, P.Y - Chaud.Y);
  E.Image->show();
}

// Back to no drag; the object is freed when it is the machinery's.
void Nettoyer() {
  TEtatGlisser& E = Etat();
  // The pointer is set aside and the object freed last, once the state is back to rest, so code
  // run by its destruction finds no drag under way.
  TDragObject* const Objet = E.ObjetPossede ? E.Objet : nullptr;
  E.Source = nullptr;
  E.EnAttente = E.EnDemarrage = E.EnFin = false;
  E.Objet = nullptr;
  E.ObjetPossede = false;
  E.Cible = nullptr;
  // Lets a caller further up the stack see that its drag is over, even if a new one has begun
  // since.
  ++E.Generation;
  // This can run from within the filter's own eventFilter, so nothing of that object may be used
  // after the call.
  if (E.Filtre) qApp->removeEventFilter(E.Filtre.get());
  E.Filtre.reset();
  // The picture's window goes with each drag, never outliving the application.
  E.Image.reset();
  if (E.CurseurPose) QGuiApplication::restoreOverrideCursor();
  E.CurseurPose = false;
  if (Objet) Objet->Free();
}

bool TFiltreGlisser::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (!AObjet->isWidgetType()) return false;
  switch (AEvenement->type()) {
  case QEvent::MouseMove:
    return TGlisserDeposer::Deplacer(PointEcran(static_cast<QMouseEvent*>(AEvenement)->globalPosition()));
  case QEvent::MouseButtonRelease:
    // Not running yet means below the threshold or still starting: the drag is dropped without an
    // end event, and the release goes on to the widget.
    if (!TGlisserDeposer::EnCours()) {
      // A release before the threshold is a click of the source.
      Nettoyer();
      return false;
    }
    TGlisserDeposer::Terminer(true, PointEcran(static_cast<QMouseEvent*>(AEvenement)->globalPosition()));
    return true;
  case QEvent::MouseButtonPress:
  // While the drag runs, other presses are swallowed; before that they reach the widgets as usual.
  case QEvent::MouseButtonDblClick: return TGlisserDeposer::EnCours();
  case QEvent::KeyPress:
    // EnCours also guarantees that there is an object whose position the next line can read.
    if (static_cast<QKeyEvent*>(AEvenement)->key() != Qt::Key_Escape || !TGlisserDeposer::EnCours()) return false;
    TGlisserDeposer::Terminer(false, Etat().Objet->DragPos());
    return true;
  default: return false;
  }
}

}  // namespace

TCursor TDragObject::GetDragCursor(bool AAccepted, Integer, Integer) { return AAccepted ? crDrag : crNo; }

// True from the moment the object exists until the cleanup, not while waiting for the threshold.
// Dragging differs: it is already true during the wait.
bool TGlisserDeposer::EnCours() {
  const TEtatGlisser& E = Etat();
  return E.Source && E.Objet && !E.EnAttente;
}

TDragObject* TGlisserDeposer::Objet() { return EnCours() ? Etat().Objet : nullptr; }

// Finds the window first, then its deepest child, then climbs to the nearest enabled control. A
// disabled control is thus passed over in favour of its parent. The drag's own picture is left out
// of both searches, since it lies right under the mouse.
TControl* TGlisserDeposer::ControleSous(TPoint AEcran) {
  const QPoint Point(AEcran.X, AEcran.Y);
  const QWidget* const Image = Etat().Image.get();
  QWidget* Fenetre = nullptr;
  // The window system knows which window lies on top; offscreen, the first visible window that holds the point.
  if (const QWindow* const Haut = QGuiApplication::topLevelAt(Point))
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->windowHandle() == Haut && W != Image && W->isVisible()) Fenetre = W;
  if (!Fenetre)
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W != Image && W->isVisible() && !W->testAttribute(Qt::WA_TransparentForMouseEvents) &&
          W->geometry().contains(Point)) {
        Fenetre = W;
        break;
      }
  if (!Fenetre) return nullptr;
  QWidget* W = Fenetre->childAt(Fenetre->mapFromGlobal(Point));
  // No child at that point means that the window itself is the candidate.
  if (!W) W = Fenetre;
  for (; W; W = W->parentWidget())
    if (TControl* const Controle = dynamic_cast<TControl*>(W); Controle && Controle->EstActif()) return Controle;
  return nullptr;
}

void TGlisserDeposer::Commencer(TControl* ASource, bool AImmediat, TPoint AEcran, Integer ASeuil) {
  TEtatGlisser& E = Etat();
  // A second request during a drag is ignored, the waiting phase included.
  if (E.Source) return;
  E.Source = ASource;
  E.Depart = AEcran;
  // A negative threshold stands for the distance set in Qt's style hints.
  E.Seuil = ASeuil < 0 ? QGuiApplication::styleHints()->startDragDistance() : ASeuil;
  E.EnAttente = true;
  E.Filtre = std::make_unique<TFiltreGlisser>();
  qApp->installEventFilter(E.Filtre.get());
  if (AImmediat) Demarrer();
}

void TGlisserDeposer::Demarrer() {
  TEtatGlisser& E = Etat();
  // Remembered before the handler runs, to be compared with the current count after it.
  const Cardinal Generation = E.Generation;
  TDragObject* Objet = nullptr;
  E.EnDemarrage = true;
  DoStartDragDe(E.Source, Objet);
  // The source may have ended its drag while starting it.
  if (E.Generation != Generation) {
    // The object the handler supplied was never stored in the state, so Nettoyer could not free
    // it; that is done here. The state is left alone, as it may already belong to another drag.
    if (Objet && Objet->FreeAtEnd()) Objet->Free();
    return;
  }
  E.EnDemarrage = false;
  E.EnAttente = false;
  E.ObjetPossede = Objet == nullptr || Objet->FreeAtEnd();
  // Without an object from the handler, a default one is made for the source, and ObjetPossede is
  // then true.
  E.Objet = Objet ? Objet : new TDragControlObject(E.Source);
  E.Objet->FDragPos = E.Depart;
  // An object that is not freed at the end can serve again, so the marks of an earlier drag are
  // cleared.
  E.Objet->FDropped = E.Objet->FCancelling = false;
  // Reports the starting point as a first move, so the target, cursor and picture are set without
  // waiting for the mouse to stir.
  Deplacer(E.Depart);
}

// Returns whether the drag used up the move, which the filter passes on as its own answer.
bool TGlisserDeposer::Deplacer(TPoint AEcran) {
  TEtatGlisser& E = Etat();
  if (!E.Source || E.EnFin || E.EnDemarrage) return false;
  if (E.EnAttente) {
    // Passing the threshold on one axis is enough, and reaching it is not. From 100, 100 with a
    // threshold of 10, a move to 110, 110 still waits, while 111, 100 starts the drag.
    if (std::abs(AEcran.X - E.Depart.X) <= E.Seuil && std::abs(AEcran.Y - E.Depart.Y) <= E.Seuil) return false;
    E.Depart = AEcran;
    Demarrer();
    return EnCours();
  }
  const Cardinal Generation = E.Generation;
  TDragObject* const Objet = E.Objet;
  TObject* const Source = Objet->Source();
  Objet->FDragPos = AEcran;
  TControl* const Nouvelle = ControleSous(AEcran);
  // The old target is told of the leaving before the new one hears of the entry. Cible is updated
  // before either call, so handlers see the new target.
  if (Nouvelle != E.Cible) {
    TControl* const Ancienne = E.Cible;
    E.Cible = Nouvelle;
    Objet->FDragTarget = Nouvelle;
    bool Accepte = false;
    if (Ancienne) {
      const TPoint P = VersClient(Ancienne, AEcran);
      DragOverDe(Ancienne, Source, P, TDragState::dsDragLeave, Accepte);
      // The handler ended this drag: Objet may be freed, so nothing more is read from it, and the
      // move counts as used.
      if (E.Generation != Generation) return true;
    }
    // The leave handler may have destroyed the new target, in which case Oublier has cleared
    // Cible.
    if (Nouvelle && E.Cible == Nouvelle) {
      const TPoint P = VersClient(Nouvelle, AEcran);
      Accepte = false;
      DragOverDe(Nouvelle, Source, P, TDragState::dsDragEnter, Accepte);
      if (E.Generation != Generation) return true;
    }
  }
  // A fresh answer: only the reply to dsDragMove chooses the cursor, those to the leave and the
  // entry do not.
  bool Accepte = false;
  if (TControl* const Cible = E.Cible) {
    const TPoint P = VersClient(Cible, AEcran);
    DragOverDe(Cible, Source, P, TDragState::dsDragMove, Accepte);
    if (E.Generation != Generation) return true;
  }
  PoserCurseur(Objet->GetDragCursor(Accepte, AEcran.X, AEcran.Y));
  if (E.Generation != Generation) return true;
  PlacerImage(*Objet);
  return true;
}

void TGlisserDeposer::Terminer(bool ADeposer, TPoint AEcran) {
  TEtatGlisser& E = Etat();
  if (!E.Source || E.EnFin) return;
  // A drag that never got going ends quietly, with no event to the source or to a target.
  if (E.EnAttente || E.EnDemarrage) {
    Nettoyer();
    return;
  }
  // A release away from the last known position is first treated as a move, so the drop goes to
  // the control under the mouse now. Handlers run in that move, hence the check after it.
  if (ADeposer && !(AEcran == E.Objet->DragPos())) {
    const Cardinal Generation = E.Generation;
    Deplacer(AEcran);
    if (E.Generation != Generation || !E.Source) return;
  }
  E.EnFin = true;
  // The returns further down do not call Nettoyer themselves; they leave it to this object.
  const TALaSortie Fin([] { Nettoyer(); });
  TDragObject* const Objet = E.Objet;
  TObject* const Source = Objet->Source();
  const TPoint Ecran = Objet->DragPos();
  // The last look at the target, as the drag ends: dropped or not, it is no longer moving.
  Objet->FCancelling = true;
  Objet->FDropped = ADeposer;
  bool Accepte = false;
  if (E.Cible) {
    const TPoint P = VersClient(E.Cible, Ecran);
    DragOverDe(E.Cible, Source, P, TDragState::dsDragLeave, Accepte);
  }
  // The answer to this last dsDragLeave decides: a handler that refuses on leaving gets no drop,
  // even if it accepted the moves.
  TControl* const Cible = Accepte && ADeposer ? E.Cible : nullptr;
  Objet->FDropped = Cible != nullptr;
  if (Cible) {
    const TPoint P = VersClient(Cible, Ecran);
    DragDropDe(Cible, Source, P);
  }
  // Source is empty once the control that began the drag has been destroyed by a handler; nobody
  // is left to be told.
  if (!E.Source) return;
  if (!Cible) DragCanceledDe(E.Source);
  if (!E.Source) return;
  // A target destroyed by its own drop is forgotten.
  TControl* const Preneur = Cible && E.Cible == Cible ? Cible : nullptr;
  // The end point is given in the client coordinates of the control that took the drop, or of the
  // source when none did.
  const TPoint P = VersClient(Preneur ? Preneur : E.Source.data(), Ecran);
  DoEndDragDe(E.Source, Preneur, P);
}

void TGlisserDeposer::Appui(TControl* AControle, TPoint APoint) {
  const TGlisserControle* const Cote = CoteGlisser(AControle);
  // Only prepares the drag: it still waits for the threshold, so a plain click on an automatic
  // control remains a click.
  if (Cote && Cote->DragMode == TDragMode::dmAutomatic && !Etat().Source) BeginDrag(*AControle, false, APoint);
}

// Removes what is held about a control: its drag side, its role as target, and the whole drag if
// it was the source. Losing the target does not end the drag; the next move looks for another.
void TGlisserDeposer::Oublier(TControl* AControle) {
  CotesGlisser().erase(AControle);
  TEtatGlisser& E = Etat();
  if (E.Cible == AControle) {
    E.Cible = nullptr;
    if (E.Objet) E.Objet->FDragTarget = nullptr;
  }
  if (E.Source == AControle) Nettoyer();
}

// Creates the entry on first use. The reference stays good when other controls are added, as
// unordered_map does not move its elements, and ends with Oublier.
TGlisserControle& GlisserControle(TControl& AControle) { return CotesGlisser()[&AControle]; }

void BeginDrag(TControl& AControle, bool AImmediate, TPoint APoint, Integer AThreshold) {
  TGlisserDeposer::Commencer(&AControle, AImmediate, AControle.ClientToScreen(APoint), AThreshold);
}

bool Dragging(const TControl& AControle) { return Etat().Source == &AControle; }

void EndDrag(TControl& AControle, bool ADrop) {
  if (!Dragging(AControle)) return;
  const TDragObject* const Objet = Etat().Objet;
  // There is no object yet while the drag waits or starts, so the starting point stands in;
  // Terminer then only cleans up.
  TGlisserDeposer::Terminer(ADrop, Objet ? Objet->DragPos() : Etat().Depart);
}

// The default handling raises the events of the drag side, with the same rule for the answer as
// DragOverDe. An override that does not call it replaces these events, since DragOverDe does not
// raise them for such a control.
void TControleGlissable::DragOver(TObject* ASource, Integer AX, Integer AY, TDragState AState, bool& AAccept) {
  AAccept = false;
  const TGlisserControle* const Cote = CoteGlisser(&FControleGlisse);
  if (!Cote || !Cote->OnDragOver) return;
  AAccept = true;
  Cote->OnDragOver(&FControleGlisse, ASource, AX, AY, AState, AAccept);
}

void TControleGlissable::DragDrop(TObject* ASource, Integer AX, Integer AY) {
  if (const TGlisserControle* const Cote = CoteGlisser(&FControleGlisse); Cote && Cote->OnDragDrop)
    Cote->OnDragDrop(&FControleGlisse, ASource, AX, AY);
}

void TControleGlissable::DoStartDrag(TDragObject*& ADragObject) {
  if (const TGlisserControle* const Cote = CoteGlisser(&FControleGlisse); Cote && Cote->OnStartDrag)
    Cote->OnStartDrag(&FControleGlisse, ADragObject);
}

void TControleGlissable::DoEndDrag(TObject* ATarget, Integer AX, Integer AY) {
  if (const TGlisserControle* const Cote = CoteGlisser(&FControleGlisse); Cote && Cote->OnEndDrag)
    Cote->OnEndDrag(&FControleGlisse, ATarget, AX, AY);
}
