#pragma once
// The value types that every list exchanges: the coordinate of a cell, a column group, the geometry of a
// drawn list, the cell record TypeInfosCell through which a column tells the grid what one cell holds and how
// it looks, the grouping record TypeInfoCumul of a row, the enumerations and event types of the lists and
// the exception of invalid list operations.
//
// The records are values: copying one copies its strings, arrays and interface references, never the objects
// it merely points to (HTML document, drawn control, data object). Main thread only.

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"
#include "noyau/conteneurs/GenericsEnsemble.h"
#include "noyau/dates/FormatDate.h"
#include "noyau/types/TypeNote.h"
#include "objets/durees/FormatDureeEnChaine.h"
#include "vcl/composants/Component.h"
#include "vcl/graphiques/Graphics.h"

#include <boost/describe/enum.hpp>

#include <array>
#include <functional>
#include <vector>

class TDrawButton;
class TDrawControl;
class THtmlDocument;
struct IParametresNotes;

struct TListCoord {
  Integer X = 0;
  Integer Y = 0;

  static TListCoord Create(Integer AX, Integer AY) { return {AX, AY}; }
  friend bool operator==(const TListCoord&, const TListCoord&) = default;
};

struct TGroupeColonne {
  Integer ID = 0;
  Integer Index = 0;
  String Titre;
  TRect Rect;
  TDrawButton* BtnParametres = nullptr;
  TDrawButton* BtnAction = nullptr;
  TDrawButton* BtnPopup = nullptr;
  TypeEnsemble<String> NomsColonnes;
  Integer Row = 0;
  bool PeintureOk = false;
  TObject* Data = nullptr;
  Integer Tag = 0;
  Cardinal Numero = 0;
};

enum class TypePartieColonne : Byte { pcLeft, pcLeftCenter, pcRight };
enum class TypePartieLigne : Byte { plTopFixed, plTopFixedCenter, plBottomFixed };
enum class TypeVisible : Byte { vComplete, vPartielle };
enum class TypeCadranMatrix : Byte { cmLeftFixed, cmTopFixed, cmRightFixed, cmBottomFixed, cmHorzNormal, cmVertNormal };
enum class TypeLimite : Byte { lDebut, lFin };

struct TListKivDrawInfo {
  Integer EffectiveHorzLineWidth = 0;
  Integer EffectiveVertLineWidth = 0;
  Integer FixedBoundaryX = 0;
  Integer FixedBoundaryY = 0;
  Integer FullVisBoundaryX = 0;
  Integer FullVisBoundaryY = 0;
  Integer ListBoundaryX = 0;
  Integer ListBoundaryY = 0;
  Integer CoinFixeDroitX = 0;
  Integer CoinFixeDroitY = 0;
  Integer ListHeight = 0;
  Integer ListWidth = 0;
  // Per zone, the last column (row) shown completely or in part; -1 when the zone shows none.
  std::array<std::array<Integer, 2>, 3> FTabIndexCol{};
  std::array<std::array<Integer, 2>, 3> FTabIndexRow{};
  Integer FSumFixedRight = 0;
  Integer FSumFixedBottom = 0;

  Integer GetIndexCol(TypePartieColonne APartieColonne, TypeVisible AVisibleColonne) const {
    return FTabIndexCol[std::size_t(APartieColonne)][std::size_t(AVisibleColonne)];
  }
  Integer GetIndexRow(TypePartieLigne APartieRow, TypeVisible AVisible) const {
    return FTabIndexRow[std::size_t(APartieRow)][std::size_t(AVisible)];
  }
  void ReinitialiserColonnes();
  void ReinitialiserRows();
};

struct TypeDelimiteurCadranMatrix {
  std::array<std::array<Integer, 2>, 6> FTabLimitesCadransMatrix{};

