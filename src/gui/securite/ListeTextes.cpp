/*
 * Feeds a list component from rows of texts through a small table that stores only row indexes.
 * The columns ask for a cell by article number, which the table turns into a row index and then
 * into a text. Setting rows rebuilds the table, and selecting converts between row indexes from 0
 * and the list's ranks from 1.
 */
#include "gui/securite/ListeTextes.h"

#include "listes/listes/grille/InfoColonne.h"

namespace {

// The column's cells are the texts of its index in the rows.
class TColonneTextes final : public TInfoColonne {
  NORVIK_CLASSE(TColonneTextes, TInfoColonne);

public:
  TColonneTextes(const TListeTextes& AListe, Integer AIndex, const String& ATitre, Integer ALargeur)
      : FListe(AListe), FIndex(AIndex) {
    CreateTitre(u"c%1"_s.arg(AIndex), ATitre, ATitre, ALargeur, String(), true, nullptr);
  }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(FListe.GetTexteArticle(ANumero, FIndex), TAlignment::taLeftJustify, String());
    return true;
  }

private:
  const TListeTextes& FListe;
  Integer FIndex;
};

}  // namespace

TTableLignesTextes::TTableLignesTextes() {
  // These names must match the members described for TLigneTextes.
  DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s);
}

bool TTableLignesTextes::CompareParCle(const TLigneTextes& A, const TLigneTextes& B, Integer, Integer& AResultat) {
  // Compared rather than subtracted, as the ranks are unsigned and 1 - 2 would wrap.
  AResultat = A.Rang < B.Rang ? -1 : (A.Rang > B.Rang ? 1 : 0);
  return true;
}

TListeTextes::TListeTextes(TZvCustomSkinListe& AListe, const QList<std::pair<String, Integer>>& AColonnes)
    : FListe(AListe) {
  Integer Index = 0;
  for (const auto& [Titre, Largeur] : AColonnes)
    FListe.AjouterColonne(new TColonneTextes(*this, Index++, Titre, Largeur));
  FListe.SetFixedCols(0);
  // Creates the table at once, as the other methods use FTable without testing it.
  SetLignes({});
}

// Detaches the list before the members, and with them the table, are destroyed.
TListeTextes::~TListeTextes() { FListe.SetInterfaceur({}); }

void TListeTextes::SetLignes(const QList<QStringList>& ALignes, Integer ASelection) {
  // The list lets go of the old table before it is replaced, and gets the new one once its rows
  // are committed and counted. Selection comes last because it looks rows up in that table.
  FListe.SetInterfaceur({});
  FLignes = ALignes;
  FTable = TPossede<TTableLignesTextes>(Creer<TTableLignesTextes>());
  for (Integer Rang = 0; Rang < FLignes.size(); ++Rang)
    FTable->Ajouter(TLigneTextes{Cardinal(Rang), 0, true});
  FTable->ValiderModifications();
  FListe.SetNombreLignes(FTable->GetNombreLignesTriees());
  FListe.SetInterfaceur(FTable->GetInterfaceur());
  Selectionner(ASelection);
}

String TListeTextes::GetTexteArticle(Cardinal ANumero, Integer AColonne) const {
  const TLigneTextes* const Ligne = FTable->Article(ANumero, TypeArticleAbsent::abNil);
  // value() yields an empty text for a row shorter than the columns.
  return Ligne ? FLignes.value(Integer(Ligne->Rang)).value(AColonne) : String();
}

Integer TListeTextes::GetLigneAuRang(Integer ARang) const {
  const TLigneTextes* const Ligne = FTable->Article(FTable->GetNumeroAuRang(ARang + 1), TypeArticleAbsent::abNil);
  return Ligne ? Integer(Ligne->Rang) : -1;
}

Integer TListeTextes::GetLigneSelectionnee() const {
  const Cardinal Rang = FListe.GetListe()->GetLigneSelectionnee(1);
  // The list answers from 1, with 0 for none: 3 becomes rank 2 here.
  return Rang == 0 ? -1 : GetLigneAuRang(Integer(Rang) - 1);
}

void TListeTextes::Selectionner(Integer ALigne) {
  QList<Cardinal> Rangs;
  // Row 2 shown third gives {3}; -1 matches no row, so the empty list clears the selection.
  for (Integer Rang = 0; Rang < FLignes.size(); ++Rang)
    if (GetLigneAuRang(Rang) == ALigne) Rangs.append(Cardinal(Rang + 1));
  FListe.GetListe()->SetLignesSelectionnees(Rangs);
  // Called even if the selection is unchanged, so a handler must not call Selectionner
  // unconditionally.
  if (FListe.SurSelectionChangee) FListe.SurSelectionChangee(&FListe);
}
