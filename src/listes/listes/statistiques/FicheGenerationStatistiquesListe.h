#pragma once
// The page "Statistiques Camembert" of a list's statistics window: the groups of the selected cells as a pie
// with its legend; a click on a slice lists the texts of that group's cells, or those that another column
// holds on the same rows, with their number of occurrences. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/statistiques/StatistiquesListe.h"

#include <boost/describe/class.hpp>

class TZvCustomPanelTitre;
class TZvComboBox;
class TZvLabel;
class TZvPieGraph;
class TZvPieLegend;
class TZvScrollBox;
class TZvSkinListe;
class TZvCustomSkinPanel;
class TZvSplitter;
class TGraphValue;
class TXiValeursListe;

inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_Graphique{
    u"Graphique", u"FicheGenerationStatistiquesListe_RS_Graphique"};
inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_AfficherLibelles{
    u"Afficher les libellés de", u"FicheGenerationStatistiquesListe_RS_AfficherLibelles"};
inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_DonneesSource{
    u"Données source à répartir", u"FicheGenerationStatistiquesListe_RS_DonneesSource"};
inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_DonneesSources{
    u"<Données sources>", u"FicheGenerationStatistiquesListe_RS_DonneesSources"};
inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_SelectionPersonnalisee{
    u"Sélection personnalisée", u"FicheGenerationStatistiquesListe_RS_SelectionPersonnalisee"};
inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_Series{
    u"%d séries", u"FicheGenerationStatistiquesListe_RS_Series"};
inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_ValeursDe{
    u"Valeurs de %s", u"FicheGenerationStatistiquesListe_RS_ValeursDe"};
inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_Libelle{
    u"Libellé", u"FicheGenerationStatistiquesListe_RS_Libelle"};
inline constexpr TChaineRessource FicheGenerationStatistiquesListe_RS_Occurence{
    u"Occurence", u"FicheGenerationStatistiquesListe_RS_Occurence"};

// One row of the value list: a text and how many cells of the clicked group show it.
struct TLigneValeur {
  Cardinal FOrdre = 0;
  bool FVisible = true;
  String FLibelle;
  Integer FOccurences = 0;
};
BOOST_DESCRIBE_STRUCT(TLigneValeur, (), (FOrdre, FVisible, FLibelle, FOccurences))

class TFormGenerationStatistiquesListe final : public TComposantImplemente<TZvSkinForm, IFicheStats> {
  NORVIK_CLASSE(TFormGenerationStatistiquesListe, TZvSkinForm);

  TFormGenerationStatistiquesListe(TComponent* AOwner, const IRef<IDataSourceListe>& ASource);

  // The one column selected whole in the list, else the selected cells.
  void Actualiser() override;
  void Reinitialiser() override;
  void SignalerSelection() override {}
  bool AvecResultats() override;

  // The texts of the clicked group's cells by decreasing count, equal counts in alphabetical order whatever
  // the case.
  void PieGraphValueClick(TGraphValue* AValue);
  // The rows of the value list, in order.
  std::vector<TLigneValeur> LignesValeurs() const;
  // After a resize: the legend gives the value list the room its rows need, up to half the panel.
  void ZvSkinFormPostResize();

  TZvCustomSkinPanel* PanelRight;
  TZvCustomPanelTitre* PanelTitreRight;
  TZvComboBox* CBCaptions;
  TZvLabel* LblValues;
  TZvSkinListe* ValueList;
  TZvSplitter* ZvSplitterRight;
  TZvScrollBox* SBLegend;
  TZvPieLegend* PieLegend;
  TZvCustomSkinPanel* PanelLeft;
  TZvCustomPanelTitre* PanelTitreLeft;
  TZvComboBox* CBColonnes;
  TZvSplitter* ZvSplitterGraph;
  TZvPieGraph* PieGraph;

protected:
  ~TFormGenerationStatistiquesListe() override;

private:
  void ViderAffichage();
  void ViderValeurs();
  void AfficherRepartition();
  void MettreEnEvidence();
  void ChoisirColonneSource();
  void CBColonnesChange(TObject* ASender);
  void CBCaptionsChange(TObject* ASender);
  TAbstractInfoColonneBase* ColonneChoisie(Integer AIndex) const;

  IRef<IDataSourceListe> FSource;
  // The statistics object's results; nil without them.
  QList<TypeInfosCell>* FCellules = nullptr;
  const TCellulesParLibelle* FCellulesParLibelle = nullptr;
  const QList<TGroupedValues>* FValeursGroupees = nullptr;
  QList<TAbstractInfoColonneBase*> FColonnes;
  TAbstractInfoColonneBase* FColonneSource = nullptr;
  TAbstractInfoColonneBase* FColonneLibelles = nullptr;
  QList<TypeInfosCell> FCellulesLibelles;
  TPossede<TXiValeursListe> FTableValeurs;
  bool FEnConstruction = false;
};
