#pragma once
// Drag and drop between the controls of the process, driven by the mouse alone. While a drag runs, a filter
// of the application takes the mouse moves, the release and Escape from whatever widget receives them; the
// control under the cursor is asked through DragOver (enter, move, leave), takes the drop through DragDrop,
// and the source learns the end through DoEndDrag. The drag object's picture follows the cursor in a window
// of its own. Nothing crosses the process: no system drag, so it runs the same on any platform, offscreen
// included.
// A control's drag side (its mode and its four events) is kept beside it, made at first use and gone with the
// control; a control that handles drags itself also derives from TControleGlissable. Main thread only.

#include "vcl/controles/Controls.h"

#include <QImage>

class TDragObject;

enum class TDragState : Byte { dsDragEnter, dsDragLeave, dsDragMove };
// Automatic: a left press on the control starts its drag once the mouse has moved far enough.
enum class TDragMode : Byte { dmManual, dmAutomatic };

// Sender, the drag object it may give (none: the control itself is dragged).
using TStartDragEvent = std::function<void(TObject*, TDragObject*&)>;
// Sender, source, point in the sender's client coordinates, state, whether a drop here would be taken.
using TDragOverEvent = std::function<void(TObject*, TObject*, Integer, Integer, TDragState, bool&)>;
using TDragDropEvent = std::function<void(TObject*, TObject*, Integer, Integer)>;
// Sender, the control that took the drop (nullptr: cancelled or refused), point in its coordinates.
using TEndDragEvent = std::function<void(TObject*, TObject*, Integer, Integer)>;

// The drag side of one control.
struct TGlisserControle {
  TDragMode DragMode = TDragMode::dmManual;
  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;
};

// That of AControle, made at first use.
TGlisserControle& GlisserControle(TControl& AControle);

// A drag of AControle from APoint (client coordinates, where the mouse is), at once or once the mouse has moved
// AThreshold pixels away (the system's start distance when negative). Nothing while a drag runs.
void BeginDrag(TControl& AControle, bool AImmediate, TPoint APoint, Integer AThreshold = -1);
// AControle's drag runs (or waits for its threshold).
bool Dragging(const TControl& AControle);
// Ends AControle's drag: dropped where the mouse is, or cancelled.
void EndDrag(TControl& AControle, bool ADrop);

// A control that handles drags itself. The defaults fire the events of its drag side.
class TControleGlissable {
public:
  // A drag over the control: AAccept comes in false and OnDragOver, when assigned, says yes (true by default).
  // ASource is the dragged control, or the drag object itself when it stands for its source
  // (TDragControlObjectEx).
  virtual void DragOver(TObject* ASource, Integer AX, Integer AY, TDragState AState, bool& AAccept);
  // The drop of a drag that the last DragOver accepted.
  virtual void DragDrop(TObject* ASource, Integer AX, Integer AY);
  // The start of the control's drag: OnStartDrag may give the drag object.
  virtual void DoStartDrag(TDragObject*& ADragObject);
  // The end of the control's drag, ATarget the control that took the drop or nullptr.
  virtual void DoEndDrag(TObject* ATarget, Integer AX, Integer AY);
  // A drag of the control cancelled (Escape, or a drop nowhere taken), before DoEndDrag.
  virtual void DragCanceled() {}

protected:
  explicit TControleGlissable(TControl& AControle) : FControleGlisse(AControle) {}
  ~TControleGlissable() = default;

private:
  TControl& FControleGlisse;
};

class TDragObject : public TObject {
  NORVIK_CLASSE(TDragObject, TObject);

public:
  TDragObject() = default;

  // The control under the cursor (nullptr over none) and the cursor's screen point.
  TControl* DragTarget() const { return FDragTarget; }
  TPoint DragPos() const { return FDragPos; }
  // Set for the end: dropped and taken, or cancelled (Escape, EndDrag(false)).
  bool Dropped() const { return FDropped; }
  bool Cancelling() const { return FCancelling; }

  // What DragOver and DragDrop receive as their source.
  virtual TObject* Source() { return this; }
  // The cursor after the answer of the control under it.
  virtual TCursor GetDragCursor(bool AAccepted, Integer AX, Integer AY);
  // The picture that follows the cursor, drawn with its hot spot at the cursor; none by default.
  virtual QImage DragImage() const { return {}; }
  virtual TPoint DragImageHotSpot() const { return {}; }
  // The machinery frees the object once the source has seen the end; otherwise it stays its giver's.
  virtual bool FreeAtEnd() const { return false; }

protected:
  ~TDragObject() override = default;

private:
  friend class TGlisserDeposer;

  TControl* FDragTarget = nullptr;
  TPoint FDragPos;
  bool FDropped = false;
  bool FCancelling = false;
};

// The drag of a control: the targets see the control itself as the source.
class TDragControlObject : public TDragObject {
  NORVIK_CLASSE(TDragControlObject, TDragObject);

public:
  explicit TDragControlObject(TControl* AControl) : FControl(AControl) {}
  TControl* Control() const { return FControl; }
  TObject* Source() override { return FControl; }

protected:
  ~TDragControlObject() override = default;

private:
  TControl* FControl;
};

// The same, seen by the targets as itself, and freed by the machinery at the end of the drag.
class TDragControlObjectEx : public TDragControlObject {
  NORVIK_CLASSE(TDragControlObjectEx, TDragControlObject);

public:
  using TDragControlObject::TDragControlObject;
  TObject* Source() override { return this; }
  bool FreeAtEnd() const override { return true; }

protected:
  ~TDragControlObjectEx() override = default;
};

// The one drag of the process.
class TGlisserDeposer {
public:
  // A drag runs (its threshold passed), and its object.
  static bool EnCours();
  static TDragObject* Objet();
  // The mouse at AEcran: a waiting drag starts past its threshold, a running one follows the mouse. True
  // when the move belongs to a running drag.
  static bool Deplacer(TPoint AEcran);
  // The end of the drag, dropped at AEcran or cancelled; a waiting drag is simply forgotten.
  static void Terminer(bool ADeposer, TPoint AEcran);
  // The deepest enabled control under a screen point, in the visible windows; nullptr over none.
  static TControl* ControleSous(TPoint AEcran);

  // For the controls: a left press on AControle (its automatic drag waits for the threshold), and its end.
  static void Appui(TControl* AControle, TPoint APoint);
  static void Oublier(TControl* AControle);

private:
  friend void BeginDrag(TControl&, bool, TPoint, Integer);
  friend bool Dragging(const TControl&);
  friend void EndDrag(TControl&, bool);

  static void Commencer(TControl* ASource, bool AImmediat, TPoint AEcran, Integer ASeuil);
  static void Demarrer();
};
