/*
 * Lets the user switch a relay's remote administration on or off, set its TCP port and edit the
 * address blocks allowed to use it. What is shown comes from the administration manager, while
 * changes go to a service obtained from the entity. Activation and port are sent together, then
 * the manager is refreshed and Afficher redraws the page. Block edits work the other way round:
 * they alter the page's own copy first, then send the whole list. A service call that throws ends
 * in an error message on the page.
 */
#include "console/pages/relais/FrameAdministrationADistance.h"

#include "console/adressesip/ListeBlocsIp.h"
#include "console/pages/relais/DialoguesPages.h"

#include "noyau/systeme/PortsTcp.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/saisies/SaisieSurPlace.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"

namespace {

// A line of text at the top of the frame, in ACouleur.
TZvLabel* Libelle(TComponent* AOwner, TWinControl* AParent, const String& ATexte, TColor ACouleur = clBlack) {
  auto* const LLibelle = NouveauAligne<TZvLabel>(AParent, TAlign::alTop, AOwner);
  LLibelle->SetCaption(ATexte);
  TFont Police = LLibelle->Font();
  Police.SetColor(ACouleur);
  LLibelle->SetFont(Police);
  return LLibelle;
}

}  // namespace

TFrameAdministrationADistance::TFrameAdministrationADistance(TComponent* AOwner,
                                                             TGestionServeurAdministreRelais* AEntite)
    : TComposantImplemente(AOwner), FEntite(AEntite), FGestionAdministration(&AEntite->GetAdministrationADistance()) {
  // Must precede Afficher, which writes into these controls and into FListeBlocs.
  CreerControles();
  Afficher();
  // Last: a page whose first reading fails is not left among the entity's subscribers.
  FEntite->AbonnerActualisation(this, false);
}

TFrameAdministrationADistance::~TFrameAdministrationADistance() {
  // Released while the list control it was built on still exists.
  FListeBlocs.reset();
  FEntite->DesabonnerActualisation(this, false);
}

void TFrameAdministrationADistance::CreerControles() {
  FZvPanelTitre = NouveauAligne<TZvPanelTitre>(this, TAlign::alTop);
  FZvPanelTitre->SetCaption(String());
  FChkAutoriser = NouveauAligne<TZvCheckBox>(FZvPanelTitre, TAlign::alLeft, this);
  FChkAutoriser->SetCaption(AdministrationDistance_RS_Autoriser.Chaine());
  FChkAutoriser->OnClick = [this](TObject*) { ChangerActivation(FChkAutoriser->GetChecked()); };
  Libelle(this, this, AdministrationDistance_RS_Port.Chaine());
  FZvPanelEditPort = NouveauAligne<TZvPanelEdit>(this, TAlign::alTop);
  FZvPanelEditPort->OnClick = [this](TObject*) { ZvPanelEditPortClick(); };
  // Mouse down comes before the click, so an in-place entry still running is ended before
  // ZvPanelEditPortClick opens another.
  FZvPanelEditPort->OnMouseDown = [](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    TSingletonGestionSaisies::SortirSiEnSaisie(true);
  };
  Libelle(this, this, AdministrationDistance_RS_Politique.Chaine());
  Libelle(this, this, AdministrationDistance_RS_InfoSecurite.Chaine());
  FLabelErreurActivation = Libelle(this, this, String(), clRed);
  FLabelAucuneAdresseDefinie = Libelle(this, this, AdministrationDistance_RS_AucuneAdresse.Chaine(), clRed);
  FLabelAucuneAdresseDefinie->SetVisible(false);
  FBtnDefaut = NouveauAligne<TZvButton>(this, TAlign::alBottom);
  FBtnDefaut->SetCaption(AdministrationDistance_RS_Defaut.Chaine());
  FBtnDefaut->OnClick = [this](TObject*) { RetablirDefaut(); };
  FZvSkinListe1 = NouveauAligne<TZvSkinListe>(this, TAlign::alClient);
  // The list gets the blocks through a callback returning a reference, so each call sees the
  // current FEditionBlocs.
  FListeBlocs = std::make_unique<TListeBlocsIp>(
      *FZvSkinListe1, [this]() -> const TypeEditionBlocsIp& { return FEditionBlocs; }, nullptr,
      [this](Integer AIndex) { return EditerBloc(AIndex); });
  FZvSkinListe1->SurSuppression = [this](TObject*) { SupprimerBloc(FListeBlocs->GetBlocSelectionne()); };
  const String Aide = AdministrationDistance_RS_HintCocher.Chaine();
  FZvSkinListe1->SetHint(Aide);
}

