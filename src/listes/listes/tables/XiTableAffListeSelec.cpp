/*
 * Connects a display table with the object that decides how its rows behave, by calls in both
 * directions. SetTableAff gives the table that object, and the overrides then forward to it;
 * DeclarerChampsTableAff gives the object its table and the row fields it reads. While a pointer
 * is null, the methods relying on it do nothing, give a neutral value or fall back to the base
 * table.
 */
#include "listes/listes/tables/XiTableAffListeSelec.h"

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/DescriptionTypes.h"

namespace {

// An empty name skips the lookup and a null AType accepts a field of whatever type; otherwise both
// type descriptors must be the same pointer.
TInfoChamp* ChampLie(const TCustomXi* ATable, const String& ANom, PTypeInfo AType) {
  TInfoChamp* Champ = ANom.isEmpty() ? nullptr : TInfosChamps::GetInfoChamp(ATable->GetInfosChamps(), ANom);
  return Champ && (!AType || Champ->GetTypeInfo() == AType) ? Champ : nullptr;
}

}  // namespace

// The qualified call bypasses the table's override, which asks this very method and would recurse
// without end.
bool TTableAff_::EstEntierementDeploye() { return FXi && FXi->TXiTableAffListe_::ToutEstDeploye(); }

bool TTableAff_::ToutDeployer(bool AValeur) {
  QList<Cardinal> Modifies;
  return FXi && FXi->TXiTableAffListe_::ToutDeployer(AValeur, 0, Modifies);
}

// A key with AHighCle 1 leaves FChampRef null: LireNumeroRef then answers 0 and SetNumeroRef
// writes nothing. A new call replaces the earlier bindings.
void TTableAff_::DeclarerChampsTableAff(const String& ANomDeploye, const QStringList& ANomsCle, Integer AHighCle,
                                        const String& ANomParent, const String& ANomVisible,
                                        TXiTableAffListeSelec_* ATable) {
  FXi = ATable;
  FChampDeploiement = ChampLie(ATable, ANomDeploye, TypeInfo<bool>());
  FChampVisible = ChampLie(ATable, ANomVisible, TypeInfo<bool>());
  FChampParent = ChampLie(ATable, ANomParent, TypeInfo<Cardinal>());
  FChampRef = AHighCle == 0 && !ANomsCle.isEmpty() ? ChampLie(ATable, ANomsCle.first(), nullptr) : nullptr;
}

QList<Cardinal> TTableAff_::GetListeFils(Cardinal ANumeroPere, bool AFilsDirects) {
  return FXi ? FXi->GetListeFils(ANumeroPere, AFilsDirects, false) : QList<Cardinal>();
}

bool TTableAff_::EstDeployeArticle(const void* AArticle) const {
  return FChampDeploiement && FChampDeploiement->GetBoolean(AArticle);
}

Cardinal TTableAff_::LireNumeroParent(const void* AArticle) const {
  return FChampParent ? FChampParent->GetCardinal(AArticle) : 0;
}

Cardinal TTableAff_::LireNumeroRef(const void* AArticle) const {
  return FChampRef ? FChampRef->GetCardinal(AArticle) : 0;
}

void TTableAff_::SetNumeroRef(void* AArticle, Cardinal AValeur) const {
  if (FChampRef) FChampRef->SetCardinal(AArticle, AValeur);
}

