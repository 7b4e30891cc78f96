#pragma once
// A count-down dial: grey ticks accumulate clockwise from 12 o'clock as a long operation progresses, with a
// glyph in the centre and the estimated time left under it. The list that runs the operation feeds it the
// start time and the progress; the dial is rebuilt at once each time it moved by more than 4 degrees, so
// that it moves while the main thread is busy. Main thread only.

#include "controles/graphes/ZvDoubleBufferedCtrl.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/DateHeure.h"

inline constexpr TChaineRessource ZvHourglass_RS_TempsRestant{u"%ds restante(s)", u"ZvHourglass_RS_TempsRestant"};

class THourglass : public TZvDoubleBufferedCtrl {
  NORVIK_CLASSE(THourglass, TZvDoubleBufferedCtrl);

public:
  // The standard font at 7 points, bold, in the darkest grey.
  explicit THourglass(TComponent* AOwner);

  void SetProgress(TDateTime AStartTime, double AMin, double AMax, double APosition);
  // The next progress repaints from the start again; for when the hourglass is hidden.
  void ResetLastPainted() { FLastPainted = 0; }
  // The estimated time left, in whole seconds begun; empty while the position has not moved from the start,
  // when nothing can be estimated.
  String TexteTempsRestant() const;

protected:
  // The dial in a square of side AHeight.
  void DrawBuffer(Integer AWidth, Integer AHeight) override;

private:
  double FMin = 0;
  double FMax = 0;
  double FPosition = 0;
  double FLastPainted = 0;
  TDateTime FStartTime;
};
