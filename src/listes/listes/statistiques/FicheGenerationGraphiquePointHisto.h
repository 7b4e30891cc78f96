#pragma once
// The page "Statistique point / histogramme" of a list's statistics window: one column of the list, or the
// selected cells, drawn as a cloud of sorted values (numbers) or as the count of each text; two columns of
// the same length drawn as the sums of the ordinates per abscissa (numbers) or as the counts of each pair of
// texts. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/statistiques/StatistiquesListe.h"

class TZvCustomPanelTitre;
class TZvComboBox;
class TZvLabel;
class TZvGraphique;

inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_Graphique{
    u"Graphique", u"FicheGenerationGraphiquePointHisto_RS_Graphique"};
inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_ColonneOrd{
    u"Colonne des ordonnées", u"FicheGenerationGraphiquePointHisto_RS_ColonneOrd"};
inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_ColonneAbs{
    u"Colonne des abscisses", u"FicheGenerationGraphiquePointHisto_RS_ColonneAbs"};
inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_Invite{
    u"Sélectionner une colonne en ordonnée contenant des valeurs numériques",
    u"FicheGenerationGraphiquePointHisto_RS_Invite"};
inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_SelectionPersonnalisee{
    u"Sélection personnalisée", u"FicheGenerationGraphiquePointHisto_RS_SelectionPersonnalisee"};
inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_Nuage{
    u"Nuage des valeurs de points de \"%s\"", u"FicheGenerationGraphiquePointHisto_RS_Nuage"};
inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_Repartition{
    u"Répartition de \"%s\"", u"FicheGenerationGraphiquePointHisto_RS_Repartition"};
inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_RepartitionValeurs{
    u"Répartition des valeurs de \"%s\" par \"%s\"", u"FicheGenerationGraphiquePointHisto_RS_RepartitionValeurs"};
inline constexpr TChaineRessource FicheGenerationGraphiquePointHisto_RS_RepartitionPar{
    u"Répartition de \"%s\" par \"%s\"", u"FicheGenerationGraphiquePointHisto_RS_RepartitionPar"};

// A date above 0, or a cell of a numeric kind.
bool EstValeurNumerique(const TypeInfosCell& ACellule);
// The settings the pages of the statistics window share: 780 × 485 without border, a margin of 3 at the
// left and the right, keys seen by the page first, hints shown.
void PreparerPageStatistiques(TZvSkinForm& APage);

class TFormGenerationGraphiquePointHisto final : public TComposantImplemente<TZvSkinForm, IFicheStats> {
  NORVIK_CLASSE(TFormGenerationGraphiquePointHisto, TZvSkinForm);

  TFormGenerationGraphiquePointHisto(TComponent* AOwner, const IRef<IDataSourceListe>& ASource);

  // The columns selected whole in the list, else the selected cells.
  void Actualiser() override;
  void Reinitialiser() override;
  void SignalerSelection() override {}
  bool AvecResultats() override;

  // The ordinate text of a value, as a cell of the ordinate's kind shows it.
  String FormaterOrdonnee(double AValeur);
  void GenererGraphique();
  // Over a cloud of dots, the number of dots drawn one over the other, on a disc, on the graph's picture.
  void DessinerComptesSuperposes();

  TZvCustomPanelTitre* PanelTitre;
  TZvLabel* LblCaptionColAbs;
  TZvComboBox* CBColonneOrd;
  TZvComboBox* CBColonneAbs;
  TZvGraphique* ZvGraphique;

protected:
  ~TFormGenerationGraphiquePointHisto() override = default;

private:
  void ReinitialiserGraphique();
  void MettreEnEvidence();
  void ChoisirColonnes();
  void CBColonneOrdChange(TObject* ASender);
  void CBColonneAbsChange(TObject* ASender);
  // The column of a combo box's item; nil for none.
  TAbstractInfoColonneBase* ColonneChoisie(const TZvComboBox& ACombo) const;
  // The cells of a column, loaded once; empty when it has none.
  QList<TypeInfosCell> CellulesColonne(TAbstractInfoColonneBase* AColonne);
  void GenererUneColonne(QList<TypeInfosCell>& ACellules, const String& ATitre);
  void GenererDeuxColonnes(QList<TypeInfosCell>& AOrdonnees, QList<TypeInfosCell>& AAbscisses, const String& ATitreOrd,
                           const String& ATitreAbs);

  IRef<IDataSourceListe> FSource;
  // Nil without the statistics object's results.
  QList<TypeInfosCell>* FCellules = nullptr;
  TypeDrawCell FTypeOrd = TypeDrawCell::dwDefault;
  QList<TAbstractInfoColonneBase*> FColonnes;
  TAbstractInfoColonneBase* FColonneOrd = nullptr;
  TAbstractInfoColonneBase* FColonneAbs = nullptr;
  bool FEnConstruction = false;
};
