/*
 * Builds the publication page in code, fills it from the settings held by the relay's
 * communication object, and sends each change back through that object. A click leads to one of
 * the sending methods, which pass their call to Envoyer; Envoyer sends, fetches the settings again
 * and calls Afficher. A refresh pass of the relay ends in Afficher too, which only reads what was
 * last fetched. The derived page decides, through GetAutorisations, which message appears and
 * whether the settings may change, so Afficher needs a fully constructed derived object.
 */
#include "console/pages/relais/FrameParametresPublicationRelais.h"

#include "console/pages/relais/DialoguesPages.h"

#include "communication/adresses/AdressesIp.h"
#include "noyau/systeme/PortsTcp.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/saisies/SaisieSurPlace.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvCheckBoxGroupBox.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/I_Saisies.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"

namespace {

// Font gives a copy here, so the new colour takes effect only through SetFont.
void Colorer(TControl& AControle, TColor ACouleur) {
  TFont Police = AControle.Font();
  Police.SetColor(ACouleur);
  AControle.SetFont(Police);
}

}  // namespace

// AEntite must not be null and must outlive the page: its configuration object is kept by address
// and the destructor unsubscribes from it. Afficher is not called here because it calls
// GetAutorisations, which is pure virtual in this class and has no usable override while this
// constructor runs.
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
  FPanelTitreConnexions = NouveauAligne<TZvPanelTitre>(this, TAlign::alTop);
  FPanelTitreConnexions->SetCaption(u" "_s + Publication_RS_Titre.Chaine());
  FLabelMessage = NouveauAligne<TZvLabel>(this, TAlign::alTop);
  Colorer(*FLabelMessage, clRed);

  FGBConfigurationTCP = NouveauAligne<TZvGroupBox>(this, TAlign::alTop);
  FGBConfigurationTCP->SetHeight(AdapterDPIEcran(150));
  FGBConfigurationTCP->SetCaption(ATextes.CaptionTCP);
  NouveauAligne<TZvLabel>(FGBConfigurationTCP, TAlign::alTop, this)->SetCaption(Publication_RS_Adresse.Chaine());
  FEditNomAvecDomaine = NouveauAligne<TZvEdit>(FGBConfigurationTCP, TAlign::alTop, this);
  FEditNomAvecDomaine->SetReadOnly(true);
  NouveauAligne<TZvLabel>(FGBConfigurationTCP, TAlign::alTop, this)->SetCaption(Publication_RS_PortTCP.Chaine());
  FPanelSaisiePortDEcouteTCP = NouveauAligne<TZvPanelEdit>(FGBConfigurationTCP, TAlign::alTop, this);
  // The tag tells the two port fields apart: PanelSaisiePortClick reads it and hands it to
  // EnvoyerPort, where 0 means UDP and another value means TCP. Both places must agree with the
  // tags set here.
  FPanelSaisiePortDEcouteTCP->SetTag(1);
  FLabelErreurActivationTCP = NouveauAligne<TZvLabel>(FGBConfigurationTCP, TAlign::alTop, this);
  Colorer(*FLabelErreurActivationTCP, clRed);
  FBtnRetenterActivationTCP = NouveauAligne<TZvButton>(FGBConfigurationTCP, TAlign::alTop, this);
  FBtnRetenterActivationTCP->SetCaption(Publication_RS_RetenterTCP.Chaine());
  FBtnRetenterActivationTCP->OnClick = [this](TObject*) { RetenterActivationTCP(); };
  FLabelCommentaireTCP = NouveauAligne<TZvLabel>(FGBConfigurationTCP, TAlign::alTop, this);
  FLabelCommentaireTCP->SetCaption(ATextes.CommentaireTCP);

  FGBConfigurationUDP = NouveauAligne<TZvCheckBoxGroupBox>(this, TAlign::alTop);
  FGBConfigurationUDP->SetHeight(AdapterDPIEcran(120));
  FGBConfigurationUDP->SetCaption(ATextes.CaptionUDP);
  FGBConfigurationUDP->SetOnCBClick([this](TObject*) { EnvoyerActiverUDP(FGBConfigurationUDP->GetCBChecked()); });
  FLabelCommentaireUDP = NouveauAligne<TZvLabel>(FGBConfigurationUDP, TAlign::alTop, this);
  FLabelCommentaireUDP->SetCaption(FCommentaireUDP);
  NouveauAligne<TZvLabel>(FGBConfigurationUDP, TAlign::alTop, this)->SetCaption(Publication_RS_PortUDP.Chaine());
  FPanelSaisiePortDEcouteUDP = NouveauAligne<TZvPanelEdit>(FGBConfigurationUDP, TAlign::alTop, this);
  FPanelSaisiePortDEcouteUDP->SetTag(0);
  NouveauAligne<TZvLabel>(FGBConfigurationUDP, TAlign::alTop, this)
      ->SetCaption(Publication_RS_AdresseMulticast.Chaine());
  FEditAdresseMulticast = NouveauAligne<TZvPanelEdit>(FGBConfigurationUDP, TAlign::alTop, this);

  FGBIPv6 = NouveauAligne<TZvGroupBox>(this, TAlign::alTop);
  FGBIPv6->SetHeight(AdapterDPIEcran(50));
  FGBIPv6->SetCaption(Publication_RS_ConfigurationIP.Chaine());
  FCbIPv6 = NouveauAligne<TZvCheckBox>(FGBIPv6, TAlign::alTop, this);
  FCbIPv6->SetCaption(ATextes.CaptionIPv6);
  // Set once, at creation: Afficher renews the tick but never this state, so IPv6 can be changed
  // from this page only when the relay is local, whatever GetAutorisations says.
  FCbIPv6->SetEnabled(FEntite->EstLocal());
  FCbIPv6->OnClick = [this](TObject*) { EnvoyerIPv6(FCbIPv6->GetChecked()); };

  for (TZvPanelEdit* const Port : {FPanelSaisiePortDEcouteUDP, FPanelSaisiePortDEcouteTCP}) {
    // Port is captured by value, because the loop variable is gone when the click comes.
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
  // One label serves two purposes: an activation error takes the place of the explanatory text,
  // and FCommentaireUDP is kept so that the text can come back once the error is cleared.
  FLabelCommentaireUDP->SetCaption(ErreurUDP ? Parametres.ErreurActivationUDP : FCommentaireUDP);
  Colorer(*FLabelCommentaireUDP, ErreurUDP ? CouleurErreurActivationUDP : clBlack);

  FLabelMessage->SetCaption(Message);
  FLabelMessage->SetVisible(AfficherMessage);

  // An empty group is shown as an empty field and never reaches the address conversion.
  FEditAdresseMulticast->SetCaption(
      Parametres.AdresseGroupeMulticast.isEmpty()
          ? String()
          : AdresseIpEnChaine(Parametres.AdresseGroupeMulticast, TypeFormatIPv6::fiCompact));
  FPanelSaisiePortDEcouteUDP->SetCaption(PortTcpEnChaine(Parametres.PortUDP));
  FPanelSaisiePortDEcouteTCP->SetCaption(PortTcpEnChaine(Parametres.PortTCP));

  // The tick is set without its click event: otherwise showing a value would call
  // EnvoyerActiverUDP, which sends and then shows again.
  FGBConfigurationUDP->SetCBCheckedSansClic(Parametres.ActiverUDP);
  FGBConfigurationUDP->SetEnabled(Modifiable);
  // The UDP fields need both conditions. With Modifiable true and ActiverUDP false they are
  // disabled and their hint names the box to tick; with Modifiable false they are disabled without
  // a hint, since ticking the box would not open them.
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

// The fetch must come between the sending and the display, or Afficher would show the settings
// from before the change. An exception from either call gives false and leaves the controls
// undrawn, so a caller that needs them put back does it itself. False does not prove that nothing
// was sent: the fetch may be what failed.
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
  // Envoyer draws the page only on success; after a failure this call brings back the last fetched
  // ports.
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
  // Adresse can be captured by reference because Envoyer runs the function before it returns.
  Envoyer([this, &Adresse] { FGestionConfCommunication->SetAdresseGroupeMulticast(Adresse); });
}

