#pragma once
// The column bound to a grid, base of the lists' columns: it measures its default width in the grid's font at the
// grid's DPI, tells the repeated and first cells of grouped rows apart, and draws its title with its three title
// buttons, or the title of the column group it belongs to. The grid that adds it sets KivStringList and owns it.
// Main thread only.

#include "listes/listes/colonnes/TypeInfoColonne.h"

class TDrawButton;
class TNorvikListe;
class TPopupMenu;

class TAbstractInfoColonne : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TAbstractInfoColonne, TAbstractInfoColonneBase);

public:
  TAbstractInfoColonne() = default;

  TDrawButton* BtnTitleAction() const { return FBtnTitleAction; }
  TDrawButton* BtnTitlePopupMenu() const { return FBtnTitlePopupMenu; }
  TDrawButton* BtnTitleParametre() const { return FBtnTitleParametre; }
  // Created once by the grid; a later call only changes the hint (and the caption of the action button).
  void DeclarerBtnTitreAction(const TypeInfoChar& AInfo, const String& AHint, TNotifyEvent AOnClick,
                              const String& ATexte);
  void DeclarerBtnTitreParametre(const String& AHint, TNotifyEvent AOnClick);
  void DeclarerBtnTitrePopup(TPopupMenu* APopupMenu, const String& AHint, TNotifyEvent AOnClick);

  TCanvas* GetCanvasColonne() override;
  // A fixed column also leaves the grid's visible columns and is no longer allowed.
  void AffecterFixed(bool AValeur) override;
  Integer CalculerLargeurDefaultAuDPI() override;
  bool EstCelluleRepetee(Cardinal ANumero, Integer ACol, const TypeInfoCumul& AInfosCumul) override;
  bool EstPremiereCelluleDeNiveau(Cardinal ANumero, Integer ACol, const TypeInfoCumul& AInfosCumul) override;
  void DessinerCelluleTitre(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;

  TNorvikListe* KivStringList = nullptr;

protected:
  // The title buttons leave the grid with the column.
  ~TAbstractInfoColonne() override;

  // A title in ARect with the buttons given (each may be nil): the settings and popup buttons against the right
  // edge, the action button in the middle, then moved beside the content once it is drawn.
  void DessinerTitreColonne(const TRect& ARect, const String& ATitre, const String& ATitreCourt, TDrawButton* ABtnPopup,
                            TDrawButton* ABtnAction, TDrawButton* ABtnParametres, bool ATexteSeul,
                            const TCtrlColors& ACouleurs, TFontStyles AStyle, bool APersonnalise);
  // The title's background without text, then the buttons given (each may be nil) as DessinerTitreColonne places
  // them; AZone, inside ARect, loses the room they take.
  void DisposerBoutonsTitre(const TRect& ARect, TRect& AZone, TDrawButton* ABtnPopup, TDrawButton* ABtnAction,
                            TDrawButton* ABtnParametres);

private:
  // The repeated-cell and first-cell tests only hold for cells of grouped rows drawn cell by cell, outside the
  // fixed first column.
  bool EstCelluleDeGroupe(Integer ACol, const TypeInfoCumul& AInfosCumul, bool& AColonneFixe) const;

  TDrawButton* FBtnTitlePopupMenu = nullptr;
  TDrawButton* FBtnTitleParametre = nullptr;
  TDrawButton* FBtnTitleAction = nullptr;
};

// The plain grid column.
class TInfoColonne : public TAbstractInfoColonne {
  NORVIK_CLASSE(TInfoColonne, TAbstractInfoColonne);

public:
  TInfoColonne() = default;

protected:
  ~TInfoColonne() override = default;
};
