/*
 * Shows the blocks of an edition as the rows of a list component, through one column object and a
 * table of row ranks. The rows hold ranks only: names, hints and colour are fetched through the
 * callbacks when a cell is asked for. A change in the number of blocks therefore needs
 * MettreAJour, which rebuilds table and column together. Editing goes the other way, from the
 * column to the page's callback.
 */
#include "console/adressesip/ListeBlocsIp.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "listes/listes/grille/NorvikListe.h"

namespace {

// Refers to the row table without owning it, so the column must be removed before that table is
// replaced; the three callbacks are its own copies.
class TInfoColonneBlocsIp final : public TZvInfoColonneSuppressionDefinirColonnesAEradiquer {
  NORVIK_CLASSE(TInfoColonneBlocsIp, TZvInfoColonneSuppressionDefinirColonnesAEradiquer);

public:
  TInfoColonneBlocsIp(TZvSkinListe* AListe, const TTableLignesTextes& ATable,
                      std::function<const TypeEditionBlocsIp&()> AEdition, std::function<TColor()> ACouleur,
                      std::function<bool(Integer)> AEditer)
      : FTable(ATable), FEdition(std::move(AEdition)), FCouleur(std::move(ACouleur)), FEditer(std::move(AEditer)) {
    CreateTitre(AListe, {}, u"BlocIp"_s, EditionBlocsIp_RS_BlocsIp.Chaine(), EditionBlocsIp_RS_BlocsIp.Chaine(),
                AdapterDPIEcran(100), EditionBlocsIp_RS_BlocsIp.Chaine(), true, nullptr);
  }

  // Goes from the displayed row to its rank, then to the edition's arrays. The rank is checked
  // against the current count because the edition may have shrunk since the rows were built; false
  // then leaves the cell unfilled.
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    const TLigneTextes* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abNil);
    const TypeEditionBlocsIp& Edition = FEdition();
    if (!Ligne || Integer(Ligne->Rang) >= Edition.NombreBlocsIp) return false;
    // Drawn as text: a server's values are never markup.
    AInfosCell.CreateStd(Edition.NomsBlocsIp[Ligne->Rang], TAlignment::taLeftJustify,
                         Edition.HintsBlocsIp[Ligne->Rang]);
    AInfosCell.AppliquerStylePolice(TFontStyles{TFontStyle::fsBold});
    if (FCouleur) AInfosCell.AppliquerCouleurPolice(FCouleur());
    return true;
  }
  // Subtracts the two fixed rows: grid row 2 edits block 0, while the creation row, row 1, gives
  // -1.
  void AppliquerProcedureEdition(Integer, Integer ARow, TypeToucheDeValidation& AToucheFinale, bool&) override {
    // The dialog's outcome is the entry's: a cancelled one ends the creation row's passes.
    if (FEditer(ARow - TListeBlocsIp::NombreLignesFixes)) AToucheFinale = TypeToucheDeValidation::tvRetour;
  }

private:
  const TTableLignesTextes& FTable;
  std::function<const TypeEditionBlocsIp&()> FEdition;
  std::function<TColor()> FCouleur;
  std::function<bool(Integer)> FEditer;
};

}  // namespace

TListeBlocsIp::TListeBlocsIp(TZvSkinListe& AListe, std::function<const TypeEditionBlocsIp&()> AEdition,
                             std::function<TColor()> ACouleur, std::function<bool(Integer AIndex)> AEditer)
    : FListe(AListe), FEdition(std::move(AEdition)), FCouleur(std::move(ACouleur)), FEditer(std::move(AEditer)) {
  TZvSkinListe* const Liste = &FListe;
  Liste->SetScrollBars(TScrollStyle::ssVertical);
  Liste->SetLibelleCreationLong(EditionBlocsIp_RS_AjouterBlocIp.Chaine());
  Liste->SetKivOptions({TKivOption::AvecCreation, TKivOption::AvecSuppression, TKivOption::AvecModification});
  // Captures the list and not this object, so the handler does not depend on this object's
  // lifetime. The width is clamped to 0 when the list is narrower than what surrounds its column.
  Liste->OnResize = [Liste](TObject*) {
    if (Liste->GetNombreInfosColonnes() > 0)
      Liste->SetLargeurColonneGrille(0, std::max(0, Liste->Width() - Liste->GetLargeurHorsColonnes()));
  };
}

TListeBlocsIp::~TListeBlocsIp() { FListe.SetInterfaceur({}); }

// The order matters: the list is detached and the old column, which refers to the old table,
// removed before FLignes is replaced. The interfaceur is attached again once the rows are
// validated and counted, and the resize handler is called by hand because the new column has not
// been sized yet.
void TListeBlocsIp::MettreAJour() {
  const Integer Nombre = FEdition().NombreBlocsIp;
  FListe.SetInterfaceur({});
  FListe.SupprimerColonnes();
  FListe.SetFixedRows(NombreLignesFixes);
  FLignes = TPossede<TTableLignesTextes>(Creer<TTableLignesTextes>());
  for (Integer Rang = 0; Rang < Nombre; ++Rang)
    FLignes->Ajouter(TLigneTextes{Cardinal(Rang), 0, true});
  FLignes->ValiderModifications();
  new TInfoColonneBlocsIp(&FListe, *FLignes, FEdition, FCouleur, FEditer);
  FListe.SetNombreLignes(FLignes->GetNombreLignesTriees());
  FListe.SetInterfaceur(FLignes->GetInterfaceur());
  if (FListe.OnResize) FListe.OnResize(&FListe);
}

// The list's answer counts from 1: 1 gives block 0, and 0 gives -1.
Integer TListeBlocsIp::GetBlocSelectionne() const { return Integer(FListe.GetListe()->GetLigneSelectionnee(1)) - 1; }