void TFrameAdministrationADistance::Afficher() {
  // Replaces the page's copy of the blocks with the manager's. The display data is derived from
  // that copy, so it is rebuilt before MettreAJourListe draws it.
  FEditionBlocs.BlocsIp = FGestionAdministration->GetBlocsIpAutorisees();
  FEditionBlocs.ConstruireDonneesAffichage();
  FLabelErreurActivation->SetCaption(FGestionAdministration->GetMessage());
  const TypeParametresAdministrationDistance& Parametres = FGestionAdministration->GetParametres();
  FZvPanelEditPort->SetCaption(PortTcpEnChaine(Parametres.PortTCP));
  // Set without OnClick, since that handler would send the parameters to the relay and call
  // Afficher again.
  SetCheckedSansOnClick(FChkAutoriser, Parametres.Activer);
  const bool Active = FChkAutoriser->GetChecked();
  FZvPanelEditPort->SetEnabled(Active);
  FZvSkinListe1->SetEnabled(Active);
  FBtnDefaut->SetEnabled(Active);
  FZvPanelEditPort->SetHint(Active ? String() : AdministrationDistance_RS_HintCocher.Chaine());
  MettreAJourListe();
}

void TFrameAdministrationADistance::MettreAJourListe() {
  FListeBlocs->MettreAJour();
  // The warning needs both conditions: with no block it shows while the box is ticked and stays
  // hidden while it is not.
  FLabelAucuneAdresseDefinie->SetVisible(FEditionBlocs.BlocsIp.isEmpty() && FChkAutoriser->GetChecked());
}

void TFrameAdministrationADistance::Envoyer(bool AActiver, Word APort) {
  try {
    FEntite->GetService<IServiceASAdministrationDistance>()->SetParametresAdministration(AActiver, APort);
  } catch (const Exception& E) {
    const TChaineRessource& Titre = AActiver ? AdministrationDistance_RS_ImpossibleActiver
                                             : AdministrationDistance_RS_ImpossibleDesactiver;
    AfficherErreurPage(Titre.Chaine() + u"\n"_s + E.Message());
  }
  // Runs after success and failure alike, so the callers' Afficher draws from a fresh reading
  // rather than from the values requested.
  FGestionAdministration->Actualiser();
}

void TFrameAdministrationADistance::ChangerActivation(bool AActiver) {
  // The service takes both values at once, so the one that does not change is taken from the
  // manager: unticking the box with port 5000 sends false and 5000.
  Envoyer(AActiver, FGestionAdministration->GetParametres().PortTCP);
  Afficher();
}

void TFrameAdministrationADistance::ChangerPort(Word APort) {
  Envoyer(FGestionAdministration->GetParametres().Activer, APort);
  Afficher();
}

void TFrameAdministrationADistance::ZvPanelEditPortClick() {
  // The entry works on this local copy, which is sent only when the entry returns true. Otherwise
  // Afficher puts the manager's port back in the panel.
  Word Port = FGestionAdministration->GetParametres().PortTCP;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  if (SaisirPortTcpSurPlace(Port, FZvPanelEditPort, Rect(0, 0, FZvPanelEditPort->Width(), FZvPanelEditPort->Height()),
                            Touche, true, false, 0, false, {}))
    ChangerPort(Port);
  else
    Afficher();
}

void TFrameAdministrationADistance::RetablirDefaut() {
  try {
    FEntite->GetService<IServiceASAdministrationDistance>()->InitialiserParametres();
    // Inside the try, so the manager is read again only if the reset did not throw. Afficher runs
    // in both cases.
    FGestionAdministration->Actualiser();
  } catch (const Exception& E) {
    AfficherErreurPage(E.Message());
  }
  Afficher();
}

bool TFrameAdministrationADistance::EditerBloc(Integer AIndex) {
  // False means nothing to send; the result also tells the list whether an edit took place.
  if (!FEditionBlocs.EditerBlocIp(nullptr, AIndex)) return false;
  EnvoyerBlocs();
  return true;
}

void TFrameAdministrationADistance::SupprimerBloc(Integer AIndex) {
  // With three blocks, only 0 to 2 pass; -1 or 3 is ignored.
  if (AIndex < 0 || AIndex >= FEditionBlocs.NombreBlocsIp) return;
  FEditionBlocs.SupprimerBlocIp(AIndex);
  // Removal shifts the later blocks: after deleting index 1 of three, the former block 2 is at 1.
  // Clearing the selection keeps it from pointing at a different block.
  FZvSkinListe1->GetListe()->ViderLignesSelectionnees();
  EnvoyerBlocs();
}

void TFrameAdministrationADistance::EnvoyerBlocs() {
  try {
    FEntite->GetService<IServiceASAdministrationDistance>()->AffecterBlocsIpAutorisees(FEditionBlocs.BlocsIp);
  } catch (const Exception& E) {
    AfficherErreurPage(E.Message());
  }
  // Drawn from the page's copy even after an error; the next Afficher replaces that copy with the
  // manager's blocks.
  MettreAJourListe();
}

TControl* TInstanciateurFrameAdministrationADistance::CreerFrame(TComponent* AOwner) {
  // The cast is unchecked, so this instantiator must be given a TGestionServeurAdministreRelais.
  return new TFrameAdministrationADistance(AOwner, static_cast<TGestionServeurAdministreRelais*>(GetEntite()));
}