  void Reinitialiser();
  void SetLimites(TypeCadranMatrix ACadran, Integer ADebut, Integer AFin) {
    FTabLimitesCadransMatrix[std::size_t(ACadran)] = {ADebut, AFin};
  }
  Integer GetLimite(TypeCadranMatrix ACadran, TypeLimite ALimite) const {
    return FTabLimitesCadransMatrix[std::size_t(ACadran)][std::size_t(ALimite)];
  }
};

enum class TypeDrawCell : Byte {
  dwDefault,
  dwTexte,
  dwNombre,
  dwCurrency,
  dwDate,
  dwPeriode,
  dwTime,
  dwImage,
  dwShapeTxt,
  dwPelmFont,
  dwHtml,
  dwDuree,
  dwCoche,
  dwValTexte,
  dwCustom,
  dwTel,
  dwMail,
  dwLink,
  dwDrawCtrl,
  dwNote,
  dwNoteBareme,
  dwCoeff,
  dwBareme,
  dwBonus,
  dwSplittedCell
};
BOOST_DESCRIBE_ENUM(TypeDrawCell, dwDefault, dwTexte, dwNombre, dwCurrency, dwDate, dwPeriode, dwTime, dwImage,
                    dwShapeTxt, dwPelmFont, dwHtml, dwDuree, dwCoche, dwValTexte, dwCustom, dwTel, dwMail, dwLink,
                    dwDrawCtrl, dwNote, dwNoteBareme, dwCoeff, dwBareme, dwBonus, dwSplittedCell)
// iceDefault: display and clipboard; iceParseur: the type-ahead search, lower case without diacritics.
enum class TypeInfoCellExport : Byte { iceDefault, iceStat, iceParseur, iceCsv };
enum class TElementInfoKind : Byte { pkEmpty, pkPelm, pkShapeEF, pkShapeTxt, pkPng, pkDrawCtrl };
enum class TypeLookCell : Byte { lcStd, lcTotal };
enum class TypeTotalStyle : Byte { tsDarkTotal, tsLightTotal, tsAverage };
enum class TypeAffichageZero : Byte { azVide, azDefaut, azTiret };
enum class TypeBrushHatch : Byte { cbhNot, cbhBDiagonal, cbhDiagCross };
enum class TypeSens : Byte { sVertical, sHorizontal };
enum class TypeCellBorder : Byte { cbLeft, cbTop, cbRight, cbBottom };
BOOST_DESCRIBE_ENUM(TypeCellBorder, cbLeft, cbTop, cbRight, cbBottom)
using TypeCellBorders = TypeSet<TypeCellBorder>;
// The borders of a new cell.
inline constexpr TypeCellBorders BorduresCelluleNeuve{TypeCellBorder::cbLeft, TypeCellBorder::cbTop,
                                                      TypeCellBorder::cbRight, TypeCellBorder::cbBottom};
enum class TypeCocheSelec : Byte {
  csPasDeCoche,
  csCocheVerteAvecCadre,
  csCocheGriseAvecCadre,
  csCocheVideAvecCadre,
  csCocheVerteInactiveAvecCadre,
  csCocheGriseInactiveAvecCadre,
  csCocheVideInactiveAvecCadre
};
enum class TListOption : Byte {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goCellSelect,
  goThumbTracking
};
BOOST_DESCRIBE_ENUM(TListOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goRowSizing,
                    goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goCellSelect, goThumbTracking)
using TListOptions = TypeSet<TListOption>;
enum class TKivOption : Byte {
  AvecMultiSelec,
  AvecDragMulti,
  AvecCreation,
  AvecSuppression,
  AvecModification,
  SansSelection,
  AvecDragDrop,
  AvecSelectionFixedCol
};
BOOST_DESCRIBE_ENUM(TKivOption, AvecMultiSelec, AvecDragMulti, AvecCreation, AvecSuppression, AvecModification,
                    SansSelection, AvecDragDrop, AvecSelectionFixedCol)
