/*
 * Builds the page where a relay's data server is chosen and keeps it in step with the relay
 * entity. The base frame creates the controls, subscribes to the entity's refreshes and routes the
 * entry events to virtual handlers. The derived frame supplies the captions, passes address and
 * port to the connection manager, and in Actualiser reads them back together with the entity's
 * state. The instantiator creates that derived frame with the search criteria it was given.
 */
#include "console/pages/relais/FrameASChoixServeur.h"

#include "console/pages/relais/DialoguesPages.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"

TFrameASChoixServeur::TFrameASChoixServeur(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                                           const TypeCriteresChoixServeur& ACriteres, bool AAvecNomBase,
                                           const String& ACaption, const String& AInstruction)
    : TComposantImplemente(AOwner), FEntite(AEntite) {
  // Paired with DesabonnerActualisation in the destructor, with the same arguments. FEntite is a
  // bare pointer used there too, so the entity must outlive the page.
  FEntite->AbonnerActualisation(this, false);
  FPanelParametreConnexionServeur = CreerPanneauSansBiseau(this, this, TAlign::alClient, 0);
  FPanelTitreChoixServeur = new TZvPanelTitre(this);
  FPanelTitreChoixServeur->SetParent(FPanelParametreConnexionServeur);
  FPanelTitreChoixServeur->SetAlign(TAlign::alTop);
  FBtnDeconnecter = new TZvButton(this);
  FBtnDeconnecter->SetParent(FPanelTitreChoixServeur);
  FBtnDeconnecter->SetAlign(TAlign::alRight);
  // The entity decides what the click does. Actualiser follows at once so that the caption and
  // enabled state match the new state without waiting for the next refresh.
  FBtnDeconnecter->OnClick = [this](TObject*) {
    FEntite->ExecuterActionPrincipale();
    Actualiser();
  };
  FLabelAccesDirect = new TZvLabel(this);
  FLabelAccesDirect->SetParent(FPanelParametreConnexionServeur);
  FLabelAccesDirect->SetAlign(TAlign::alTop);
  TFont Police = FLabelAccesDirect->Font();
  Police.SetStyle({TFontStyle::fsBold});
  FLabelAccesDirect->SetFont(Police);
  FPnlConfigurationControleur = CreerPanneauSansBiseau(this, FPanelParametreConnexionServeur, TAlign::alTop, 90);

  FFrameConnexion = new TFrame_ConnexionServeurAvecDecouverte(AOwner);
  TypeReglagesRechercheUDP Reglages;
  Reglages.AvecNomBase = AAvecNomBase;
  Reglages.Criteres.NombreNumeros = ACriteres.NombreNumerosVersion;
  Reglages.Criteres.Produits = ACriteres.ProduitsAcceptes;
  Reglages.Criteres.Genres = ACriteres.GenresAcceptes;
  Reglages.Titre = ACaption;
  Reglages.Instruction = AInstruction;
  FFrameConnexion->ActiverRechercheUDP(Reglages);
  // These lambdas call pure virtual methods, which is possible only because they run after
  // construction, when the derived overrides are in place.
  FFrameConnexion->SurAdresseChangee = [this](TObject*, const String& AAdresse) { SurChangementAdresse(AAdresse); };
  FFrameConnexion->SurPortChange = [this](TObject*, Word APort) { SurChangementPort(APort); };
  FFrameConnexion->SurSaisiePortValidee = [this](TObject*) {
    if (FBtnDeconnecter->GetVisible())
      FBtnDeconnecter->SetFocus();
    else
      SetFocus();
  };
  // With a duration of 4000 and an interval of 400, this leaves room for about ten refreshes.
  FFrameConnexion->SurFinSaisie = [this](TObject*) {
    FEntite->ForcerActualisationPendant(DureeSuiviChoixServeur, IntervalleSuiviChoixServeur);
  };
  FFrameConnexion->SetParent(FPnlConfigurationControleur);
  FFrameConnexion->SetAlign(TAlign::alClient);
  OnPostInitSkinData = [this](TObject* ASender) { PanelParametreConnexionServeurPostInitSkinData(ASender); };
}

