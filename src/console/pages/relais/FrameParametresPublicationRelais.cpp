#include "console/pages/relais/FrameParametresPublicationRelais.h"

#include "console/pages/relais/DialoguesPages.h"

#include "communication/adresses/AdressesIp.h"
#include "noyau/systeme/PortsTcp.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/saisies/SaisieSurPlace.h"
#include "fenetres/fenetres/ZvCheckBoxGroupBox.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/I_Saisies.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"

namespace {

template <class T>
T* Placer(T* AControle, TWinControl* AParent, TAlign AAlign, Integer AHauteur = 0) {
  AControle->SetParent(AParent);
  AControle->SetAlign(AAlign);
  if (AHauteur > 0) AControle->SetHeight(AdapterDPIEcran(AHauteur));
  return AControle;
}

TZvLabel* Libelle(TComponent* AOwner, TWinControl* AParent, const String& ATexte) {
  auto* const LLibelle = Placer(new TZvLabel(AOwner), AParent, TAlign::alTop);
  LLibelle->SetCaption(ATexte);
  return LLibelle;
}

void Colorer(TControl& AControle, TColor ACouleur) {
  TFont Police = AControle.Font();
  Police.SetColor(ACouleur);
  AControle.SetFont(Police);
}

}  // namespace

TFrameParametresPublicationServeurAvecUDP::TFrameParametresPublicationServeurAvecUDP(
    TComponent* AOwner, TGestionServeurAdministreRelais* AEntite, const TypeTextesPublication& ATextes)
    : TComposantImplemente(AOwner),
      FEntite(AEntite),
      FGestionConfCommunication(&AEntite->GetConfCommunication()),
      FCommentaireUDP(ATextes.CommentaireUDP) {
  FEntite->AbonnerActualisation(this, false);
  CreerControles(ATextes);
}

TFrameParametresPublicationServeurAvecUDP::~TFrameParametresPublicationServeurAvecUDP() {
  FEntite->DesabonnerActualisation(this, false);
}

TZvCustomGroupBox& TFrameParametresPublicationServeurAvecUDP::GBConfigurationTCP() const {
  return *FGBConfigurationTCP;
}