void TFrameParametresPublicationServeurAvecUDP::EnvoyerActiverUDP(bool AActiver) {
  Envoyer([this, AActiver] { FGestionConfCommunication->SetActiverUDP(AActiver); });
}

void TFrameParametresPublicationServeurAvecUDP::EnvoyerIPv6(bool AIPv6) {
  Envoyer([this, AIPv6] { FGestionConfCommunication->SetIPv6(AIPv6); });
}

void TFrameParametresPublicationServeurAvecUDP::RetenterActivationTCP() {
  // A retry is the known port sent again, which is why EnvoyerPort and this method do not filter
  // out an unchanged value.
  const Word Port = FGestionConfCommunication->GetParametres().PortTCP;
  Envoyer([this, Port] { FGestionConfCommunication->SetPortTCP(Port); });
}

void TFrameParametresPublicationServeurAvecUDP::PanelSaisiePortClick(TZvPanelEdit* APanel) {
  const TypeParametresConfCommunication& Parametres = FGestionConfCommunication->GetParametres();
  const Integer Tag = Integer(APanel->GetTag());
  // The entry works on a copy, so the fetched settings stay as they are if it is abandoned;
  // Afficher then restores the field.
  Word Port = Tag == 0 ? Parametres.PortUDP : Parametres.PortTCP;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  if (SaisirPortTcpSurPlace(Port, APanel, Rect(0, 0, APanel->Width(), APanel->Height()), Touche, true, false, 0, false,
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
  // The cast is not checked, so this object must be created with a relay entity. The texts are
  // matched by position and are all of one type: UDP caption and comment, TCP caption and comment,
  // then IPv6. A swapped pair would still compile.
  return new TFrameParametresPublicationRelais(
      AOwner, static_cast<TGestionServeurAdministreRelais*>(GetEntite()),
      TypeTextesPublication{PublicationRelais_RS_GroupeUDP.Chaine(), PublicationRelais_RS_CommentaireUDP.Chaine(),
                            PublicationRelais_RS_GroupeTCP.Chaine(), PublicationRelais_RS_CommentaireTCP.Chaine(),
                            PublicationRelais_RS_IPv6.Chaine()});
}
