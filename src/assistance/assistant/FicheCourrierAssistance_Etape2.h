/*
 * Declares a wizard form that is used in a fixed order: construct it, call Preparer, display it,
 * then read GetNbJours once the user has accepted. The constructor takes just an owner, so the
 * request, the attachment option, the token manager and the application's information all arrive
 * through Preparer. The texts come first, as resource constants, followed by the form itself. Its
 * public accessors hand out the controls by reference, so that other code can read or drive them
 * while the pointers stay private.
 */
#pragma once
// The database step of the support wizard, for applications that work on databases: the database file that
// goes along, and the consultation of the data by the support service, given or refused, for a number of
// days, as the user or as other users. The console never shows it. Main thread only.

#include "assistance/assistant/CourrierAssistanceUtile.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "objets/assistance/I_PieceJointeInfosAccesBaseClient.h"

// In this constant and those below, the second string repeats the constant's own name, so a rename
// has to change both. Being inline constexpr, they can sit in a header without giving a duplicate
// definition in each source that includes it.
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_Parcourir{
    u"Parcourir...", u"FicheCourrierAssistance_Etape2_RS_Parcourir"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_AvecBase{
    u"Joindre le fichier", u"FicheCourrierAssistance_Etape2_RS_AvecBase"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_NbJours{
    u"jours", u"FicheCourrierAssistance_Etape2_RS_NbJours"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_EnvoiBase{
    u"Pour la base ci-dessous", u"FicheCourrierAssistance_Etape2_RS_EnvoiBase"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_EnvoiFichierCBC{
    u"Pour la base en service", u"FicheCourrierAssistance_Etape2_RS_EnvoiFichierCBC"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_AutresPersonnes{
    u"En tant qu'un autre utilisateur", u"FicheCourrierAssistance_Etape2_RS_AutresPersonnes"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_MoiMeme{
    u"En tant que moi même", u"FicheCourrierAssistance_Etape2_RS_MoiMeme"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_Attestation{
    u"J'atteste avoir eu l'autorisation des personnes citées", u"FicheCourrierAssistance_Etape2_RS_Attestation"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_ListeToken{
    u"Révoquer des accès temporaires", u"FicheCourrierAssistance_Etape2_RS_ListeToken"};
// This text is HTML with one %s, the target of the link, so it has to be formatted with exactly
// one argument and shown by a control that renders markup. A translation must keep the %s and the
// escaped quotes around it. The line ends inside the text count as plain spaces in HTML; the
// visible break comes from the br element.
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_Rgpd_S{
    u"Pour traiter votre demande et permettre à notre technicien de vous répondre efficacement, la consultation "
    u"de\r\n vos données pourrait être nécessaire. Dans le respect de la réglementation en vigueur, vous pouvez "
    u"refuser ou\r\n accepter de partager vos données.<br/>\r\n <a href=\"%s\">En savoir plus</a>",
    u"FicheCourrierAssistance_Etape2_RS_Rgpd_S"};
// The sentence stops where a number must follow. With 5 and then the text of
// FicheCourrierAssistance_Etape2_RS_NbJours, it reads "... automatiquement révoquée après 5
// jours".
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_AutoriserAccesSAV{
    u"La consultation de mes données sera automatiquement révoquée après",
    u"FicheCourrierAssistance_Etape2_RS_AutoriserAccesSAV"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_Autoriser{
    u"J'autorise la consultation des données", u"FicheCourrierAssistance_Etape2_RS_Autoriser"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_NePasAutoriser{
    u"Je n'autorise pas la consultation des données", u"FicheCourrierAssistance_Etape2_RS_NePasAutoriser"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_VerifierBase{
    u"Vérifier le nom et le chemin d'accès de la base.", u"FicheCourrierAssistance_Etape2_RS_VerifierBase"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_BaseInexistante{
    u"Base de données inexistante !", u"FicheCourrierAssistance_Etape2_RS_BaseInexistante"};
// An empty name and a name that leads to no database have separate messages: this one asks for the
// name, the next one questions the path.
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_NomBaseRequis{
    u"Vous devez renseigner le nom de la base de données.", u"FicheCourrierAssistance_Etape2_RS_NomBaseRequis"};
inline constexpr TChaineRessource FicheCourrierAssistance_Etape2_RS_BaseIntrouvable{
    u"La base de données n'existe pas ou le chemin d'accès n'est pas correct.",
    u"FicheCourrierAssistance_Etape2_RS_BaseIntrouvable"};

// Forward declarations are enough here because the class holds pointers and returns references.
// Code that calls a method on a control obtained from an accessor must include that control's own
// header.
class TZvButton;
class TZvCheckBox;
class TZvCustomFlowPanel;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvFlatBoutonImage;
class TZvHTMLViewer;
class TZvLabel;
class TZvNumericEdit;
class TZvPopupMenu;
class TZvRadioButton;

// Final, with a protected destructor: outside code can neither put the form on the stack nor
// delete it directly, so its lifetime goes through its owner or a holder made for such objects.
class TFicheEnvoiCourrierAssistance_Etape2 final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheEnvoiCourrierAssistance_Etape2, TZvSkinForm);

  // Receives no request, so FCourrier is still null when it returns; Preparer has to come before
  // anything that needs the request.
  explicit TFicheEnvoiCourrierAssistance_Etape2(TComponent* AOwner);

  // Before the display; the request is not owned. AGestionnaireListeToken may be nil.
  void Preparer(TCourrierAssistanceUtile& ACourrier, TypeOptionBaseJointe AOptionBaseJointe,
                const IRef<IGestionnaireListeTokenSAV>& AGestionnaireListeToken,
                const IRef<IInformationApplication>& AInformationApplication);
  // The days of the consultation, read after OK.
  Integer GetNbJours() const;

  // The accessors from here on dereference their pointer without a test, which relies on the
  // constructor having created every control. The references must not be kept beyond the life of
  // the form.
  TZvCustomSkinPanel& PanelAccesSAV() const { return *FPanelAccesSAV; }
  TZvCustomSkinPanel& PanelEnvoiBase() const { return *FPanelEnvoiBase; }
  TZvCustomSkinPanel& PanelAccesReseau() const { return *FPanelAccesReseau; }
  TZvEdit& EditNomFichier() const { return *FEditNomFichier; }
  TZvButton& BtnParcourir() const { return *FBtnParcourir; }
  TZvCheckBox& CBAvecBase() const { return *FCBAvecBase; }
  TZvNumericEdit& EditNbJours() const { return *FEditNbJours; }
  TZvCheckBox& CBAutoriserAccesAutresPersonnes() const { return *FCBAutoriserAccesAutresPersonnes; }
  TZvCheckBox& CBAutoriserAccesEnTantQueMoiMeme() const { return *FCBAutoriserAccesEnTantQueMoiMeme; }
  TZvCheckBox& CBAttestationAutorisationsTiers() const { return *FCBAttestationAutorisationsTiers; }
  TZvLabel& LabelAsterisqueAttestationAutorisationsTiers() const { return *FLabelAsterisqueAttestation; }
  TZvButton& BtnListeToken() const { return *FBtnListeToken; }
  TZvRadioButton& RBAutoriser() const { return *FRBAutoriser; }
  TZvRadioButton& RBNonAutoriser() const { return *FRBNonAutoriser; }
  TZvHTMLViewer& LabelRGPD() const { return *FLabelRGPD; }
  TZvButton& BtnValider() const { return *FBtnValider; }
  TZvButton& BtnAnnuler() const { return *FBtnAnnuler; }
  TZvFlatBoutonImage& BtnParametresAvances() const { return *FBtnParametresAvances; }

protected:
  ~TFicheEnvoiCourrierAssistance_Etape2() override = default;

private:
  // The form's controls from the top; the steps below make the parts of the consultation's panel.
  void CreerControles();
  void CreerDureeConsultation();
  void CreerAccesReseau();
  void CreerEnvoiBase();
  void BrancherSaisies();
  void Afficher();
  void Dimensionner();
  void AppliquerConsultation(bool AAutorise);
  void ActualiserControlesBase();
  void BasculerAccesAutres(bool AAutorise);
  void Parcourir();
  void QuitterNomFichier();
  void Valider();

  // A plain pointer that does not keep the request alive: the caller of Preparer must see that the
  // request outlives its use by the form.
  TCourrierAssistanceUtile* FCourrier = nullptr;
  // Starts at the value for no joined database, so the form has a defined option even before
  // Preparer.
  TypeOptionBaseJointe FOptionBaseJointe = TypeOptionBaseJointe::objSansBaseJointe;
  // May stay empty, since Preparer accepts nil; test it before each use.
  IRef<IGestionnaireListeTokenSAV> FGestionnaireListeToken;
  IRef<IPieceJointeInfosAccesBaseClient> FPieceJointeInfosAcces;
  // The control pointers from here to the end have no initialiser, unlike the fields above. One
  // that the constructor left out would hold an indeterminate value rather than null, so a new
  // control needs both its field and its creation.
  TZvHTMLViewer* FLabelRGPD;
  TZvRadioButton* FRBNonAutoriser;
  TZvRadioButton* FRBAutoriser;
  TZvCustomSkinPanel* FPanelAccesSAV;
  TZvCustomSkinPanel* FPanelAutorisation;
  TZvLabel* FLabelAutoriserAccesSAV;
  TZvNumericEdit* FEditNbJours;
  TZvLabel* FLabelNbJours;
  TZvCustomSkinPanel* FPanelAccesReseau;
  TZvCustomSkinPanel* FPanelAccesAutresPersonnes;
  TZvCheckBox* FCBAutoriserAccesAutresPersonnes;
  TZvFlatBoutonImage* FBtnChoixUtilisateur;
  // This menu and the flow panel below have the types that ISelecteurUtilisateur::RemplirSelecteur
  // fills, along with a check box for the user's own access.
  TZvPopupMenu* FPopUpChoixGenreUtilisateur;
  TZvCustomFlowPanel* FFlwPanelListeAccesAutresPersonnes;
  TZvCustomSkinPanel* FPanelAttestationAutorisationsTiers;
  TZvLabel* FLabelAsterisqueAttestation;
  TZvButton* FBtnListeToken;
  TZvCheckBox* FCBAttestationAutorisationsTiers;
  TZvCustomSkinPanel* FPanel1;
  TZvLabel* FLabelEnvoiFichierCBC;
  TZvCheckBox* FCBAutoriserAccesEnTantQueMoiMeme;
  TZvCustomSkinPanel* FPanelEnvoiBase;
  TZvLabel* FLabelEnvoiBase;
  TZvCustomSkinPanel* FPanelParcourir;
  TZvEdit* FEditNomFichier;
  TZvButton* FBtnParcourir;
  TZvCheckBox* FCBAvecBase;
  TZvLabel* FLabelObligatoire;
  TZvButton* FBtnValider;
  TZvButton* FBtnAnnuler;
  TZvFlatBoutonImage* FBtnParametresAvances;
};
