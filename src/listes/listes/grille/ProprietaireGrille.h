#pragma once
// What the grid asks of the list component that hosts it, every theme together: the face takes the whole
// owner, each of its parts only the themes whose calls it makes. Each answer has the component's default when
// no handler is set: requests are granted, reports go nowhere. Main thread only.

#include "listes/listes/grille/ProprietaireGrilleClavier.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrilleEdition.h"
#include "listes/listes/grille/ProprietaireGrilleExport.h"
#include "listes/listes/grille/ProprietaireGrilleGlisser.h"
#include "listes/listes/grille/ProprietaireGrilleModele.h"
#include "listes/listes/grille/ProprietaireGrillePeinture.h"
#include "listes/listes/grille/ProprietaireGrilleRecherche.h"
#include "listes/listes/grille/ProprietaireGrilleSelection.h"
#include "listes/listes/grille/ProprietaireGrilleSouris.h"

class TProprietaireGrille : public TProprietaireGrilleModele,
                            public TProprietaireGrilleDisposition,
                            public TProprietaireGrilleSelection,
                            public TProprietaireGrilleClavier,
                            public TProprietaireGrilleSouris,
                            public TProprietaireGrilleGlisser,
                            public TProprietaireGrilleEdition,
                            public TProprietaireGrilleExport,
                            public TProprietaireGrilleRecherche,
                            public TProprietaireGrillePeinture {
protected:
  ~TProprietaireGrille() = default;
};