using TKivOptions = TypeSet<TKivOption>;
enum class TKivDrawState : Byte { gdSelected, gdFixed, gdAlternate1, gdAlternate2, gdNotEditable, gdDeactivate };
BOOST_DESCRIBE_ENUM(TKivDrawState, gdSelected, gdFixed, gdAlternate1, gdAlternate2, gdNotEditable, gdDeactivate)
using TListKivDrawState = TypeSet<TKivDrawState>;
enum class TypeActionEdition : Byte { aeDblClick, aeClick, aeAucune };
enum class TypeCellSelectKind : Byte { ctkRow, ctkCol, ctkCell, ctkNoSelection };
enum class TypeSelectRectDrawing : Byte { srdCellOverlay, srdLeftColOverlay, srdLeftColFixedDraw };
enum class TypeDrawCtrlKind : Byte {
  dckInnerCells,
  dckInnerCellsOverlay,
  dckFixedBottomCells,
  dckFixedRightCells,
  dckFixedCellsOverlay
};
BOOST_DESCRIBE_ENUM(TypeDrawCtrlKind, dckInnerCells, dckInnerCellsOverlay, dckFixedBottomCells, dckFixedRightCells,
                    dckFixedCellsOverlay)
enum class TDropTargetInfo : Byte { dtiExchangePos, dtiReceiveDrop, dtiOuterDrop };
enum class TPicTextPosition : Byte {
  ptpLeftPicCenterTxt,
  ptpRightPicCenterTxt,
  ptpCenterPicLeftTxt,
  ptpCenterPicRightTxt
};
enum class TypeFixedCellKind : Byte { fckFixedRow, fckFixedBottomRow, fckFixedRightCol, fckFooter };
enum class TypeCadran : Byte { cCentral, cRight, cBottom, cFooter };
enum class TypeDessinCumul : Byte { dcLigne, dcLigneCustom, dcTitre, dcCellule, dcCustom };
BOOST_DESCRIBE_ENUM(TypeDessinCumul, dcLigne, dcLigneCustom, dcTitre, dcCellule, dcCustom)
enum class TypeOptionCumul : Byte { ocSelectionnable, ocEditable, ocDeployable, ocDraggable, ocSupprimableParDrag };
BOOST_DESCRIBE_ENUM(TypeOptionCumul, ocSelectionnable, ocEditable, ocDeployable, ocDraggable, ocSupprimableParDrag)
using TypeOptionsCumul = TypeSet<TypeOptionCumul>;
enum class TypeCelluleCumul : Byte { ccNonDefinie, ccPremiereCelluleDeNiveau, ccRepetition };
enum class TypeGestionFlecheSansFils : Byte { gfssInvisible, gfssGrisee, gfssACalculer };
enum class TypeBoutonCumul : Byte { bcPlus };

// Run with the row's article number and the cell's text when a link cell is activated.
using TLinkProc = std::function<void(Cardinal ANumero, const String& ATexte)>;

// One picture element of a cell.
struct TElementInfo {
  TypeInfoChar FInfoChar;
  TShapeInfos FInfoShape;
  String FText;  // resource name of a PNG picture
  String FHintPng;
  TElementInfoKind FKind = TElementInfoKind::pkEmpty;
  TVerticalAlignment FVAlign = TVerticalAlignment::taAlignTop;
  TDrawControl* FDrawCtrl = nullptr;  // not owned

  static TElementInfo CreatePng(const String& AResName, const String& AHintPng, TVerticalAlignment AVAlign);
  static TElementInfo CreatePelmFont(const TypeInfoChar& AInfoChar, TVerticalAlignment AVAlign);
  static TElementInfo CreateShapeText(const TShapeInfos& AInfoShape, TVerticalAlignment AVAlign);
  static TElementInfo CreateDrawControl(TDrawControl* ADrawCtrl, TVerticalAlignment AVAlign);
  // Only for a glyph element (pkPelm, pkShapeEF).
  void SetInfoChar(const TypeInfoChar& AInfoChar);
};

struct TypeInfoSplit {
  String FChaineRef;  // the width of this text sets the share
  Integer FRatioPerCent = 0;
};

