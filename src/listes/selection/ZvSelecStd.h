#pragma once
// One-call inputs: each builds a selection content, opens the selection window against a protected
// rectangle, waits and returns the answer; the window and the content go with the call. Main thread only.

#include "listes/selection/ContenuSelec.h"
#include "listes/selection/ZvSelec.h"

class TControl;

// A fixed list of labels, with optional hints, pictures and glyphs by item, shown as one column of checks.
// Item i is row i; a label may hold several lines separated by CR LF.
class TContenuSelecEnum final : public TContenuSelecSimple {
  NORVIK_CLASSE(TContenuSelecEnum, TContenuSelecSimple);

public:
  // The pictures stay the caller's.
  TContenuSelecEnum(const QStringList& ALibelles, const QStringList& AHints, const QList<TGraphic*>& AGraphics,
                    const QList<TypeInfoChar>& APelmFonts, const String& ATitreCol);

  // The widest line, with its item's picture, plus 10 pixels and the list's fixed width.
  Integer LargeurColonne(TListeSelec* AListe) const;

  TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override;
  bool SurClicCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, QList<Integer>& ALignes) override;
  String GetTexte(TListeSelec*, Integer, Integer ALigne) override { return FLibelles.value(ALigne); }
  TGraphic* GetImage(TListeSelec*, Integer, Integer ALigne, TypeOptionsAffichageImageCellule& AOptions) override;
  TypeInfoChar GetInfoChar(TListeSelec*, Integer, Integer ALigne, TypeOptionsAffichageImageCellule& AOptions) override;
  String GetTitre(TListeSelec*, Integer, TypeLigneTitre) override { return FTitreCol; }
  String GetHint(TListeSelec*, Integer, Integer ALigne, bool& AForcer) override;

protected:
  ~TContenuSelecEnum() override = default;

private:
  // Labels start at the same left edge when some items have neither picture nor glyph.
  TAlignment AlignementImage() const;

  QStringList FLibelles;
  QStringList FHints;
  QList<TGraphic*> FGraphics;
  QList<TypeInfoChar> FPelmFonts;
  String FTitreCol;
  bool FAvecItemSansImage = false;
};

class TSaisieStd final {
public:
  TSaisieStd() = delete;

  // The checked items, ascending, with the window's result; empty when cancelled.
  static QList<Integer> SaisirEnumerationsAvecRetourModalResult(
      const String& ATitre, const QStringList& ALabels, const QStringList& AHints, const QList<TGraphic*>& AGraphics,
      const QList<TypeInfoChar>& APelmFonts, const QList<Integer>& ASelection, const TRect& ARectProtege,
      TypeOptionsSelec AOptionsFiche, TypeOptionsListeSelec AOptionsListe, const String& ATitreCol,
      TControl* AControleParallele, TModalResult& AModalResult);
};
