#pragma once
// A list over a display table of plain rows, for the tests of the list component.

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/tables/XiTableAffListe.h"

#include "plateforme/Possession.h"
#include "support/FicheEssai.h"

#include <boost/describe/class.hpp>

struct LigneListe {
  Cardinal Ref = 0;
  Cardinal ValeurTri = 0;
  bool Visible = false;
};
BOOST_DESCRIBE_STRUCT(LigneListe, (), (Ref, ValeurTri, Visible))

// Rows in the order of their reference, without grouping.
class TTableListe final : public TXiTableAffListe<LigneListe> {
  NORVIK_CLASSE(TTableListe, TXiTableAffListe<LigneListe>);
  TTableListe() { DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s); }
  bool CompareParCle(const LigneListe& A, const LigneListe& B, Integer, Integer& AResultat) override {
    AResultat = A.Ref < B.Ref ? -1 : (A.Ref > B.Ref ? 1 : 0);
    return true;
  }
};

// Each cell shows "Ligne" and its article number.
class TColonneTexte final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneTexte, TAbstractInfoColonneBase);

public:
  TColonneTexte(const String& ANom, Integer ALargeur) : FLargeur(ALargeur) { CreateNom(ANom, ALargeur, u"titre"_s); }
  Integer CalculerLargeurDefaultAuDPI() override { return FLargeur; }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(u"Ligne %1"_s.arg(ANumero), TAlignment::taLeftJustify, String());
    return true;
  }

private:
  Integer FLargeur;
};

// A list of 300 × 200 on the test form, bound by Remplir to rows of references 10, 20 and 30.
template <class TListe>
class TEssaiListeSur : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FListe = Creer<TListe>();
    FListe->SetBounds(0, 0, 300, 200);
  }
  // Rows of these references under columns of those widths, without fixed column.
  void Remplir(std::initializer_list<Integer> ALargeurs, std::initializer_list<Cardinal> ARefs = {10u, 20u, 30u}) {
    Integer Numero = 0;
    for (Integer Largeur : ALargeurs)
      FListe->AjouterColonne(new TColonneTexte(u"c%1"_s.arg(++Numero), Largeur));
    for (Cardinal Ref : ARefs)
      FTable->Ajouter(LigneListe{Ref});
    FTable->ValiderModifications();
    FListe->SetFixedCols(0);
    FListe->SetNombreLignes(FTable->GetNombreLignesTriees());
    FListe->SetInterfaceur(FTable->GetInterfaceur());
  }
  TRect BoundsGrille() const { return FListe->GetListe()->BoundsRect(); }

  TListe* FListe = nullptr;
  TPossede<TTableListe> FTable{::Creer<TTableListe>()};
};