struct TypeInfosCell {
  TypeDrawCell FDrawCell = TypeDrawCell::dwDefault;
  THtmlDocument* FHtmlDoc = nullptr;  // not owned
  TypeTotalStyle FTotalStyle = TypeTotalStyle::tsDarkTotal;
  TypeLookCell FLookCell = TypeLookCell::lcStd;
  // The first text computed for any use but the parser answers every later use: a record serves one use
  // during its life, and the grid fills a fresh one for each request.
  String FToString;
  String FStringForParseur;
  String FTexte;
  String FSuffix;
  String FPrefix;
  String FHint;
  String FNomRes;
  const TGraphic* FImage = nullptr;  // not owned; painted in place of the picture named FNomRes
  double FValue = 0;
  double FStopValue = 0;
  double FCurrency = 0;
  TypeAffichageZero FAffZero = TypeAffichageZero::azVide;
  TypeDateTimeFormat FDateFormat;
  Integer FDigit = 0;
  TAlignment FTxtHAlign = TAlignment::taLeftJustify;
  TVerticalAlignment FVAlign = TVerticalAlignment::taVerticalCenter;
  bool FThousandSep = false;
  TypeSens FSens = TypeSens::sVertical;
  TypeNote FNote;
  bool FAvecZero = false;
  Integer FNbDecimalesASaisir = 0;
  TypeNote FBaremeGeneral;
  bool FAvecFelicitations = false;
  bool FAuFormatIDNB = false;
  bool FAfficherDecimale = false;
  bool FAuFormatSIDI = false;
  TypeNote FBareme;
  TypeCoefficient FCoefficient = 0;
  IRef<IOutilDureeCP> FIOutilDuree;
  bool FAvecFormatDuree = false;
  TypeFormatDureeEnChaine FFormatDuree = TypeFormatDureeEnChaine::fdcHeuresMinutes;
  std::vector<TElementInfo> FLeftElementInfos;
  std::vector<TElementInfo> FRightElementInfos;
  std::vector<TElementInfo> FCenterElementInfos;
  bool FCocheFille = false;
  TypeCocheSelec FTypeCoche = TypeCocheSelec::csPasDeCoche;
  TRect FCellRect;
  TPoint FCellPos;
  TFontStyles FFontStyle;
  TColor FFontColor = 0;
  TColor FCustomBkgColor = 0;
  TLinkProc FLinkProc;
  TAlignment FSinglePicHAlign = TAlignment::taLeftJustify;
  TElementInfo FSingleElementInfo;
  std::vector<TypeInfosCell> FSplittedCells;
  std::vector<TypeInfoSplit> FInfosSplit;
  bool FXXX = false;  // the text is "xxx" whatever the kind
  bool Alterne = false;
  bool NonEditable = false;
  TypeFontName FontName = TypeFontName::fontDefault;
  Integer Level = 0;
  TypeCellBorders Borders = BorduresCelluleNeuve;
  Integer ColSpan = 0;
  String CustomExportCSV;
  TypeBrushHatch BrushHatch = TypeBrushHatch::cbhNot;
  TColor HatchColor = 0;
  Integer CustomIdEditionSplitted = -1;
  // Pixels between the cell's left edge and its content, the background filling the whole cell: a row's
  // indentation under its group.
  Integer MargeGauche = 0;