TFrameASChoixServeur::~TFrameASChoixServeur() { FEntite->DesabonnerActualisation(this, false); }

// The captions come first because the search button is placed from the label's width: a label at
// 10, 200 wide, with a scaled gap of 8, puts the button at 218.
void TFrameASChoixServeur::PanelParametreConnexionServeurPostInitSkinData(TObject*) {
  InitialiserLibelles();
  TZvLabel& Libelle = FFrameConnexion->LabelRechercheUDP();
  FFrameConnexion->BtnRechercheUDP().SetLeft(Libelle.Left() + Libelle.Width() + AdapterDPIEcran(8));
  Actualiser();
}

TFrameASChoixServeurDonnees::TFrameASChoixServeurDonnees(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                                                         const TypeCriteresChoixServeur& ACriteres)
    : TFrameASChoixServeur(AOwner, AEntite, ACriteres, true, String(), String()),
      FGestionConnexion(&AEntite->GetConnexionServeur()) {
  // Both calls are virtual and pure in the base, so they are made here rather than in the base
  // constructor.
  InitialiserLibelles();
  Actualiser();
}

void TFrameASChoixServeurDonnees::InitialiserLibelles() {
  FrameConnexion().LabelAdresseIP().SetCaption(ChoixServeur_RS_AdresseIp.Chaine());
  FrameConnexion().LabelPortTCP().SetCaption(ChoixServeur_RS_PortTcp.Chaine());
  FrameConnexion().LabelRechercheUDP().SetCaption(ChoixServeur_RS_Recherche.Chaine());
  PanelTitre().SetCaption(ChoixServeur_RS_Titre.Chaine());
  LabelAccesDirect().SetCaption(ChoixServeur_RS_AccesDirect.Chaine());
}

// The manager shows the relay's refusals; a relay without the service is shown here.
void TFrameASChoixServeurDonnees::SurChangementAdresse(const String& AAdresse) {
  // The exception stops here instead of leaving the event handler. The field is not reset; a later
  // Actualiser writes the manager's address back into it.
  try {
    FGestionConnexion->SetAdresseIp(AAdresse);
  } catch (const Exception& E) {
    AfficherErreurPage(E.Message());
  }
}

void TFrameASChoixServeurDonnees::SurChangementPort(Word APort) {
  try {
    FGestionConnexion->SetPortTcp(APort);
  } catch (const Exception& E) {
    AfficherErreurPage(E.Message());
  }
}

void TFrameASChoixServeurDonnees::Actualiser() {
  const Word Port = FGestionConnexion->GetPortTcp();
  const String Adresse = FGestionConnexion->GetAdresseIp();
  const Byte Etat = GetEntite()->GetEtatGenre();
  // Address, port and search share one condition: they can be changed only in the state
  // EtatRelaisDeconnecte.
  FrameConnexion().DefinirServeur(Adresse, Port, Etat == EtatRelaisDeconnecte);
  FrameConnexion().BtnRechercheUDP().SetEnabled(Etat == EtatRelaisDeconnecte);
  const TypeActionPrincipale Action = GetEntite()->MettreAJourActionPrincipale();
  BtnDeconnecter().SetCaption(Action.Libelle);
  BtnDeconnecter().SetEnabled(Action.Actif);
}

TInstanciateurChoixServeurAS::TInstanciateurChoixServeurAS(TGestionServeurAdministreRelais* AEntite,
                                                           const TypeCriteresChoixServeur& ACriteres)
    : TInstanciateurFrameAS(AEntite), FCriteres(ACriteres) {}

TControl* TInstanciateurChoixServeurAS::CreerFrame(TComponent* AOwner) {
  // The cast is unchecked; it relies on the constructor accepting only a
  // TGestionServeurAdministreRelais.
  return new TFrameASChoixServeurDonnees(AOwner, static_cast<TGestionServeurAdministreRelais*>(GetEntite()), FCriteres);
}
