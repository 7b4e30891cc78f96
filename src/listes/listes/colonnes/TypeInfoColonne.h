#pragma once
// The column of a list, as far as it needs nothing of the grid: name, titles, widths, persistence marks and
// title look, and the questions the grid asks about the column's cells (what a cell holds, how it is drawn
// or edited, how grouped rows look in it), each answered here by its neutral default. The grid-bound column
// derives from it. Made with new and one of the Create operations, freed with Free by the list that owns it.
// Main thread only.

#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/cellules/TypesListeNorvik.h"
#include "vcl/controles/Controls.h"

#include <QHash>
#include <QList>

class TGraphic;

class TAbstractInfoColonneBase : public TObject {
  NORVIK_CLASSE(TAbstractInfoColonneBase, TObject);

  TAbstractInfoColonneBase() = default;

  // The four constructors of the design, run on a new column (a derived column's own defaults included):
  // each sets the defaults, the name, the title hint, Autorisee and Editable. When exactly one title is given,
  // the other takes its value.
  void CreateNom(const String& ANom, Integer ALargeur, const String& ADefaultHintCelluleTitre);
  void CreateTitre(const String& ANom, const String& ATitreCourt, const String& ATitreLong, Integer ALargeur,
                   const String& ADefaultHintCelluleTitre, bool AToujoursVisible, TGraphic* AImage);
  // The width is computed when the grid adds the column.
  void CreateNbChr(const String& ANom, const String& ATitreCourt, const String& ATitreLong,
                   const String& ADefaultHintCelluleTitre, Integer ANombreDefaultChar, bool AToujoursVisible,
                   TGraphic* AImage);
  void CreateLargeurChaine(const String& ANom, const String& ATitreCourt, const String& ATitreLong,
                           const String& AChaineLargeurInitialeUC, const String& ADefaultHintCelluleTitre,
                           bool AToujoursVisible, TGraphic* AImage);

  bool IsListBreaker() const { return FIsListBreaker; }
  // A breaker draws no title line.
  void SetIsListBreaker(bool AValeur);
  bool Editable() { return LireEditable(); }
  void SetEditable(bool AValeur) { FEditable = AValeur; }
  bool Fixed() const { return FFixed; }
  void SetFixed(bool AValeur) { AffecterFixed(AValeur); }
  const TRect& DisplayRect() const { return FRect; }
  void SetDisplayRect(const TRect& ARect) { FRect = ARect; }
  Integer NombreDefaultChar() const { return FNombreDefaultChar; }
  // A positive count replaces the other default widths and, unless a persisted width was read, the width.
  void SetNombreDefaultChar(Integer AValeur);
  Integer LargeurDefaultAuDPI() { return CalculerLargeurDefaultAuDPI(); }
  Integer LargeurDefautDPI96() const { return FLargeurDefautDPI96; }
  bool LargeurLuePersistance() const { return FLargeurLuePersistance; }
  void SetLargeurLuePersistance(bool AValeur) { FLargeurLuePersistance = AValeur; }
  void ParametrerPelmFontTitre(const TypeInfoChar& AInfoChar, TPicTextPosition APosition);
  TGraphic* Image() const { return FImage; }
  const TypeInfoChar& PelmFontTitre() const { return FPelmFontTitre; }
  const TShapeInfos& ShapeInfosTitre() const { return FShapeInfosTitre; }
  TPicTextPosition TitrePicTxtPosition() const { return FTitrePicTxtPosition; }
  // The lowest and highest level of the gathered statistics cells from ADepuis on; false, both -1, when none.
  bool GetNiveauxStat(Integer ADepuis, Integer& AMin, Integer& AMax) const;