// The incoming drawing kind is read first because the Create calls take it; the options are copied
// afterwards so that they have the last word.
void TTableAff_::CompleterInfosCumulDepuisOptions(TXiTableAffListeSelec_* ATable, TypeInfoCumul& AInfosCumul,
                                                  Cardinal ANumero, const void* AArticle,
                                                  const TypeOptionsAffichageCumul& AOptions) {
  const bool AvecFils = !ATable->GetListeFils(ANumero, true, false).isEmpty();
  const TypeDessinCumul Dessin = AInfosCumul.DessinCumul;
  if (AOptions.FNiveauMax == 1)
    AInfosCumul.CreateLigneSeule(AOptions.FEstDeploye && AvecFils, Dessin);
  else
    AInfosCumul.CreateLevel(AOptions.FEstDeploye && AvecFils, AOptions.FNiveau, AOptions.FNiveauMax, Dessin);
  AInfosCumul.DessinCumul = AOptions.FGenreCumul;
  AInfosCumul.AvecCouleurs = AOptions.FAvecCouleurs;
  AInfosCumul.CustomColIndex = AOptions.FCustomColIndex;
  AInfosCumul.CustomIndentNegatif = AOptions.FCustomIndentNegatif;
  AInfosCumul.BoutonsCumul = AOptions.FBoutonsCumul;
  AInfosCumul.OptionsCumul = {};
  // The set was just emptied, so no flag of an earlier fill survives. EstDeployable is not asked
  // for a row without children; otherwise the question returns to the behaviour object through the
  // table.
  if (AvecFils && ATable->EstDeployable(ANumero, AArticle)) AInfosCumul.OptionsCumul = {TypeOptionCumul::ocDeployable};
  if (EstSelectionnable(AArticle) || AOptions.FEstSelectionnable)
    AInfosCumul.OptionsCumul.Include(TypeOptionCumul::ocSelectionnable);
}

// Passing null detaches the object but still leaves the deployment flag set.
void TXiTableAffListeSelec_::SetTableAff(TTableAff_* ATableAff) {
  FTableAff = ATableAff;
  SetDeploiementDesactive(true);
}

bool TXiTableAffListeSelec_::EstLigneVisible(Cardinal ANumero) {
  return FTableAff ? FTableAff->EstLigneVisible(ANumero) : EstLigneVisibleBase(ANumero);
}

bool TXiTableAffListeSelec_::EstAffichable(const void* AArticle) {
  return !FTableAff || FTableAff->EstAffichable(AArticle);
}

Integer TXiTableAffListeSelec_::ComparerDeuxLignes(const void* AArticle1, const void* AArticle2) {
  return FTableAff ? FTableAff->ComparerDeuxLignes(AArticle1, AArticle2) : 0;
}

bool TXiTableAffListeSelec_::EstDeployable(Cardinal ANumero, const void* AArticle) {
  return FTableAff ? FTableAff->EstDeployable(ANumero, AArticle) : EstDeployableBase(ANumero, AArticle);
}

void TXiTableAffListeSelec_::ApresDeploiement(Cardinal ANumero, const void* AArticle, bool ADeploye) {
  if (FTableAff) FTableAff->ApresDeploiement(ANumero, AArticle, ADeploye);
}

// When AvecCumuls answers true, the base table's answer wins even with a behaviour object
// attached.
bool TXiTableAffListeSelec_::GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) {
  if (AvecCumuls() || !FTableAff) return TXiTableAffListe_::GetInfosCumul(ANumero, AInfosCumul);
  return FTableAff->GetInfosCumul(ANumero, AInfosCumul);
}

void TXiTableAffListeSelec_::ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal ANumero, const void* AArticle) {
  if (FTableAff)
    FTableAff->ConstruireInfosCumul(AInfosCumul, ANumero, AArticle);
  else
    AInfosCumul = TypeInfoCumul();
}

// The default TTableAff_::ToutDeployer comes back to the base table with a list of its own, so
// ANumerosModifies stays empty. Without a behaviour object the answer is false.
bool TXiTableAffListeSelec_::ToutDeployer(bool ADeployer, Integer, QList<Cardinal>& ANumerosModifies) {
  ANumerosModifies.clear();
  return FTableAff && FTableAff->ToutDeployer(ADeployer);
}

bool TXiTableAffListeSelec_::ToutEstDeploye() {
  return FTableAff ? FTableAff->EstEntierementDeploye() : TXiTableAffListe_::ToutEstDeploye();
}

// Records that a clear took place, not a row count: a new table never cleared answers false to
// EstVide.
void TXiTableAffListeSelec_::Vider() {
  TXiTableAffListe_::Vider();
  FVide = true;
}
