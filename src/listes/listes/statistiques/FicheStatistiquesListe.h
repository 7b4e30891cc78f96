#pragma once
// The statistics window of a list in its spreadsheet mode, with its numeric statistics page: minimum,
// maximum, sum, average and count of the selected cells, per source column of each kind and over all the
// columns of a kind, optionally per grouping level. The list drives the window through IFicheStats; the
// window reaches the list through the statistics object. Main thread only.

#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/statistiques/LignesStatistiques.h"

class TZvCustomPanelTitre;
class TZvCheckBox;
class TZvSkinListe;
class TZvPageControl;
class TTabSheet;

inline constexpr TChaineRessource FicheStatistiquesListe_RS_Graphique{u"Graphique",
                                                                      u"FicheStatistiquesListe_RS_Graphique"};
inline constexpr TChaineRessource FicheStatistiquesListe_RS_DetaillerParNiveau{
    u"Détailler par niveau", u"FicheStatistiquesListe_RS_DetaillerParNiveau"};
inline constexpr TChaineRessource FicheStatistiquesListe_RS_SelectionnerCellules{
    u"Sélectionner des cellules", u"FicheStatistiquesListe_RS_SelectionnerCellules"};
inline constexpr TChaineRessource FicheStatistiquesListe_RS_Plage{u"Plage de sélection de %s à %s",
                                                                  u"FicheStatistiquesListe_RS_Plage"};
inline constexpr TChaineRessource FicheStatistiquesListe_RS_EnCoursDeSelection{
    u"En cours de sélection", u"FicheStatistiquesListe_RS_EnCoursDeSelection"};
inline constexpr TChaineRessource FicheStatistiquesListe_RS_StatistiquesNumeriques{
    u"Statistiques numériques", u"FicheStatistiquesListe_RS_StatistiquesNumeriques"};
inline constexpr TChaineRessource FicheStatistiquesListe_RS_StatistiquesCamembert{
    u"Statistiques Camembert", u"FicheStatistiquesListe_RS_StatistiquesCamembert"};
inline constexpr TChaineRessource FicheStatistiquesListe_RS_StatistiquePointHisto{
    u"Statistique point / histogramme", u"FicheStatistiquesListe_RS_StatistiquePointHisto"};

// The numeric statistics page.
class TFormFonctionsStats final : public TComposantImplemente<TZvSkinForm, IFicheStats> {
  NORVIK_CLASSE(TFormFonctionsStats, TZvSkinForm);

  TFormFonctionsStats(TComponent* AOwner, const IRef<IDataSourceListe>& ASource);

  void Actualiser() override { Calculer(); }
  void Reinitialiser() override {}
  void SignalerSelection() override {}
  bool AvecResultats() override { return FLignes->GetNombreLignesTriees() > 0; }

  // Rebuilds the columns and the blocks from the statistics computed last.
  void Calculer();

  TZvCustomPanelTitre* PanelTitre;
  TZvCheckBox* CBSepLvl;
  TZvSkinListe* ListeFunc;

protected:
  ~TFormFonctionsStats() override;

private:
  void CBSepColClick(TObject* ASender);
  // Shows in the list the cells that hold the minimum or maximum of the selected statistics cells.
  void ListeFuncSurSelection(TObject* ASender);
  void AjouterColonne(TypeDrawCell AType, Integer AIndexOrigine, const String& ATitre);

  IRef<IDataSourceListe> FSource;
  QStringList FNiveaux;
  // Nil without the statistics object's results.
  const TXiStatsData* FDonnees = nullptr;
  TPossede<TXiLignesAffichage> FLignes;
  // The list's column count, which a block header spans.
  Integer FNombreColonnes = 0;
};

// The window: the three pages in their tabs, a title with the selected range.
class TFormSkinListeStats final : public TComposantImplemente<TZvSkinForm, IFicheStats> {
  NORVIK_CLASSE(TFormSkinListeStats, TZvSkinForm);

  TFormSkinListeStats(TComponent* AOwner, const IRef<IDataSourceListe>& ASource);

  void Actualiser() override;
  void Reinitialiser() override;
  void SignalerSelection() override;
  bool AvecResultats() override;

  TZvCustomPanelTitre* PanelTitre;
  TZvPageControl* PageCtrlStats;
  TTabSheet* TSFunc;
  TTabSheet* TSPie;
  TTabSheet* TSHistoBase;

protected:
  ~TFormSkinListeStats() override = default;

  // Placed as the base does, then computed, on the tab that has results.
  void Positionner() override;

private:
  TTabSheet* CreerOnglet(const TChaineRessource& ATitre);
  // The page fills its tab.
  void PlacerPage(TZvSkinForm* APage, TTabSheet* AOnglet);
  // The pages present, in the order of their tabs.
  QList<IFicheStats*> Pages() const;

  IRef<IDataSourceListe> FSource;
  // Nil without the statistics object's results.
  QList<TypeInfosCell>* FCellules = nullptr;
  // Owned as components; nil for a page not offered.
  TFormFonctionsStats* FFicheFonctions = nullptr;
  IFicheStats* FFicheCamembert = nullptr;
  IFicheStats* FFichePointHisto = nullptr;
};

class TInstanciateurStatistiquesListe final : public TImplemente<TObjetInterfacable, IInstanciateurStatistiquesListe> {
  NORVIK_CLASSE(TInstanciateurStatistiquesListe, TObjetInterfacable);

  TInstanciateurStatistiquesListe() : TImplemente(true) {}

  // Owned by AControle's form, else by the main form.
  IRef<IFicheStats> CreerFicheStatistiques(TControl* AControle, const IRef<IDataSourceListe>& ASource) override;

protected:
  ~TInstanciateurStatistiquesListe() override = default;
};