  virtual void InitialiserDefauts();
  virtual TCanvas* GetCanvasColonne() { return nullptr; }
  virtual bool LireEditable() { return FEditable; }
  // A fixed column may be hidden.
  virtual void AffecterFixed(bool AValeur);
  virtual Integer CalculerLargeurDefaultAuDPI() { return 0; }
  virtual bool EstCelluleRepetee(Cardinal, Integer, const TypeInfoCumul&) { return false; }
  virtual bool EstPremiereCelluleDeNiveau(Cardinal, Integer, const TypeInfoCumul&) { return false; }
  virtual void RecupererObjets(const QHash<TClass, TObject*>&) {}
  virtual String HintCelluleTitre() { return FDefaultHintCelluleTitre; }
  // True when AInfosCell describes the cell; false when the column draws it itself (DessinerCellule).
  virtual bool GetInfosCell(Cardinal, TListKivDrawState&, TypeInfosCell&) { return false; }
  virtual bool GetFixedInfosCell(Cardinal, TypeFixedCellKind, Integer, TListKivDrawState&, TypeInfosCell&) {
    return false;
  }
  virtual bool GetFixedBottomTitleInfosCell(Integer, TListKivDrawState&, TypeInfosCell&) { return false; }
  virtual bool GetTitleInfosCellAtypique(Integer, TListKivDrawState&, TypeInfosCell&) { return false; }
  virtual void DessinerCellule(Integer, Integer, TRect&, TListKivDrawState) {}
  virtual void DessinerCumulPersonnalise(Cardinal, const TRect&, const TRect&, TListKivDrawState,
                                         const TypeInfoCumul&) {}
  virtual bool CompleterInfosCumul(Cardinal, TypeInfoCumul&, TypeInfosCell&) { return true; }
  virtual void DessinerCelluleOverlay(Integer, Integer, const TRect&, TCanvas*, bool, bool& ARefresh) {
    ARefresh = false;
  }
  virtual void DessinerCelluleTitre(Integer, Integer, TRect&, TListKivDrawState) {}
  virtual void DessinerCelluleCreation(Integer, Integer, TRect&, TListKivDrawState) {}
  virtual void AppliquerProcedureEdition(Integer, Integer, TypeToucheDeValidation&, bool&) {}
  virtual bool AppliquerProcedureEditionInfosCell(Cardinal, const TypeInfosCell&, TypeToucheDeValidation&, bool&) {
    return false;
  }
  virtual bool EditableAvecProcedureEdition() { return Editable(); }
  virtual TypeActionEdition GetActionEdition(Cardinal, Integer) { return TypeActionEdition::aeDblClick; }
  virtual void DessinerFixedBottomRow(Integer, Integer, const TRect&, TListKivDrawState) {}
  virtual void DoubleClickFixedBottomRow(Integer, Integer) {}
  virtual String HintFixedBottomRow(Integer) { return String(); }
  virtual TCursor GetFixedBottomCursor(Integer, Integer, Integer, Integer) { return crDefault; }
  virtual TCursor GetFixedRightCursor(Integer, Integer, Integer, Integer) { return crDefault; }

  Integer NombreMinChar = 3;
  Integer NombreMaxChar = 100;
  // Its text for display measures the default width.
  TypeInfosCell ChaineTypeCol;
  String Nom;
  Integer Largeur = 0;
  Integer LargeurMM = 0;
  String ChaineLargeurInitialeUC;
  Integer Numero = 0;
  bool Autorisee = true;
  String TitreCourt;
  String TitreLong;
  bool ToujoursVisible = false;
  TypeCellBorders Borders;
  bool TitrePersonnalise = false;
  TCtrlColors ParametresCouleursTitre;
  TFontStyles StylePolice;
  bool DrawTitleLine = true;
  bool Highlighted = false;
  TypeDrawCell FStatTypeCell = TypeDrawCell::dwDefault;
  QList<TypeInfosCell> FStatInfosCell;
  bool Selected = false;
  TypeCadran FCadran = TypeCadran::cCentral;

protected:
  ~TAbstractInfoColonneBase() override = default;

private:
  // What every constructor does before its own fields.
  void Initialiser(const String& ANom, const String& ADefaultHintCelluleTitre);
  void AffecterTitres(const String& ATitreCourt, const String& ATitreLong);

  bool FEditable = true;
  bool FFixed = false;
  TRect FRect;
  TGraphic* FImage = nullptr;
  TypeInfoChar FPelmFontTitre;
  TShapeInfos FShapeInfosTitre;
  TPicTextPosition FTitrePicTxtPosition = TPicTextPosition::ptpRightPicCenterTxt;
  bool FIsListBreaker = false;
  bool FLargeurLuePersistance = false;
  Integer FLargeurDefautDPI96 = 0;
  String FDefaultHintCelluleTitre;
  Integer FNombreDefaultChar = 0;
};

// A list's columns; lookups by name, by position from 1 and by number. The list that owns its columns frees
// them; the ordered views do not.
class TTableInfoColonne final {
public:
  void Ajouter(TAbstractInfoColonneBase* AColonne) { FColonnes.append(AColonne); }
  qsizetype Nombre() const { return FColonnes.size(); }
  TAbstractInfoColonneBase* GetColonneParNom(const String& ANom) const;
  TAbstractInfoColonneBase* GetColonneAuRang(Integer ARang) const;
  TAbstractInfoColonneBase* GetColonneParNumero(Integer ANumero) const;
  const QList<TAbstractInfoColonneBase*>& Colonnes() const { return FColonnes; }

private:
  QList<TAbstractInfoColonneBase*> FColonnes;
};
