#pragma once
// The structure spy: the tree of every control of the window under the cursor, the control that was under
// it selected, the property report with its anomalies and the property editors, the information panel with
// the debug texts, images and efficiency of the selected control, its debug commands and the opening of its
// sources, and the overlay laid over it. Modal; Escape closes it. Main thread only.

#include "dialogues/diagnostics/ArbreControlesEspion.h"
#include "dialogues/diagnostics/EspionInfosDebug.h"
#include "dialogues/diagnostics/I_FicheEspionStructureF11.h"
#include "fenetres/fenetres/ZvSkinForm.h"

#include <array>
#include <memory>

class TZvButton;
class TZvCheckBox;
class TZvComboBox;
class TZvCustomFlowPanel;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvHTMLViewer;
class TZvColorDialog;
class TZvLabel;
class TZvNumericEdit;
class TPanel;
class TZvPopupMenu;
class TZvSkinListeBoutonImage;
class TZvTreeviewListe;
struct TSearchPathUses;

inline constexpr TChaineRessource FicheEspionStructureF11_RS_Titre{u"Emplacement contrôle sous le curseur",
                                                                   u"FicheEspionStructureF11_RS_Titre"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_HintFocus{
    u"Aller au contrôle qui était focused au moment de l'apparition de cette fiche",
    u"FicheEspionStructureF11_RS_HintFocus"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_HintSousCurseur{
    u"Cette fiche déploie et sélectionne automatiquement le contrôle placé sous le curseur lors de son "
    u"apparition.\r\nCliquer ici pour resélectionner ce contrôle.",
    u"FicheEspionStructureF11_RS_HintSousCurseur"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_HintAnomalies{
    u"Sélectionner tous les noeuds représentant des contrôles avec de potentielles anomalies détectées",
    u"FicheEspionStructureF11_RS_HintAnomalies"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_HintPlusProfond{
    u"Afficher le noeud le plus profond dans l'arbre [%d]", u"FicheEspionStructureF11_RS_HintPlusProfond"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_HintInvisibles{
    u"Afficher/Masquer les invisibles", u"FicheEspionStructureF11_RS_HintInvisibles"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_AucunConseil{u"Aucun conseil disponible dans cet arbre",
                                                                          u"FicheEspionStructureF11_RS_AucunConseil"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_Suggestions{u"Suggestions",
                                                                         u"FicheEspionStructureF11_RS_Suggestions"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_ModifierParent{
    u"Modifier le parent du contrôle ", u"FicheEspionStructureF11_RS_ModifierParent"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_PasDeCaption{u"<pas de caption défini>",
                                                                          u"FicheEspionStructureF11_RS_PasDeCaption"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_PasDeHint{u"<pas de hint défini>",
                                                                       u"FicheEspionStructureF11_RS_PasDeHint"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_DependancesEntete{
    u"Inclus par l'en-tête", u"FicheEspionStructureF11_RS_DependancesEntete"};
inline constexpr TChaineRessource FicheEspionStructureF11_RS_DependancesSource{
    u"Inclus par le source", u"FicheEspionStructureF11_RS_DependancesSource"};

inline constexpr TChaineRessource FicheEspionStructureF11_RS_EcritureImpossible{
    u"Impossible d'écrire le fichier « %s » : %s", u"FicheEspionStructureF11_RS_EcritureImpossible"};

// Posted to the spy: build the tree once the window is on screen.
inline constexpr Cardinal WM_ESPION_CONSTRUIRE = 0x2400;

class TFicheEspionStructureF11 final : public TComposantImplemente<TZvSkinForm, IFicheEspionStructureF11> {
  NORVIK_CLASSE(TFicheEspionStructureF11, TZvSkinForm);

  // AControle: the control to select; AFocus: the one that had the focus (may be nullptr).
  TFicheEspionStructureF11(TComponent* AOwner, const TF11Params& AParametres, TControl* AControle, TControl* AFocus);

  TF11Params GetParametres() const override { return FParametres; }
  TModalResult AfficherModal() override { return ShowModal(); }

  // Empties and fills the tree from the top of the selected control's window; the counters line after it.
  void ConstruireArbre();
  // What the posted message does: build, select the control under the cursor (or the one to find again).
  void Construire();
  const TArbreControlesEspion& ArbreControles() const { return *FArbreControles; }
  Cardinal NoeudSousCurseur() const { return FNoeudSousCurseur; }
  Cardinal NoeudFocus() const { return FNoeudFocus; }
  // nullptr when nothing is selected or its control is gone.
  TControl* GetControleSelectionne() const;
  QList<TControl*> GetControlesSelectionnes() const;

  void SelectionnerAnomalies();
  void AfficherNoeudLePlusProfond();
  void BasculerInvisibles();
  // The first selected node's branch as text; a file that cannot be written raises the French error.
  void ExporterFils(const String& AChemin);
  void BringToFront();
  void SendToBack();
  void RemoveSizeConstraints();
  // The main form's node starts no drag; only a windowed control takes a drop, and becomes the parent.
  bool PeutGlisser(Cardinal AOrigine) const;
  bool PeutDeposer(Cardinal ADestination) const;
  void Deposer(Cardinal AOrigine, Cardinal ADestination);

  void RafraichirProprietes();
  void RefreshInfosDebug();
  // The state of the eight boxes goes into the options; with AAlt, ACase alone stays checked.
  void CBInfosDebugClick(TZvCheckBox* ACase, bool AAlt);
  void ExecuterCommandeDebug(Integer APosition);
  void OuvrirSourceClasse(const String& AClasse);
  void BtnOpenUnitClick();
  void BtnOpenClassUnitClick();
  // Fills PopupMenuUses; false (and the resolver's message) when the unit is not found.
  bool BtnDropDownUsesClick();
  // Shows the chosen text (Caption, Hint or Name) of the first selected control in EdCaption; applies it back.
  void AfficherTexteModifiable();
  void BtnApplyStringClick();
  // Each editor sets its property on every selected control, then the panels show the first again.
  void CBEnabledClick();
  void CBVisibleClick();
  void CBShowHintClick();
  void EdFontSizeChange();
  void CBAlignChange();
  void CBAlignWithMarginsClick();
  void CBAutosizeClick();
  void CBScrollClick();
  // Margins, inner margins, then bounds from the twelve edits; the focus goes back to AEdition.
  void AppliquerBoiteModele(TZvNumericEdit* AEdition);
  // The colour chooser on the first selected control's colour; a label loses its transparency first.
  void ChoisirCouleurFond();
  void ChoisirCouleurPolice();
  void CBCtrlInfosChange();
  // Escape closes the spy.
  void KeyDown(Word& AKey, TShiftState AShift) override;

  // The sources last given to HVLog and to the information viewer.
  const String& HtmlRapport() const { return FHtmlRapport; }
  const String& HtmlInfos() const { return FHtmlInfos; }

  // The desktop opener by default; tests replace it.
  TOuvreurSource OuvreurSource;

  TZvTreeviewListe* TVControls;
  TZvSkinListeBoutonImage* BoutonFocus;
  TZvSkinListeBoutonImage* BoutonSousCurseur;
  TZvSkinListeBoutonImage* BoutonAnomalies;
  TZvSkinListeBoutonImage* BoutonPlusProfond;
  TZvSkinListeBoutonImage* BoutonInvisibles;
  TZvCustomSkinPanel* PanelBottom;
  TZvCustomSkinPanel* PanelRight;
  TZvCustomSkinPanel* PanelFiltres;
  TZvCustomFlowPanel* PanelTitreInfosDebug;
  TZvEdit* EdName;
  TZvEdit* EdUnit;
  TZvEdit* EdClassUnit;
  TZvEdit* EdOwner;
  TZvEdit* EdClassName;
  TZvComboBox* CBChangeString;
  TZvEdit* EdCaption;
  TZvButton* BtnApplyString;
  TZvButton* BtnOpenUnit;
  TZvButton* BtnDropDownUses;
  TZvButton* BtnOpenClassUnit;
  TZvHTMLViewer* HVLog;
  TZvLabel* LblInfos;
  TZvCheckBox* CBEnabled;
  TZvCheckBox* CBVisible;
  TZvCheckBox* CBShowHint;
  TZvComboBox* CBCtrlInfos;
  TZvNumericEdit* EdFontSize;
  TZvEdit* EdColor;
  TPanel* PColor;
  TZvEdit* EdFtClr;
  TPanel* PFtClr;
  TZvComboBox* CBAlign;
  TZvNumericEdit* EdLeft;
  TZvNumericEdit* EdTop;
  TZvNumericEdit* EdWidth;
  TZvNumericEdit* EdHeight;
  TZvCheckBox* CBAlignWithMargins;
  TZvNumericEdit* EdMgLeft;
  TZvNumericEdit* EdMgTop;
  TZvNumericEdit* EdMgRight;
  TZvNumericEdit* EdMgBottom;
  TZvNumericEdit* EdPdLeft;
  TZvNumericEdit* EdPdTop;
  TZvNumericEdit* EdPdRight;
  TZvNumericEdit* EdPdBottom;
  TZvCheckBox* CBAutosize;
  TZvCheckBox* CBDoubleBuffered;
  TZvCheckBox* CBHScroll;
  TZvCheckBox* CBVScroll;
  TZvColorDialog* ZvColorDialog;
  TZvHTMLViewer* HTMLViewer;
  TZvCheckBox* CBPictures;
  TZvCheckBox* CBEfficiency;
  std::array<TZvCheckBox*, 6> CasesInfosDebug{};
  TZvPopupMenu* PopupMenu;
  TMenuItem* CmdDebug;
  TZvPopupMenu* PopupMenuUses;

protected:
  ~TFicheEspionStructureF11() override;

  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;

private:
  void CreerArbre();
  void CreerPanneauBas();
  void CreerPanneauDroit();
  void CreerPanneauInfos();
  void CreerMenu();
  void TVControlsNodeChange();
  void SelectionnerNoeud(Cardinal ANumero);
  // The unit of the nearest form or frame among the control and its parents, and of its own class.
  void RemplirIdentite(TControl* AControle);
  // The editors' states and values, without their change handlers.
  void RemplirEditeurs(TControl* AControle);
  void AfficherCouleur(TColor ACouleur, TZvEdit* AEdition, TPanel* AEchantillon);
  // Twice the first height when the boxes do not fit on one line.
  void AjusterBandeauFiltres();
  void AjouterSection(const String& ATitre, const String& ACorps);
  void AjouterSectionMenu(TControl* AControle);
  // Over each picture that the viewer could not lay out, in its parent's zone, a word that it is there.
  void HTMLViewerAfterDraw();
  // The resolver's message in a plain box when the unit is not found.
  bool Resoudre(const String& AUnite, TSearchPathUses& AResultat, bool AAvecImports);
  void Ouvrir(const String& AChemin);

  TF11Params FParametres;
  TWCtrlFrameRect* FCadre;
  QPointer<TControl> FControleSousCurseur;
  QPointer<TControl> FControleFocus;
  QPointer<TControl> FControleARetrouver;
  Cardinal FNoeudSousCurseur = 0;
  Cardinal FNoeudFocus = 0;
  Cardinal FNoeudARetrouver = 0;
  std::unique_ptr<TArbreControlesEspion> FArbreControles;
  String FHtmlRapport;
  String FHtmlInfos;
  Integer FHauteurBandeauFiltres = 0;
};
