#pragma once
// A deferred treatment that runs only once the in-place entry is left and the windows opened above a
// control's form are closed: each time it is asked, it ends the entry and closes those windows, and waits
// for a later pass while it found something to end. Dropped when the application ends. Main thread only.

#include "application/GestionTraitementDiffere.h"

#include <QPointer>

class TControl;

class TTraitementDiffereApresSortieSaisieEtFermetureFiches : public TTraitementDiffere {
  NORVIK_CLASSE(TTraitementDiffereApresSortieSaisieEtFermetureFiches, TTraitementDiffere);

  // Without a control the treatment is ready at once; with one, the windows above it are closed now.
  explicit TTraitementDiffereApresSortieSaisieEtFermetureFiches(TControl* AControle);

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override;

private:
  QPointer<TControl> FControle;
};