  // Each constructor first returns the record to its initial values, Borders kept.
  void CreateStd(const String& ATexte, TAlignment ATxtAlign, const String& AHint);
  void CreateNombre(double AValue, Integer APrecision, TypeAffichageZero AZero, bool AAvecSeparateurMilliers);
  void CreateMonetaire(double AValue, Integer APrecision, const String& ASuffix, bool AAvecSeparateurMilliers);
  void CreateDate(TDateTime ADate, TypeDateTimeFormat AFormat, TDateTime ADateFin);
  void CreateTime(TDateTime ATime);
  void CreateDuree(TypeDuree ADuree, const IRef<IOutilDureeCP>& AIOutilDuree, TypeAffichageZero AZero);
  void CreateDureeAvecFormat(TypeDuree ADuree, const IRef<IOutilDureeCP>& AIOutilDuree, TypeFormatDureeEnChaine AFormat,
                             TypeAffichageZero AZero);
  void CreateImage(const String& ANomRessource, TAlignment APicHAlign, const String& AHint,
                   TVerticalAlignment APicVAlign);
  // A picture handed over as it is, which must outlive the record's use.
  void CreateImageDonnee(const TGraphic* AImage, TAlignment APicHAlign, const String& AHint,
                         TVerticalAlignment APicVAlign);
  void CreatePelmFontInfos(const TypeInfoChar& AInfoChar, TAlignment APicHAlign, TVerticalAlignment APicVAlign);
  void CreateShapeText(const TShapeInfos& AInfoShape, TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                       const String& ATexte, TAlignment ATxtHAlign);
  void CreateHtmlStd(const String& AHTML);
  void CreateHtmlCache(THtmlDocument* ADoc);
  void CreateCoche(TypeCocheSelec ACoche, bool AFille);
  void CreateValTexte(double AValue, const String& ASuffix, const String& AOrigin, Integer APrecision,
                      TypeAffichageZero AZero);
  void CreateNote(const IParametresNotes* AParametresNotes, TypeNote ANote, bool AAvecZero, bool AAuFormatIDNB,
                  bool AAfficherDecimale, bool AAuFormatSIDI);
  void CreateNoteBareme(const IParametresNotes* AParametresNotes, TypeNote ANote, TypeNote ABareme);
  void CreateCoefficient(const IParametresNotes* AParametresNotes, TypeCoefficient ACoefficient, bool AAvecZero);
  void CreateBareme(const IParametresNotes* AParametresNotes, TypeNote ABareme, bool AAfficherDecimale);
  void CreateBonus(const IParametresNotes* AParametresNotes, TypeNote ABonus);
  void CreateSplit(const std::vector<TypeInfosCell>& ASplitCells, const std::vector<TypeInfoSplit>& AInfosSplit,
                   TypeSens ASens);
  // AMasque is kept nowhere: the number is shown as given.
  void CreateTel(const String& AInd, const String& ATelNum, const String& AMasque);
  void CreateMail(const String& AMail);
  void CreateLink(const String& ALink, TLinkProc ALinkProc);
  void CreateDrawControl(TDrawControl* ADC, TAlignment AHAlign, TVerticalAlignment AVAlign);
  // The best-fitting kind for a typed text: number, fraction, date, time, number with a unit or hours and
  // minutes, else text; the empty text gives a new record. Any text is taken without raising, and the
  // process-wide number settings are left as they are.
  void CreateDepuisTexte(const String& ATexte);

  bool Initialized() const { return FDrawCell != TypeDrawCell::dwDefault; }
  void ReinitialiserCellule();
  void DefaultInfoCell(const TRect& ARect, const TPoint& APos);
  void DefaultsProps(const TRect& ARect, const TPoint& APos) {
    FCellRect = ARect;
    FCellPos = APos;
  }
  // Back to an undescribed cell with its texts kept, so that a record reused from paint to paint starts
  // clean; the text caches go too, since what they were computed from may change.
  void Invalider();
  void AddElementsToCell(const std::vector<TElementInfo>& AElementInfos, TAlignment AHAlign);
  void SetSingleElementInfo(const TElementInfo& AElement);
  // dwTel, dwMail and dwLink keep their own style.
  void AppliquerStylePolice(TFontStyles AStyle);
  void AppliquerCouleurPolice(TColor AColor) { FFontColor = AColor; }
  void AppliquerCouleurFond(TColor AColor) { FCustomBkgColor = AColor; }
  void AppliquerLookTotal(TypeTotalStyle AStyle);
  void ConvertToStat();

