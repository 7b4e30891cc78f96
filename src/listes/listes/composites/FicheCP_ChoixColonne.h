#pragma once
// The window "Personnalisation des listes": which columns of a list are displayed, in which order, and how
// many of the first displayed ones group the rows. A transfer panel holds the displayed columns on the right
// and the hidden ones on the left; the descriptors' rules decide what may move (always visible, fixed,
// fixed at the right, cumulable). A column's element number in the panel is its place in ListeNoms plus
// one. Hidden columns keep their place in the display order, so a column shown again returns between the
// same neighbours. Main thread only.

#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/colonnes/I_UtilitaireAffichageColonne.h"
#include "listes/listes/composant/I_FicheCPColonne.h"

class TZvButton;
class TZvComboBox;
class TZvCustomGroupBox;
class TZvCustomSkinPanel;
class TZvFlatBoutonImage;
class TZvHTMLViewer;
class TZvLabel;
class TZvSkinTransfert;

inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_TitreGBDefinition{
    u"Définition des cumuls", u"FicheCP_ChoixColonne_RS_TitreGBDefinition"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_NombreCumuls{u"Nombre de rubriques à cumuler :",
                                                                       u"FicheCP_ChoixColonne_RS_NombreCumuls"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_Valider{u"Valider", u"FicheCP_ChoixColonne_RS_Valider"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_Annuler{u"Annuler", u"FicheCP_ChoixColonne_RS_Annuler"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_LargeursParDefaut{
    u"Largeur par défaut des colonnes", u"FicheCP_ChoixColonne_RS_LargeursParDefaut"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_DefinitionCumuls{
    u": seules les colonnes marquées de ce symbole sont cumulables, leur ordre détermine leur niveau de cumul.",
    u"FicheCP_ChoixColonne_RS_DefinitionCumuls"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_ColonnesAffichees{
    u"Colonnes affichées", u"FicheCP_ChoixColonne_RS_ColonnesAffichees"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_ColonnesDisponibles{
    u"Colonnes cachées", u"FicheCP_ChoixColonne_RS_ColonnesDisponibles"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_Toutes{u"Toutes", u"FicheCP_ChoixColonne_RS_Toutes"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_Aucune{u"Aucune", u"FicheCP_ChoixColonne_RS_Aucune"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_ProblemeCumul{
    u"Seules les colonnes marquées de (Σ) peuvent être cumulables", u"FicheCP_ChoixColonne_RS_ProblemeCumul"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_ModificationImpossible{
    u"Modification impossible", u"FicheCP_ChoixColonne_RS_ModificationImpossible"};
inline constexpr TChaineRessource FicheCP_ChoixColonne_RS_Titre{u"Personnalisation des listes",
                                                                u"FicheCP_ChoixColonne_RS_Titre"};

// The combo box of grouping levels never offers more than this.
inline constexpr Integer NombreCumulsLimite = 8;

class TFicheCPChoixColonne : public TComposantImplemente<TZvSkinForm, IFicheCPChoixColonne> {
  NORVIK_CLASSE(TFicheCPChoixColonne, TZvSkinForm);

  explicit TFicheCPChoixColonne(TComponent* AOwner);

  void ConstruireAffichage(std::span<const TypeDescriptifColonne> ADescriptifs, Integer ANbCumulables,
                           const String& ATitre, bool AAvecZeroCumul, Integer ANombreCumuls, Integer ANombreCumulsMax,
                           bool ADeuxColonnes) override;
  void SetOnLargeursParDefaut(TNotifyEvent AEvenement) override;
  void SetDecorateur(const IRef<IDecorateurChoixColonne>& ADecorateur) override;
  void LibererDecorateur() override;
  void Vider() override;
  void SetCumulsLibres(bool AValeur) override { FCumulsLibres = AValeur; }
  void SetAvecSurcolonnes(bool AValeur) override { FAvecSurcolonnes = AValeur; }
  void SetSurcolonnes(const QHash<Integer, TypeDescriptifColonne>& ASurcolonnes, bool AActif) override;
  Integer GetColonnes(QList<TypeColonneChoisie>& AColonnes) override;
  TypeListe<String> GetNomsAffiches() override;
  std::vector<TypeDescriptifColonne> GetDescriptifs() override;
  Integer GetNombreCumuls() override { return FNombreCumuls; }
  Integer GetNombreCumulsMax() override { return FNombreCumulsMax; }
  bool GetOrdreFige() override { return FOrdreFige; }
  String GetNomColonne(TypeListeSelection AZone, Integer ARow) override;
  QStringList GetColonnesCumulees() override { return FColonnesCumulees; }
  const QHash<String, TypeDescriptifColonne>& GetDescripteurs() override { return FDescripteurs; }
  Integer ShowModal() override;
  bool GetCumulsLibres() override { return FCumulsLibres; }

  TZvSkinTransfert* GetTransfert() const;
  bool GetDeuxColonnes() const { return FDeuxColonnes; }
  // The grouping level of a displayed column, from 1; 0 for the others.
  Integer NiveauCumul(const String& ANom) const;
  // "MFichePersoListeSaufOrdre" when the order cannot change, else "MFichePersonnaliserLaListe".
  const String& GetSujetAide() const { return FSujetAide; }

  TZvCustomSkinPanel* PanelPiedDePage;
  TZvButton* BtnAnnuler;
  TZvButton* BtnFermer;
  TZvButton* BtnLargeursParDefaut;
  // Opens the form's help on GetSujetAide.
  TZvFlatBoutonImage* BtnFicheAide;
  TZvCustomGroupBox* GB_DefinitionCumul;
  TZvHTMLViewer* HTMLViewerDefinitionCumuls;
  TZvLabel* LabelNombreCumuls;
  TZvComboBox* CBNombresCumuls;

protected:
  ~TFicheCPChoixColonne() override;

  // Puts the column in the panel, on the displayed side when ADescriptif is Visible, unless the panel holds it
  // already: a new name goes at the end of the display order, a known one comes back at its place. Its Rang
  // becomes its element number.
  void AjouterColonne(TypeDescriptifColonne ADescriptif);
  // Takes a known column out of the panel; it keeps its place in the display order.
  void RetirerColonne(const String& ANom);
  // After columns were added or taken out: the grouping columns, the change event and the panel follow.
  void ApresChangementColonnes();

private:
  void CBNombresCumulsChange();
  void ZvSkinFormClose();
  void ZvSkinFormPostResize();
  void ChargerDescripteurs(std::span<const TypeDescriptifColonne> ADescriptifs);
  void ConstruireTransfert();
  void RecalculerColonnesCumulees();
  // The combo shows NombreCumuls.
  void AfficherNombreCumuls();
  void SignalerChangement();
  bool PeutDeplacer(Integer ADe, Integer AVers);
  bool PeutPasser(Cardinal AElement, TypeRequete ARequete);
  void DeplacerElement(Cardinal AElement, Cardinal AAutre);
  void ApresPassage(std::span<const Cardinal> AElements);
  // Nil outside ListeNoms.
  const TypeDescriptifColonne* Descripteur(Cardinal AElement) const;
  const TypeDescriptifColonne& DescripteurDe(const String& ANom) const;
  String NomElement(Cardinal AElement) const;
  Cardinal Element(const String& ANom) const { return Cardinal(FListeNoms.indexOf(ANom) + 1); }
  bool EstAffichee(const String& ANom) const;
  // The displayed side in the display order, so that a column shown again returns to its place.
  void TrierDestination();
  // What a dragged row of that side shows: the column's title after its glyph or picture, as list HTML then.
  String TitreGlisse(TypeListeSelection AZone, Integer ADataRow);
  // The names of the selected destination rows.
  QStringList NomsSelectionnes() const;

  QStringList FListeNoms;
  QStringList FOrdreColonnes;
  QStringList FColonnesCumulees;
  QHash<String, TypeDescriptifColonne> FDescripteurs;
  Integer FNombreCumuls = 0;
  Integer FNombreCumulsMax = 0;
  bool FOrdreFige = false;
  bool FDeuxColonnes = false;
  bool FAvecZeroCumul = true;
  bool FCumulsLibres = false;
  bool FAvecSurcolonnes = false;
  TNotifyEvent FSurChangement;
  IRef<IDecorateurChoixColonne> FDecorateur;
  // Made on the first construction, owned by the window.
  TZvSkinTransfert* FTransfert = nullptr;
  QHash<Integer, TypeDescriptifColonne> FSurcolonnes;
  String FSujetAide;
};

// The chooser with, above it, one combo box for each utility that has a label: choosing a number above the
// utility's current value adds the columns that the utility brings, a number below takes its columns out of
// the panel. Every utility is told to start when the window is made and to cancel on "Annuler".
class TFicheCPChoixColonneDynamique final : public TFicheCPChoixColonne {
  NORVIK_CLASSE(TFicheCPChoixColonneDynamique, TFicheCPChoixColonne);

  TFicheCPChoixColonneDynamique(TComponent* AOwner,
                                std::span<const IRef<IUtilitaireAffichageColonneDynamique>> AUtilitaires);

  // The combo box of the utility at AIndex; nil when it has no label.
  TZvComboBox* GetComboUtilitaire(qsizetype AIndex) const { return FCombos.value(AIndex); }

  // Above the group box; as high as its rows.
  TZvCustomSkinPanel* PanelUtilitaires;

protected:
  ~TFicheCPChoixColonneDynamique() override = default;

private:
  void ChoisirValeur(qsizetype AIndex, Integer AValeur);

  QList<IRef<IUtilitaireAffichageColonneDynamique>> FUtilitaires;
  QList<Integer> FValeurs;
  QList<TZvComboBox*> FCombos;
};

class TInstanciateurFicheCPColonne final : public TImplemente<TObjetInterfacable, IInstanciateurFicheChoixColonne> {
  NORVIK_CLASSE(TInstanciateurFicheCPColonne, TObjetInterfacable);

  TInstanciateurFicheCPColonne() : TImplemente(true) {}

  IRef<IFicheCPChoixColonne> CreerFiche(TWinControl* AOwner) override;
  IRef<IFicheCPChoixColonne> CreerFicheDynamique(
      TWinControl* AOwner, std::span<const IRef<IUtilitaireAffichageColonneDynamique>> AUtilitaires) override;

protected:
  ~TInstanciateurFicheCPColonne() override = default;
};
