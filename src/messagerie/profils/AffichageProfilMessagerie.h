#pragma once
// The profiles of the profiles window, one row each, in the order of their names; two profiles may not share
// a name: the addition or change that would make them do so is refused (Ajouter answers 0, Modifier false).
// Names compare with the user locale's case-sensitive comparison. Created with Creer<...>() without
// automatic freeing; its owner frees it with Free. Main thread only.

#include "listes/listes/tables/XiTableAffListe.h"
#include "messagerie/profils/AffProfilMessagerie.h"

class TAffichageProfilMessagerie final : public TXiTableAffListe<TypeAffProfilMessagerie> {
  NORVIK_CLASSE(TAffichageProfilMessagerie, TXiTableAffListe<TypeAffProfilMessagerie>);

  TAffichageProfilMessagerie();

  // The row at that rank of the display (from 1), nil beyond.
  const TypeAffProfilMessagerie* LigneAuRang(Integer ARang) const;
  bool CompareParCle(const TypeAffProfilMessagerie& A, const TypeAffProfilMessagerie& B, Integer,
                     Integer& AResultat) override;
};
