#pragma once
// The window that lists the support tokens of a manager and lets the user tick some of them, to revoke them
// or, in grant mode, to grant new rights for a ticket and a number of days. The manager fills the table when
// the window shows; the caller applies the choice (AppliquerChoix) once the window closed with OK. What the
// manager raises reaches the caller. Main thread only.

#include "assistance/jetons/I_GestionnaireListeTokenSAV.h"
#include "assistance/jetons/TableAffTokenSAV.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "plateforme/Possession.h"

inline constexpr TChaineRessource FicheListeTokenSAV_RS_Genre{u"Genre", u"FicheListeTokenSAV_RS_Genre"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_Nom{u"Nom", u"FicheListeTokenSAV_RS_Nom"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_Prenom{u"Prenom", u"FicheListeTokenSAV_RS_Prenom"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_Nature{u"Nature", u"FicheListeTokenSAV_RS_Nature"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_Validite{u"Validite", u"FicheListeTokenSAV_RS_Validite"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_TitreRevoquerTokenSAV{
    u"Révoquer l'accès à mes données", u"FicheListeTokenSAV_RS_TitreRevoquerTokenSAV"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_TitreAugmenterTokenSAV{
    u"Attribuer de nouveaux droits d'accès à mes données", u"FicheListeTokenSAV_RS_TitreAugmenterTokenSAV"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_ChampObligatoire{u"* Champ obligatoire",
                                                                         u"FicheListeTokenSAV_RS_ChampObligatoire"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_NumeroTicket{u"Numéro de ticket concerné par votre demande *",
                                                                     u"FicheListeTokenSAV_RS_NumeroTicket"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_PhraseJour1{u"Ce nouvel accès sera révoqué après",
                                                                    u"FicheListeTokenSAV_RS_PhraseJour1"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_PhraseJour2{u"jours.", u"FicheListeTokenSAV_RS_PhraseJour2"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_ConsigneRevocation{
    u"Cochez les accès que vous souhaitez révoquer", u"FicheListeTokenSAV_RS_ConsigneRevocation"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_AucuneCocheSelectionnee{
    u"Vous n'avez coché aucune ligne.", u"FicheListeTokenSAV_RS_AucuneCocheSelectionnee"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_Valider{u"&Valider", u"FicheListeTokenSAV_RS_Valider"};
inline constexpr TChaineRessource FicheListeTokenSAV_RS_Annuler{u"&Annuler", u"FicheListeTokenSAV_RS_Annuler"};

class TZvButton;
class TZvEdit;
class TZvLabel;
class TZvNumericEdit;
class TZvSkinListe;

class TFicheListeTokenSAV final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheListeTokenSAV, TZvSkinForm);

  // AAugmentation: grant mode, with the ticket and the number of days.
  TFicheListeTokenSAV(TComponent* AOwner, const IRef<IGestionnaireListeTokenSAV>& AGestionnaire, bool AAugmentation);

  // Hands the table to the manager's Appliquer.
  void AppliquerChoix();

  TTableAffTokenSAV& Table() const { return *FTable; }
  TZvSkinListe& ListeTokenSAV() const { return *FListe; }
  TZvEdit& EditTicketSAV() const { return *FEditTicket; }
  TZvNumericEdit& EditNbJours() const { return *FEditNbJours; }
  TZvButton& BtnValider() const { return *FBtnValider; }
  TZvLabel& LabelConsignes() const { return *FLabelConsignes; }
  TZvSkinPanel& PanelTicketSAV() const { return *FPanelTicket; }
  TZvSkinPanel& PanelDureeValidite() const { return *FPanelDuree; }

protected:
  ~TFicheListeTokenSAV() override;

private:
  void Remplir();
  void Valider();
  void Actualiser();

  IRef<IGestionnaireListeTokenSAV> FGestionnaire;
  bool FAugmentation;
  TPossede<TTableAffTokenSAV> FTable;
  TZvLabel* FLabelConsignes;
  TZvSkinListe* FListe;
  TZvSkinPanel* FPanelTicket;
  TZvEdit* FEditTicket;
  TZvSkinPanel* FPanelDuree;
  TZvNumericEdit* FEditNbJours;
  TZvButton* FBtnValider;
};
