#pragma once
// The developer window "Contenu de la table xi": the raw articles of the collection behind a list's display
// table, one row each, one column per field with its declared type. It sorts, groups by a column, filters a
// column with simple operators, and finds the selected article in the calling list. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/composant/I_VisualisateurTableAffXi.h"
#include "listes/listes/apercu/ZvXiTableOverview.h"

class TMenuItem;
class TZvButton;
class TZvCustomSkinPanel;
class TZvLabel;
class TZvPopupMenu;
class TZvSkinListe;
class TZvSmartSearch;

inline constexpr TChaineRessource ZvXiOverview_RS_Titre{u"Contenu de la table xi", u"ZvXiOverview_RS_Titre"};
inline constexpr TChaineRessource ZvXiOverview_RS_PasDIndex{
    u"Il n'y a aucun index affichage défini dans la TXiTableAffListe : utiliser SetChamps ou SetIndexAffichage "
    u"depuis la table pour en déclarer un.\n\nLa liste se sert de l'index affichage pour\n- résoudre les "
    u"rangs/numéros\n- translater la sélection sur changement de tri\n- fiabiliser la sélection sur des "
    u"opérations de stats/export/recherche\n- proposer des commandes de clavier plus précises",
    u"ZvXiOverview_RS_PasDIndex"};
inline constexpr TChaineRessource ZvXiOverview_RS_AnnulerFiltrage{u"Annuler filtrage",
                                                                  u"ZvXiOverview_RS_AnnulerFiltrage"};
inline constexpr TChaineRessource ZvXiOverview_RS_RechercherDansListe{u"Rechercher et trouver dans liste appelante",
                                                                      u"ZvXiOverview_RS_RechercherDansListe"};
inline constexpr TChaineRessource ZvXiOverview_RS_IndexNecessaire{
    u"Il faut déclarer un index affichage (SetChamps ou SetIndexAffichage) pour bénéficier de la résolution "
    u"numéro/rang",
    u"ZvXiOverview_RS_IndexNecessaire"};
inline constexpr TChaineRessource ZvXiOverview_RS_ArticleInvisible{u"L'article n'est pas visible dans la liste",
                                                                   u"ZvXiOverview_RS_ArticleInvisible"};

// The rows of the window, with the calling list's link.
class TTableAffDebug final : public TAffichageTableXi {
  NORVIK_CLASSE(TTableAffDebug, TAffichageTableXi);

public:
  TTableAffDebug(TCustomXi* ATable, IInterfaceurListe* AInterfaceur);

  IInterfaceurListe* GetInterfaceurAppelant() const { return FInterfaceur; }
  // The first row showing the source article; 0 when none.
  Cardinal LigneDuNumeroDistant(Cardinal ANumero) const;

protected:
  ~TTableAffDebug() override = default;

private:
  IInterfaceurListe* FInterfaceur;
};

// A column of the window: the field's cell, over the calling list's cumul colour when the source article is a
// group row there.
class TInfoColonneDebug final : public TInfoColXi {
  NORVIK_CLASSE(TInfoColonneDebug, TInfoColXi);

public:
  explicit TInfoColonneDebug(TTableAffDebug* AAffichageXi) : FTableDebug(AAffichageXi) {}

  bool GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) override;

protected:
  ~TInfoColonneDebug() override = default;

private:
  TTableAffDebug* FTableDebug;
};

class TXiOverview final : public TComposantImplemente<TZvSkinForm, IFicheVisuTableAff> {
  NORVIK_CLASSE(TXiOverview, TZvSkinForm);

  // The window over ATable; AInterfaceur is the calling list's link, AListeOrigine its finder.
  TXiOverview(TComponent* AOwner, const TPoint& APosition, TCustomXi* ATable, IInterfaceurListe* AInterfaceur,
              const IRef<IListeOrigineVisuTableAff>& AListeOrigine, bool AAvecListeOrigine);
  // Made and shown: without calling list modally, else not.
  static TXiOverview* CreateVisualisation(TComponent* AOwner, const TPoint& APosition, TCustomXi* ATable,
                                          IInterfaceurListe* AInterfaceur,
                                          const IRef<IListeOrigineVisuTableAff>& AListeOrigine, bool AAvecListeOrigine);

  void SelectionnerArticle(Cardinal ANumero) override;

  // The title menu of a column: its grouping mark and the operators of its kind.
  void PreparerMenuColonne(TInfoColXi* AColonne);
  void MnuGroupByClick();
  // AOperateur: the caption of an operator item; the filter's proposals are the column's texts.
  void MnuOperatorClick(TMenuItem* AOperateur);
  // Hides the rows that fail the operator with the typed value; a value that does not convert changes nothing.
  void EdFilterItemSelected();
  void BtnCancelFilterClick();
  // The source article of the first selected row, selected in the calling list.
  void MenuItemListeOrigineClick();
  TTableAffDebug& GetTableAff() const { return *FTableAff; }
  TInfoColXi* GetColonne(Integer AIndexChamp) const;
  // The context menu's item shows over a data row only; its source article is kept for the item.
  void ListeValeursInitBeforePopup();
  TMenuItem* GetMenuListeOrigine() const { return FMenuListeOrigine; }
  Cardinal GetNumeroOrigine() const { return FNumeroOrigine; }
  TMenuItem* GetMenuOperateur(const String& ACaption) const;

  TZvLabel* LBlPasDIndex;
  TZvSkinListe* ListeValeurs;
  TZvCustomSkinPanel* PanelSearch;
  TZvSmartSearch* EdFilter;
  TZvButton* BtnCancelFilter;
  TZvPopupMenu* PopupMenuCols;
  TMenuItem* MnuGroupBy;

protected:
  ~TXiOverview() override;

  // The window takes the size of its list, within 900 × 700.
  void AvantPlacement() override;

private:
  void Rafraichir();
  void ListeValeursSurTrierColonnes();

  TPossede<TTableAffDebug> FTableAff;
  TInfoColXi* FColonneMenu = nullptr;
  TMenuItem* FOperateur = nullptr;
  TZvPopupMenu* FMenuListe = nullptr;
  TMenuItem* FMenuListeOrigine = nullptr;
  Cardinal FNumeroOrigine = 0;
  IRef<IListeOrigineVisuTableAff> FListeOrigine;
  bool FAvecListeOrigine;
  // Where the last window closed; (-65535, -65535) before.
  static TPoint FPositionMemorisee;
};