  // The text for a use, kept once computed (see FToString).
  String ToString(TypeInfoCellExport AType);
  // ToString(iceParseur) read in place: a column's texts go to the search without a copy of each.
  const String& TexteParseur();
  void PreparerTexteParseur() { TexteParseur(); }
  String ToHint();
  double GetStatDouble() const;
  bool EstCoche() const;

private:
  String CalculerTexte(TypeInfoCellExport AType);
};

struct TypeInfoCumul {
  bool FEstDeploye = false;
  Integer FLevel = 0;  // 1 for the first level, 0 without grouping
  Integer FLevelMax = 0;
  TypeCelluleCumul FCelluleCumul = TypeCelluleCumul::ccNonDefinie;
  String Texte;
  TypeDessinCumul DessinCumul = TypeDessinCumul::dcLigne;
  TypeOptionsCumul OptionsCumul;
  Integer CustomColIndex = 0;  // -1: the default column
  Integer CustomIndentNegatif = 0;
  Integer CustomLastLevelOrRepetitionIndent = 0;
  TypeGestionFlecheSansFils GestionFlecheSansFils = TypeGestionFlecheSansFils::gfssInvisible;
  bool Initialized = false;
  std::vector<TypeBoutonCumul> BoutonsCumul;
  bool AvecCouleurs = false;
  Cardinal NumeroArticle = 0;

  // Level 0 with levels below becomes level 1 of at least 2.
  void CreateLevel(bool AEstDeploye, Integer ALevel, Integer ALevelMax, TypeDessinCumul ADessinCumul);
  void CreateLigneSeule(bool AEstDeploye, TypeDessinCumul ADessinCumul) {
    CreateLevel(AEstDeploye, 1, 2, ADessinCumul);
  }
  void DeclarerTypeCellule(TypeCelluleCumul ATypeCelluleCumul) { FCelluleCumul = ATypeCelluleCumul; }
  bool EstDeployable() const;
};

// The caption of a grouping-level button: the level glyph, then the level.
String LibelleBoutonNiveau(Integer ALevel);

// Events of the grid.
using TMovedEvent = std::function<void(TObject* Sender, Integer FromIndex, Integer ToIndex)>;
using TCountEvent = std::function<void(TObject* Sender)>;
using TTopLeftEvent = std::function<void(TObject* Sender, const TListCoord& OldTopLeft, const TListCoord& NewTopLeft)>;
using TKivDrawCellEvent =
    std::function<void(TObject* Sender, Integer Col, Integer Row, TRect& Rect, TListKivDrawState State)>;
using TSizeEvent = std::function<void(TObject* Sender, Integer Numero)>;
using TKeyDownEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TOnCalcColWidth = std::function<void(TObject* Sender, Integer ACol, Integer& AColWidth, bool& AAccept)>;
using TRequeteEvent = std::function<bool(TObject* Sender, const TListCoord& Cellule)>;
using TCreationEvent = std::function<bool(TObject* Sender)>;
using TParseurEvent = std::function<Integer(TObject* Sender, const String& Chaine)>;
using TChaineEvent = std::function<String(TObject* Sender, Integer ACol, Integer ARow)>;
using TDeploiementEvent = std::function<void(TObject* Sender, bool ADeployer)>;
using TProcBoutonClick =
    std::function<void(TObject* ASender, Cardinal ANumero, TypeBoutonCumul ABouton, const TRect& ABoundsRect)>;
using TFuncBoutonHint = std::function<String(Cardinal ANumero, TypeBoutonCumul ABouton)>;
using TAutoriserSizeEvent = std::function<void(TObject* Sender, Integer ACol, bool& AAccept)>;
using TAutoriserMoveEvent = std::function<bool(TObject* Sender, Integer ACol, Integer APosColDest)>;
using TSurAccederHintEvent = std::function<String(TObject* Sender, Integer AColonne, Integer ALigne,
                                                  const String& ANomCol, Integer& ALargeurSup)>;
using TSurForcerHintEvent = std::function<bool(TObject* Sender, Integer ANumLigne, const String& ANomCol)>;

NORVIK_DECLARER_EXCEPTION(EInvalidListOperation, Exception);
