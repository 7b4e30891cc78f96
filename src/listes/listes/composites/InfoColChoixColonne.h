#pragma once
// A column of the column chooser's lists: column "1" shows a column's picture or glyph and short title,
// column "2" its colour, Σ mark, long title and grouping level. Always-visible columns are written in red,
// greyed ones in grey, grouping ones in bold. Main thread only.

#include "listes/listes/grille/InfoColonne.h"
#include "noyau/types/TypesTransfertNorvik.h"

class TFicheCPChoixColonne;

// The Σ mark before a long title.
enum class TypeMarqueSigma : Byte { msAucune, msPlace, msInactive, msActive };

// What a cell shows, before it is painted.
struct TypeApparenceChoixColonne {
  String Texte;
  TColor CouleurTexte = 0;
  bool Gras = false;
  // A column fixed at the right, in the list's total-cell look.
  bool StyleTotal = false;
  TypeMarqueSigma Sigma = TypeMarqueSigma::msAucune;
  // 1 to 10 draws its level picture.
  Integer Niveau = 0;
  bool Palette = false;
  // A square of that colour before the text unless clNone.
  TColor Carre = clNone;
};

class TInfoColonneChoixColonne final : public TInfoColonne {
  NORVIK_CLASSE(TInfoColonneChoixColonne, TInfoColonne);

public:
  // ANom: "1" or "2".
  TInfoColonneChoixColonne(TFicheCPChoixColonne* AFiche, TypeListeSelection AZone, const String& ANom,
                           const String& ATitre, Integer ALargeur);

  // The look of data row ARow (from 1); empty beyond the side's rows.
  TypeApparenceChoixColonne Apparence(Integer ARow) const;
  void DessinerCellule(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;

protected:
  ~TInfoColonneChoixColonne() override = default;

private:
  TFicheCPChoixColonne* FFicheCPChoixColonne;
  const TypeListeSelection FZone;
};