void TFrameParametresPublicationServeurAvecUDP::CreerControles(const TypeTextesPublication& ATextes) {
  FPanelTitreConnexions = Placer(new TZvPanelTitre(this), this, TAlign::alTop);
  FPanelTitreConnexions->SetCaption(u" "_s + Publication_RS_Titre.Chaine());
  FLabelMessage = Placer(new TZvLabel(this), this, TAlign::alTop);
  Colorer(*FLabelMessage, clRed);

  FGBConfigurationTCP = Placer(new TZvGroupBox(this), this, TAlign::alTop, 150);
  FGBConfigurationTCP->SetCaption(ATextes.CaptionTCP);
  Libelle(this, FGBConfigurationTCP, Publication_RS_Adresse.Chaine());
  FEditNomAvecDomaine = Placer(new TZvEdit(this), FGBConfigurationTCP, TAlign::alTop);
  FEditNomAvecDomaine->SetReadOnly(true);
  Libelle(this, FGBConfigurationTCP, Publication_RS_PortTCP.Chaine());
  FPanelSaisiePortDEcouteTCP = Placer(new TZvPanelEdit(this), FGBConfigurationTCP, TAlign::alTop);
  FPanelSaisiePortDEcouteTCP->SetTag(1);
  FLabelErreurActivationTCP = Placer(new TZvLabel(this), FGBConfigurationTCP, TAlign::alTop);
  Colorer(*FLabelErreurActivationTCP, clRed);
  FBtnRetenterActivationTCP = Placer(new TZvButton(this), FGBConfigurationTCP, TAlign::alTop);
  FBtnRetenterActivationTCP->SetCaption(Publication_RS_RetenterTCP.Chaine());
  FBtnRetenterActivationTCP->OnClick = [this](TObject*) { RetenterActivationTCP(); };
  FLabelCommentaireTCP = Libelle(this, FGBConfigurationTCP, ATextes.CommentaireTCP);

  FGBConfigurationUDP = Placer(new TZvCheckBoxGroupBox(this), this, TAlign::alTop, 120);
  FGBConfigurationUDP->SetCaption(ATextes.CaptionUDP);
  FGBConfigurationUDP->SetOnCBClick([this](TObject*) { EnvoyerActiverUDP(FGBConfigurationUDP->GetCBChecked()); });
  FLabelCommentaireUDP = Libelle(this, FGBConfigurationUDP, FCommentaireUDP);
  Libelle(this, FGBConfigurationUDP, Publication_RS_PortUDP.Chaine());
  FPanelSaisiePortDEcouteUDP = Placer(new TZvPanelEdit(this), FGBConfigurationUDP, TAlign::alTop);
  FPanelSaisiePortDEcouteUDP->SetTag(0);
  Libelle(this, FGBConfigurationUDP, Publication_RS_AdresseMulticast.Chaine());
  FEditAdresseMulticast = Placer(new TZvPanelEdit(this), FGBConfigurationUDP, TAlign::alTop);

  FGBIPv6 = Placer(new TZvGroupBox(this), this, TAlign::alTop, 50);
  FGBIPv6->SetCaption(Publication_RS_ConfigurationIP.Chaine());
  FCbIPv6 = Placer(new TZvCheckBox(this), FGBIPv6, TAlign::alTop);
  FCbIPv6->SetCaption(ATextes.CaptionIPv6);
  FCbIPv6->SetEnabled(FEntite->EstLocal());
  FCbIPv6->OnClick = [this](TObject*) { EnvoyerIPv6(FCbIPv6->GetChecked()); };

  for (TZvPanelEdit* const Port : {FPanelSaisiePortDEcouteUDP, FPanelSaisiePortDEcouteTCP}) {
    Port->OnClick = [this, Port](TObject*) { PanelSaisiePortClick(Port); };
    // A click on a field abandons the entry open on the other.
    Port->OnMouseDown = [](TObject*, TMouseButton, TShiftState, Integer, Integer) {
      TSingletonGestionSaisies::SortirSiEnSaisie(true);
    };
  }
  FEditAdresseMulticast->OnClick = [this](TObject*) { EditAdresseMulticastClick(); };
}

void TFrameParametresPublicationServeurAvecUDP::Afficher() {
  const TypeParametresConfCommunication& Parametres = FGestionConfCommunication->GetParametres();
  String Message;
  bool AfficherMessage = false;
  bool Modifiable = false;
  GetAutorisations(FGestionConfCommunication->GetEtat(), Message, AfficherMessage, Modifiable);

  const bool ErreurTCP = !Parametres.ErreurActivationTCP.isEmpty();
  FLabelErreurActivationTCP->SetVisible(ErreurTCP);
  FLabelErreurActivationTCP->SetCaption(Parametres.ErreurActivationTCP);
  Colorer(*FGBConfigurationTCP, ErreurTCP ? clRed : clBlack);
  FBtnRetenterActivationTCP->SetVisible(ErreurTCP);

  const bool ErreurUDP = !Parametres.ErreurActivationUDP.isEmpty();
  FLabelCommentaireUDP->SetCaption(ErreurUDP ? Parametres.ErreurActivationUDP : FCommentaireUDP);
  Colorer(*FLabelCommentaireUDP, ErreurUDP ? CouleurErreurActivationUDP : clBlack);

  FLabelMessage->SetCaption(Message);
  FLabelMessage->SetVisible(AfficherMessage);

  FEditAdresseMulticast->SetCaption(
      Parametres.AdresseGroupeMulticast.isEmpty()
          ? String()
          : AdresseIpEnChaine(Parametres.AdresseGroupeMulticast, TypeFormatIPv6::fiCompact));
  FPanelSaisiePortDEcouteUDP->SetCaption(PortTcpEnChaine(Parametres.PortUDP));
  FPanelSaisiePortDEcouteTCP->SetCaption(PortTcpEnChaine(Parametres.PortTCP));

  FGBConfigurationUDP->SetCBCheckedSansClic(Parametres.ActiverUDP);
  FGBConfigurationUDP->SetEnabled(Modifiable);
  const bool ChampsUDP = Parametres.ActiverUDP && Modifiable;
  FPanelSaisiePortDEcouteUDP->SetEnabled(ChampsUDP);
  FEditAdresseMulticast->SetEnabled(ChampsUDP);
  const String Aide = Modifiable && !ChampsUDP
                          ? Format(Publication_RS_CocherPourModifier_S, {FGBConfigurationUDP->GetCaption()})
                          : String();
  FPanelSaisiePortDEcouteUDP->SetHint(Aide);
  FEditAdresseMulticast->SetHint(Aide);

  FGBConfigurationTCP->SetEnabled(Modifiable);
  SetCheckedSansOnClick(FCbIPv6, Parametres.IPv6);
  FEditNomAvecDomaine->SetText(Parametres.NomMachineAvecDomaine);
}

