#pragma once
// The types that a selection list, its content and its columns exchange: check and validation states, edit
// modes, cell coordinates, the display options of a cell, a title cell and a cell picture, the buttons drawn
// in a cell, and the two interfaces through which a content and a host see a selection list.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QList>

#include <compare>
#include <utility>

class TListeSelec;
class TNorvikListe;
class TPopupMenu;

struct TypeCoordListeSelec {
  Integer Colonne = 0;
  Integer Rang = 0;

  static TypeCoordListeSelec Create(Integer AColonne, Integer ARang) { return {AColonne, ARang}; }
  friend auto operator<=>(const TypeCoordListeSelec&, const TypeCoordListeSelec&) = default;
};

enum class TypeEtatCoche : Byte { cEtatDecoche, cEtatCoche, cEtatMixte, cEtatPseudoCoche, cEtatPseudoMixte };
BOOST_DESCRIBE_ENUM(TypeEtatCoche, cEtatDecoche, cEtatCoche, cEtatMixte, cEtatPseudoCoche, cEtatPseudoMixte)
using TypeEtatsCoche = TypeSet<TypeEtatCoche>;

enum class TypeEtatValidation : Byte { cValidationDebut, cValidationEnAttente, cValidationAbort, cValidationOk };
enum class TypeModeEditionSelec : Byte { cEditSelecCellule, cEditSelecLigne, cEditSelecNouveau };

// The row number of a title row: -1 is the one next to the data.
using TypeLigneTitre = Integer;

enum class TypeAffichageCellule : Byte { caa_Standard, caa_Shade, caa_Total, caa_Deactivated, caa_Cumul, caa_Couleur };
enum class TypeGenreBoutonCellule : Byte { GB_Action, GB_Parametre, GB_Popup, GB_Autre };

// No text colour: the cell's own.
inline constexpr TColor CouleurTexteAucune = TColor(0x1FFFFFFF);

// One button drawn in a cell.
struct TypeBoutonCellule {
  String Nom;
  String Image5Etats;
  TypeGenreBoutonCellule GenreBouton = TypeGenreBoutonCellule::GB_Autre;
  TypeInfoChar InfoChar;
  TypeCodeChar PelmFont = 0;
  TPopupMenu* PopupMenu = nullptr;  // not owned
  bool Btn3Pts = false;
  String Hint;
  TNotifyEvent OnClick;
  TPicTextPosition Pos = TPicTextPosition::ptpLeftPicCenterTxt;
};

// The look of one data cell, filled by the content.
struct TypeOptionsAffichageCellule {
  Integer FRang = 0;
  TNorvikListe* FListe = nullptr;
  bool FFixedCell = false;
  TypeAffichageCellule FTypeCellule = TypeAffichageCellule::caa_Standard;
  bool FAfficherEnHtml = false;
  bool FConserverFondCelluleHtml = true;
  TColor FCouleur = 0;
  bool FEstSelectionne = false;
  TypeTotalStyle FTotalStyle = TypeTotalStyle::tsDarkTotal;
  QList<TypeBoutonCellule> FBoutonsCellule;
  bool AlternerCouleurs = false;
  bool EstEditable = false;
  bool FusionLigneEntiere = false;
  QList<Integer> ColsContenuAFusionner;
  std::pair<Integer, Integer> RowsViewAFusionner{0, 0};
  TAlignment HAlign = TAlignment::taLeftJustify;
  TVerticalAlignment VAlign = TVerticalAlignment::taAlignTop;
  TFontStyles FontStyles;
  TColor FontColor = 0;
  bool FontColorMemeSurSelection = false;
  TBrushStyle BrushStyle = TBrushStyle::bsSolid;
  Integer Indentation = 0;
  Integer MargeGauche = 0;
  Integer MargeDroite = 0;
  Integer DecalageDroiteTexte = -1;
  bool AppliquerHauteurLigneDefaut = false;
  TypeInfoCumul InfosCumul;
  TypeInfosCell SpecialiserCell;

  static TypeOptionsAffichageCellule Create(TNorvikListe* AListe, Integer ARang, bool AFixedCell);
  void InitStandard();
  void InitCumul(Integer ALvl, bool AEditable);
  void InitTotal(TypeTotalStyle ATotalStyle);
  void AfficherHtml(bool AConserverFondCellule);
  // AEtatAlterne: the grid's alternate state of row FRang + 1.
  TListKivDrawState GetState(TKivDrawState AEtatAlterne) const;
};

// The look of one title cell.
struct TypeOptionsAffichageTitre {
  bool FCelluleFusionnee = false;
  QList<Integer> FColsContenuFusion;
  TypeLigneTitre FBottomRowFusion = 0;
  TypeLigneTitre FTopRowFusion = 0;
  QList<TypeBoutonCellule> FBoutonsCellule;
  bool FAfficherCoche = false;
  TypeCocheSelec FEtatCocheSelec = TypeCocheSelec::csPasDeCoche;
  String FTitreColBtnCle;
  TBrushStyle BrushStyle = TBrushStyle::bsSolid;

  static TypeOptionsAffichageTitre Create() { return {}; }
};

// Where a cell's picture or glyph goes.
struct TypeOptionsAffichageImageCellule {
  TAlignment HAlign = TAlignment::taCenter;
  TVerticalAlignment VAlign = TVerticalAlignment::taVerticalCenter;
  // The text only goes to CSV exports; the picture is what shows.
  bool TextePourExportCSVUniquement = false;
  TColor FontColor = 0;
  String Hint;

  static TypeOptionsAffichageImageCellule Create() { return {}; }
};

// A selection list as its content sees it. Rows are 0-based data rows, arrays ascending.
struct IListeSelec : IInterface {
  static constexpr TGUID IID = TGUID::De("{B3956FC4-6E94-41CB-AEAC-12AEC2F420EA}");

  virtual QList<Integer> GetIndicesLignesCochees() = 0;
  virtual void SetLignesCochees(const QList<Integer>& ALignes) = 0;
  virtual QList<Integer> GetLignesSelectionnees() = 0;
  virtual bool AuMoinsUneLigneCochee() = 0;
  virtual QList<Integer> GetLignesSelectionnables() = 0;
  virtual TypeEnsemble<Integer> GetEnsembleCoches() = 0;
  virtual TypeEnsemble<Integer> GetEnsembleDecoches() = 0;
  virtual QList<TypeCoordListeSelec> GetCellulesSelectionnees() = 0;
  virtual void SelectionnerLignes(const QList<Integer>& ALignes) = 0;
  virtual bool EstValidable() = 0;
  virtual TListeSelec* GetListeSelec() = 0;

protected:
  ~IListeSelec() = default;
};

// The host of a selection list; each method receives the calling list first.
struct IContainerListeSelec : IInterface {
  static constexpr TGUID IID = TGUID::De("{2A5C2E56-5A7A-4A8D-9EF5-3946E80FCB84}");

  virtual void SurChangementSelection(IListeSelec* AListe) = 0;
  virtual void SurFinValidation(IListeSelec* AListe, TypeEtatValidation AEtat) = 0;
  // AGenre: 0 creation, 1 edit, 2 deletion, 3 move. ARang: -1 for a creation, the smallest integer for a
  // deletion or a move.
  virtual void SurEditionEffectuee(IListeSelec* AListe, Integer AGenre, Integer ARang) = 0;
  virtual void SurEdition(IListeSelec* AListe, bool AEnCours) = 0;
  virtual void SurDemandeTaille(IListeSelec* AListe, Integer ALargeur, Integer AHauteur) = 0;

protected:
  ~IContainerListeSelec() = default;
};
