/*
 * Fills in a column without needing the grid, and finds columns in a list's table. Each Create
 * operation resets the common state through Initialiser, then sets the titles and one way of
 * giving the width: a number, a character count or a sample string. The later setters keep fields
 * that depend on each other in step, and the lookups give nullptr when nothing matches.
 */
#include "listes/listes/colonnes/TypeInfoColonne.h"

#include <algorithm>

// Being virtual and called on a finished object, it reaches a derived column's override. It resets
// the look and the character bounds only; the widths, Fixed and ToujoursVisible keep their values.
void TAbstractInfoColonneBase::InitialiserDefauts() {
  NombreMinChar = 3;
  NombreMaxChar = 100;
  Borders = TypeInfosCell().Borders;
  DrawTitleLine = true;
  FTitrePicTxtPosition = TPicTextPosition::ptpRightPicCenterTxt;
  FPelmFontTitre.Reset();
  FShapeInfosTitre.Reset();
  TitrePersonnalise = false;
  StylePolice = {};
  ParametresCouleursTitre = TCtrlColors::CreateMulti(clNone, clNone, clNone, 0);
}

void TAbstractInfoColonneBase::Initialiser(const String& ANom, const String& ADefaultHintCelluleTitre) {
  // The defaults come first, so that the values set below win over whatever an override chose.
  InitialiserDefauts();
  Nom = ANom;
  Autorisee = true;
  FEditable = true;
  FCadran = TypeCadran::cCentral;
  FDefaultHintCelluleTitre = ADefaultHintCelluleTitre;
}

void TAbstractInfoColonneBase::AffecterTitres(const String& ATitreCourt, const String& ATitreLong) {
  // Both tests read the parameters, so an empty short title with the long title "Solde" gives
  // "Solde" twice; two empty titles stay empty.
  TitreCourt = ATitreCourt.isEmpty() ? ATitreLong : ATitreCourt;
  TitreLong = ATitreLong.isEmpty() ? ATitreCourt : ATitreLong;
}

void TAbstractInfoColonneBase::CreateNom(const String& ANom, Integer ALargeur, const String& ADefaultHintCelluleTitre) {
  Initialiser(ANom, ADefaultHintCelluleTitre);
  TitreCourt.clear();
  TitreLong.clear();
  Largeur = ALargeur;
  FLargeurDefautDPI96 = ALargeur;
}

void TAbstractInfoColonneBase::CreateTitre(const String& ANom, const String& ATitreCourt, const String& ATitreLong,
                                           Integer ALargeur, const String& ADefaultHintCelluleTitre,
                                           bool AToujoursVisible, TGraphic* AImage) {
  Initialiser(ANom, ADefaultHintCelluleTitre);
  AffecterTitres(ATitreCourt, ATitreLong);
  Largeur = ALargeur;
  FLargeurDefautDPI96 = ALargeur;
  ToujoursVisible = AToujoursVisible;
  FImage = AImage;
}

void TAbstractInfoColonneBase::CreateNbChr(const String& ANom, const String& ATitreCourt, const String& ATitreLong,
                                           const String& ADefaultHintCelluleTitre, Integer ANombreDefaultChar,
                                           bool AToujoursVisible, TGraphic* AImage) {
  Initialiser(ANom, ADefaultHintCelluleTitre);
  AffecterTitres(ATitreCourt, ATitreLong);
  // The count is stored directly, not through SetNombreDefaultChar, so no width is computed here
  // and Largeur stays 0 on a new column.
  FNombreDefaultChar = ANombreDefaultChar;
  ToujoursVisible = AToujoursVisible;
  FImage = AImage;
}

void TAbstractInfoColonneBase::CreateLargeurChaine(const String& ANom, const String& ATitreCourt,
                                                   const String& ATitreLong, const String& AChaineLargeurInitialeUC,
                                                   const String& ADefaultHintCelluleTitre, bool AToujoursVisible,
                                                   TGraphic* AImage) {
  Initialiser(ANom, ADefaultHintCelluleTitre);
  AffecterTitres(ATitreCourt, ATitreLong);
  Largeur = 0;
  FLargeurDefautDPI96 = 0;
  ChaineLargeurInitialeUC = AChaineLargeurInitialeUC;
  ToujoursVisible = AToujoursVisible;
  FImage = AImage;
}

void TAbstractInfoColonneBase::SetIsListBreaker(bool AValeur) {
  FIsListBreaker = AValeur;
  if (AValeur) DrawTitleLine = false;
}

void TAbstractInfoColonneBase::SetNombreDefaultChar(Integer AValeur) {
  FNombreDefaultChar = AValeur;
  // Zero or a negative count is recorded but leaves the other default widths and Largeur as they
  // are.
  if (AValeur <= 0) return;
  FLargeurDefautDPI96 = 0;
  ChaineLargeurInitialeUC.clear();
  // The other defaults are cleared before this call, so an override that reads them finds only the
  // count.
  if (!FLargeurLuePersistance) Largeur = LargeurDefaultAuDPI();
}

void TAbstractInfoColonneBase::ParametrerPelmFontTitre(const TypeInfoChar& AInfoChar, TPicTextPosition APosition) {
  FPelmFontTitre = AInfoChar;
  FTitrePicTxtPosition = APosition;
}

void TAbstractInfoColonneBase::AffecterFixed(bool AValeur) {
  FFixed = AValeur;
  if (AValeur) ToujoursVisible = false;
}

bool TAbstractInfoColonneBase::GetNiveauxStat(Integer ADepuis, Integer& AMin, Integer& AMax) const {
  AMin = -1;
  AMax = -1;
  // -1 stands for no level seen yet, so levels are expected to be 0 or more. With levels 3, 1, 2,
  // ADepuis 0 or below gives 1 and 3, and ADepuis 1 gives 1 and 2.
  for (qsizetype I = std::max(ADepuis, 0); I < FStatInfosCell.size(); ++I) {
    const Integer Niveau = FStatInfosCell.at(I).Level;
    AMin = AMin < 0 ? Niveau : std::min(AMin, Niveau);
    AMax = AMax < 0 ? Niveau : std::max(AMax, Niveau);
  }
  return AMin >= 0;
}

TAbstractInfoColonneBase* TTableInfoColonne::GetColonneParNom(const String& ANom) const {
  const auto Trouvee = std::find_if(FColonnes.cbegin(), FColonnes.cend(),
                                    [&](const TAbstractInfoColonneBase* AColonne) { return AColonne->Nom == ANom; });
  return Trouvee == FColonnes.cend() ? nullptr : *Trouvee;
}

TAbstractInfoColonneBase* TTableInfoColonne::GetColonneAuRang(Integer ARang) const {
  // Rank 1 is index 0; rank 0 or one beyond the count gives nullptr.
  return ARang >= 1 && ARang <= FColonnes.size() ? FColonnes.at(ARang - 1) : nullptr;
}

// Numero does not depend on the position. It starts at 0, so asking for 0 finds the first column
// not yet numbered; among equal numbers the first added wins.
TAbstractInfoColonneBase* TTableInfoColonne::GetColonneParNumero(Integer ANumero) const {
  const auto Trouvee =
      std::find_if(FColonnes.cbegin(), FColonnes.cend(),
                   [&](const TAbstractInfoColonneBase* AColonne) { return AColonne->Numero == ANumero; });
  return Trouvee == FColonnes.cend() ? nullptr : *Trouvee;
}