bool TFrameParametresPublicationServeurAvecUDP::Envoyer(const std::function<void()>& AEnvoi) {
  try {
    AEnvoi();
    FGestionConfCommunication->Actualiser();
  } catch (const Exception& E) {
    AfficherErreurPage(E.Message());
    return false;
  }
  Afficher();
  return true;
}

void TFrameParametresPublicationServeurAvecUDP::EnvoyerPort(Integer ATag, Word APort) {
  if (!Envoyer([this, ATag, APort] {
        if (ATag == 0)
          FGestionConfCommunication->SetPortUDP(APort);
        else
          FGestionConfCommunication->SetPortTCP(APort);
      }))
    Afficher();
}

void TFrameParametresPublicationServeurAvecUDP::EnvoyerAdresseMulticast(const String& ATexte) {
  const String Texte = ATexte.trimmed();
  if (Texte.isEmpty() || Texte == FEditAdresseMulticast->GetCaption()) return;
  TBytes Adresse;
  if (!TryChaineEnAdresseIp(Texte, Adresse)) {
    AfficherErreurPage(Format(RS_ChaineNonAdresseIp, {Texte}));
    return;
  }
  Envoyer([this, &Adresse] { FGestionConfCommunication->SetAdresseGroupeMulticast(Adresse); });
}

void TFrameParametresPublicationServeurAvecUDP::EnvoyerActiverUDP(bool AActiver) {
  Envoyer([this, AActiver] { FGestionConfCommunication->SetActiverUDP(AActiver); });
}

void TFrameParametresPublicationServeurAvecUDP::EnvoyerIPv6(bool AIPv6) {
  Envoyer([this, AIPv6] { FGestionConfCommunication->SetIPv6(AIPv6); });
}

void TFrameParametresPublicationServeurAvecUDP::RetenterActivationTCP() {
  const Word Port = FGestionConfCommunication->GetParametres().PortTCP;
  Envoyer([this, Port] { FGestionConfCommunication->SetPortTCP(Port); });
}

void TFrameParametresPublicationServeurAvecUDP::PanelSaisiePortClick(TZvPanelEdit* APanel) {
  const TypeParametresConfCommunication& Parametres = FGestionConfCommunication->GetParametres();
  const Integer Tag = Integer(APanel->GetTag());
  Word Port = Tag == 0 ? Parametres.PortUDP : Parametres.PortTCP;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  if (SaisirPortTcpSurPlace(Port, APanel, Rect(0, 0, APanel->Width(), APanel->Height()), Touche, false, false, 0, false,
                            {}))
    EnvoyerPort(Tag, Port);
  else
    Afficher();
}

void TFrameParametresPublicationServeurAvecUDP::EditAdresseMulticastClick() {
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  String Texte = FEditAdresseMulticast->GetCaption();
  if (SaisirSurPlace(FEditAdresseMulticast, LongueurMaxAdresseMulticast, true, false, nullptr, Touche, Texte))
    EnvoyerAdresseMulticast(Texte);
}

TControl* TInstanciateurFrameParametresPublicationRelais::CreerFrame(TComponent* AOwner) {
  return new TFrameParametresPublicationRelais(
      AOwner, static_cast<TGestionServeurAdministreRelais*>(GetEntite()),
      TypeTextesPublication{PublicationRelais_RS_GroupeUDP.Chaine(), PublicationRelais_RS_CommentaireUDP.Chaine(),
                            PublicationRelais_RS_GroupeTCP.Chaine(), PublicationRelais_RS_CommentaireTCP.Chaine(),
                            PublicationRelais_RS_IPv6.Chaine()});
}
