#pragma once
// A statistics object without a list: its list side answers from the columns given, whose cells the tests
// set, and records the cells it is asked to show.

#include "listes/listes/colonnes/TypeInfoColonne.h"
#include "listes/listes/statistiques/StatistiquesListe.h"

class TStatsEssai final : public TGenStatsObject {
  NORVIK_CLASSE(TStatsEssai, TGenStatsObject);

public:
  // One column per title, without cells, named by its position.
  explicit TStatsEssai(const QStringList& ATitres) {
    for (const String& Titre : ATitres) {
      auto* const Colonne = new TAbstractInfoColonneBase;
      Colonne->CreateTitre(String::number(FColonnes.size()), Titre, Titre, 50, String(), false, nullptr);
      FColonnes.append(Colonne);
    }
  }

  // The cells are those the test put in the column.
  bool ChargerCellulesColonne(TAbstractInfoColonneBase* AColonne) override { return FColonnes.contains(AColonne); }
  QList<TAbstractInfoColonneBase*> GetColonnes(String&, String&) override { return FColonnes; }
  String GetReferenceCellule(const TPoint& APosition) override { return u"%1:%2"_s.arg(APosition.X).arg(APosition.Y); }
  TAbstractInfoColonneBase* GetColonne(Integer ARang) override { return FColonnes.at(ARang); }
  QStringList GetLibellesNiveaux() override {
    return {u"N1"_s, u"N2"_s, u"N3"_s, u"N4"_s, u"N5"_s, u"N6"_s, u"N7"_s, u"N8"_s, u"N9"_s};
  }
  void MettreEnEvidenceColonnes(TAbstractInfoColonneBase*, TAbstractInfoColonneBase*) override {}
  void SelectionnerCellules(const QList<TPoint>& APositions) override { FMontrees.append(APositions); }

  // Each call's positions.
  QList<QList<TPoint>> FMontrees;

protected:
  ~TStatsEssai() override {
    for (TAbstractInfoColonneBase* Colonne : FColonnes)
      Colonne->Free();
  }

private:
  QList<TAbstractInfoColonneBase*> FColonnes;
};
