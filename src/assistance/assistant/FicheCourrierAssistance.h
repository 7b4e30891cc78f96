#pragma once
// The first step of the support wizard: the user's contact data, the ticket, the subject, the function area,
// the description and the attachments (check boxes, and the user's own files added by the file dialog or
// dropped on the window). Each field goes to the request as it is left; "Envoyer" or "Suivant" checks the
// request and keeps the window open on the field to correct. Main thread only.

#include "assistance/assistant/CourrierAssistanceUtile.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "objets/assistance/I_PieceJointeFichiersLibres.h"
#include "objets/assistance/I_PieceJointeInfosAccesBaseClient.h"

#include <array>

inline constexpr TChaineRessource FicheCourrierAssistance_RS_Titre{u"Poser une question au service d'assistance",
                                                                   u"FicheCourrierAssistance_RS_Titre"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Description{u"Description du problème :",
                                                                         u"FicheCourrierAssistance_RS_Description"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Obligatoire{
    u"Les champs marqués d'un astérisque (*) sont obligatoires.", u"FicheCourrierAssistance_RS_Obligatoire"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_DetailDemande{u"Détail de ma demande",
                                                                           u"FicheCourrierAssistance_RS_DetailDemande"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Annuler{u"Annuler", u"FicheCourrierAssistance_RS_Annuler"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Envoyer{u"Envoyer", u"FicheCourrierAssistance_RS_Envoyer"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Suivant{u"Suivant", u"FicheCourrierAssistance_RS_Suivant"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_FonctionDemande{
    u"Fonction concernée :", u"FicheCourrierAssistance_RS_FonctionDemande"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Joindre{u"Joindre :",
                                                                     u"FicheCourrierAssistance_RS_Joindre"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Nom{u"Votre nom", u"FicheCourrierAssistance_RS_Nom"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Email{u"Votre e-mail",
                                                                   u"FicheCourrierAssistance_RS_Email"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Etablissement{u"Votre établissement",
                                                                           u"FicheCourrierAssistance_RS_Etablissement"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_NumTicket{u"Numéro de ticket si dossier en cours",
                                                                       u"FicheCourrierAssistance_RS_NumTicket"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Courtoisie{
    u"Veuillez noter que les demandes contenant des propos inappropriés ne seront pas traitées.",
    u"FicheCourrierAssistance_RS_Courtoisie"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Objet{u"Objet", u"FicheCourrierAssistance_RS_Objet"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_NumeroCompte_S{
    u"N° de compte %0:s", u"FicheCourrierAssistance_RS_NumeroCompte_S"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Destinataire_S{
    u"A %0:s", u"FicheCourrierAssistance_RS_Destinataire_S"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_Indicatif{
    u"Bonjour, merci de formuler votre demande en fournissant un maximum de détails.",
    u"FicheCourrierAssistance_RS_Indicatif"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_GlisserFichiers{
    u"Glisser vos fichiers", u"FicheCourrierAssistance_RS_GlisserFichiers"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_SelectionFichiers{
    u"Sélectionner les fichiers", u"FicheCourrierAssistance_RS_SelectionFichiers"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_VerificationPiecesJointes{
    u"Vérification des pièces jointes", u"FicheCourrierAssistance_RS_VerificationPiecesJointes"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_TailleTropImportante_D{
    u"Taille des pièces jointes trop importante. La totalité des pièces jointes comprésées ne peut dépasser %d "
    u"Mo.\r\nVeuillez enlever des pièces jointes.",
    u"FicheCourrierAssistance_RS_TailleTropImportante_D"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_EnvoiImpossible{
    u"Envoi impossible !", u"FicheCourrierAssistance_RS_EnvoiImpossible"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_FormatEmailIncorrect{
    u"Le format de votre adresse e-mail est incorrect.", u"FicheCourrierAssistance_RS_FormatEmailIncorrect"};
inline constexpr TChaineRessource FicheCourrierAssistance_RS_ChampObligatoire{
    u"Un des champs obligatoires n'est pas rempli.", u"FicheCourrierAssistance_RS_ChampObligatoire"};

class TZvButton;
class TZvCheckBox;
class TZvComboBox;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvFlatBoutonImage;
class TZvLabel;
class TZvSpellRichEdit;
class TZvTelephonesEdit;
class TEditPiecesJointes;

// The foot of the wizard's steps, in APanel: the note on the mandatory fields on the left, then from the right
// "Annuler" (Escape), the validation (Enter; "Envoyer" until the step says otherwise) and the advanced
// parameters' button. The step gives the clicks.
struct TPiedAssistantCourrier {
  TZvLabel* Obligatoire;
  TZvButton* Annuler;
  TZvButton* Valider;
  TZvFlatBoutonImage* ParametresAvances;
};
TPiedAssistantCourrier CreerPiedAssistantCourrier(TWinControl* APanel);

class TFicheEnvoiCourrierAssistance final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheEnvoiCourrierAssistance, TZvSkinForm);

  explicit TFicheEnvoiCourrierAssistance(TComponent* AOwner);

  // Before the display; the request is not owned. AAvecEtapeSuivante: the database step follows.
  void Preparer(TCourrierAssistanceUtile& ACourrier, bool AAvecEtapeSuivante);
  // The user's files, as the file dialog or a drop gives them.
  void AjouterFichiers(const QStringList& AFichiers);

  TZvLabel& LabelReference() const { return *FLabelReference; }
  TZvEdit& EditNom() const { return *FEditNom; }
  TZvEdit& EditEmail() const { return *FEditEmail; }
  TZvEdit& EditEtablissement() const { return *FEditEtablissement; }
  TZvTelephonesEdit& PanelTelephone() const { return *FPanelTelephone; }
  TZvEdit& EditNumTicket() const { return *FEditNumTicket; }
  TZvLabel& LabelAdresseDestinataire() const { return *FLabelAdresseDestinataire; }
  TZvEdit& EditAdresseDestinataire() const { return *FEditAdresseDestinataire; }
  TZvEdit& EditObjet() const { return *FEditObjet; }
  TZvCustomSkinPanel& PanelPiecesJointes() const { return *FPanelPiecesJointes; }
  TZvCheckBox& CBPieceJointe(size_t AIndex) const { return *FCBPiecesJointes[AIndex]; }
  TZvCustomSkinPanel& PanelPiecesJointesutilisateur() const { return *FPanelPiecesJointesutilisateur; }
  TZvFlatBoutonImage& BtnPieceJointe() const { return *FBtnPieceJointe; }
  TZvEdit& ZvEditPiecesJointes() const;
  TZvCustomSkinPanel& PanelFonctionDemande() const { return *FPanelFonctionDemande; }
  TZvComboBox& ComboFonction() const { return *FComboFonction; }
  TZvSpellRichEdit& MemoDescription() const { return *FMemoDescription; }
  TZvButton& BtnValider() const { return *FBtnValider; }
  TZvButton& BtnAnnuler() const { return *FBtnAnnuler; }
  TZvFlatBoutonImage& BtnParametresAvances() const { return *FBtnParametresAvances; }

protected:
  ~TFicheEnvoiCourrierAssistance() override = default;

private:
  // The form's panels from the top; the steps below make them.
  void CreerControles();
  TZvCustomSkinPanel* CreerExpediteur();
  TZvCustomSkinPanel* CreerDestinataire();
  void CreerDetailDemande();
  TZvCustomSkinPanel* CreerDescription();
  void BrancherSaisies();
  void Afficher();
  void Dimensionner();
  void AppliquerSaisies();
  void AfficherPiecesJointesLibres();
  // Removes the files under the edit's selection; true when one was.
  bool RetirerFichiersSelectionnes();
  // With a free-files attachment only; ATitre: the message's title.
  bool VerifierTaille(const String& ATitre);
  void ChoisirFichiers();
  void ChangerDestinataire();
  void Valider();
  void Refuser(const String& AMessage, TWinControl* AControle);

  TCourrierAssistanceUtile* FCourrier = nullptr;
  IRef<IPieceJointeInfosAccesBaseClient> FPieceJointeInfosAcces;
  IRef<IPieceJointeFichiersLibres> FPieceJointeFichiersLibres;
  // The codes of the function areas, in the combo's order.
  QList<Integer> FCodesFonctions;
  std::vector<TZvCustomSkinPanel*> FPanneaux;
  TZvLabel* FLabelReference;
  TZvEdit* FEditNom;
  TZvEdit* FEditEmail;
  TZvEdit* FEditEtablissement;
  TZvTelephonesEdit* FPanelTelephone;
  TZvEdit* FEditNumTicket;
  TZvLabel* FLabelAdresseDestinataire;
  TZvEdit* FEditAdresseDestinataire;
  TZvEdit* FEditObjet;
  TZvCustomSkinPanel* FPanelDetailDemande;
  TZvCustomSkinPanel* FPanelPiecesJointes;
  std::array<TZvCheckBox*, 2> FCBPiecesJointes{};
  TZvCustomSkinPanel* FPanelPiecesJointesutilisateur;
  TZvFlatBoutonImage* FBtnPieceJointe;
  TEditPiecesJointes* FEditPiecesJointes;
  TZvCustomSkinPanel* FPanelFonctionDemande;
  TZvComboBox* FComboFonction;
  TZvSpellRichEdit* FMemoDescription;
  std::vector<TZvLabel*> FLabelsRouges;
  TZvButton* FBtnValider;
  TZvButton* FBtnAnnuler;
  TZvFlatBoutonImage* FBtnParametresAvances;
};
