#pragma once
// The suggested changes of the HTTP configuration in the window "Modifications suggérées": one row per
// suggestion, its description laid out as HTML in a row as high as its lines; the row checked when the
// window validates is the one to apply. Main thread only.

#include "listes/selection/ContenuSelec.h"

#include "http/configuration/Type_PropositionModifConfigClientsHttp.h"

class TContenuSelecProposition final : public TContenuSelec {
  NORVIK_CLASSE(TContenuSelecProposition, TContenuSelec);

public:
  explicit TContenuSelecProposition(TypeTabPropositionsModifConfigClientsHttp APropositions);

  // Shows the window modally: the suggestion chosen, -1 when the user chose none.
  static Integer Choisir(const TypeTabPropositionsModifConfigClientsHttp& APropositions);

  // The row validated, -1 before.
  Integer GetChoix() const { return FChoix; }

  bool Valider(TListeSelec* AListe, const QList<Integer>& ACochees, const QList<Integer>& ADecochees) override;
  bool Remplir(TListeSelec* AListe, QList<Integer>& ACochees, QList<Integer>& ADecochees, Integer& ANombreLignes,
               bool AGarderSelection) override;
  bool SontCompatibles(TListeSelec*, Integer, Integer) override { return false; }
  bool EstValidable(TListeSelec*, const QList<Integer>& ACochees, const QList<Integer>&) override {
    return ACochees.size() == 1;
  }
  bool EstCelluleNonEditable(TListeSelec*, Integer, Integer) override { return true; }
  String GetTexte(TListeSelec* AListe, Integer AColonne, Integer ALigne) override;
  String GetTitre(TListeSelec* AListe, Integer AColonne, TypeLigneTitre ATitre) override;
  bool GetOptionsAffichage(TListeSelec* AListe, Integer AColonne, Integer ALigne,
                           TypeOptionsAffichageCellule& AOptions) override;
  Integer GetHauteurLigne(TListeSelec* AListe, Integer ALigne) override;

protected:
  ~TContenuSelecProposition() override = default;

private:
  TypeTabPropositionsModifConfigClientsHttp FPropositions;
  Integer FChoix = -1;
};
