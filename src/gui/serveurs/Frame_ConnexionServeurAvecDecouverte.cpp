/*
 * Shows a server's address and TCP port in two panels that open an entry in place when clicked,
 * and can fill both from the UDP search window. A newly typed address leads straight on to the
 * port entry, which signals the end of the whole. The owner follows changes through the Sur...
 * callbacks, each optional; FPort holds the port last set and decides whether a typed one is a
 * change. The search controls stay hidden until ActiverRechercheUDP is called.
 */
#include "gui/serveurs/Frame_ConnexionServeurAvecDecouverte.h"

#include "application/ImplInformationApplication.h"
#include "communication/adresses/AdressesIp.h"
#include "noyau/systeme/PortsTcp.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/saisies/SaisieSurPlace.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/decouverte/ParametresRechercheUDP.h"

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurAdresse = 200;
constexpr Integer LargeurPort = 60;
constexpr Integer HauteurLibelle = 16;
constexpr Integer Hauteur = 22;
constexpr Integer Ecart = 5;
// A limit on the text typed, not a size on screen, so it is passed on without DPI scaling.
constexpr Integer LongueurMaxAdresse = 100;

}  // namespace

TFrame_ConnexionServeurAvecDecouverte::TFrame_ConnexionServeurAvecDecouverte(TComponent* AOwner)
    : TZvSkinFrame(AOwner),
      FLabelAdresseIP(new TZvLabel(this)),
      FLabelPortTCP(new TZvLabel(this)),
      FEditAdresseIP(new TZvPanelEdit(this)),
      FEditPortTCP(new TZvPanelEdit(this)),
      FBtnRechercheUDP(new TZvFlatBoutonImage(this)),
      FLabelRechercheUDP(new TZvLabel(this)) {
  SetName(u"Frame_ConnexionServeurAvecDecouverte"_s);
  const Integer LEcart = AdapterDPIEcran(Ecart);
  const Integer HautChamps = AdapterDPIEcran(HauteurLibelle);
  // Each label above its edit.
  for (const auto& [Libelle, Edit, Largeur] : {std::tuple{FLabelAdresseIP, FEditAdresseIP, LargeurAdresse},
                                               std::tuple{FLabelPortTCP, FEditPortTCP, LargeurPort}}) {
    Libelle->SetParent(this);
    Libelle->SetBounds(0, 0, AdapterDPIEcran(Largeur), HautChamps);
    Edit->SetWidth(AdapterDPIEcran(Largeur));
  }
  // Lays the controls out from left to right, each starting where the previous one ends plus the
  // gap, which is why the edits got their widths first. At 96 DPI the address edit is at 0, the
  // port edit at 200 + 5 = 205 and the search button at 205 + 60 + 5 = 270.
  Integer Gauche = 0;
  for (TControl* const Controle :
       std::initializer_list<TControl*>{FEditAdresseIP, FEditPortTCP, FBtnRechercheUDP, FLabelRechercheUDP}) {
    Controle->SetParent(this);
    Controle->SetLeft(Gauche);
    Controle->SetTop(HautChamps);
    Gauche += Controle->Width() + LEcart;
  }
  // Possible only now that the loop has placed the port edit; the address label stays at 0, above
  // its own.
  FLabelPortTCP->SetLeft(FEditPortTCP->Left());
  SetHeight(HautChamps + AdapterDPIEcran(Hauteur));
  FBtnRechercheUDP->SetImagePng(u"SystemeRechercher"_s);
  FLabelRechercheUDP->SetCaption(Frame_ConnexionServeurAvecDecouverte_RS_Rechercher.Chaine());
  for (TControl* const Controle : std::initializer_list<TControl*>{FBtnRechercheUDP, FLabelRechercheUDP}) {
    Controle->SetVisible(false);
    Controle->OnClick = [this](TObject*) { RechercherServeur(); };
  }
  FEditAdresseIP->OnClick = [this](TObject*) { SaisirAdresse(); };
  FEditPortTCP->OnClick = [this](TObject*) { SaisirPort(); };
  // A press on either edit ends the entry running over the other.
  for (TZvPanelEdit* const Edit : {FEditAdresseIP, FEditPortTCP})
    Edit->OnMouseDown = [](TObject*, TMouseButton, TShiftState, Integer, Integer) {
      // The press comes before the click that opens the new entry, so the old one is over by then.
      TSingletonGestionSaisies::SortirSiEnSaisie(false);
    };
}

void TFrame_ConnexionServeurAvecDecouverte::ActiverRechercheUDP(const TypeReglagesRechercheUDP& AReglages) {
  FReglages = AReglages;
  FBtnRechercheUDP->SetVisible(true);
  FLabelRechercheUDP->SetVisible(true);
}

// Loads the values without calling any Sur... callback, so the owner is not told of what it has
// just set.
void TFrame_ConnexionServeurAvecDecouverte::DefinirServeur(const String& AAdresse, Word APort, bool AEnabled) {
  FPort = APort;
  FEditAdresseIP->SetCaption(AAdresse);
  FEditPortTCP->SetCaption(PortTcpEnChaine(APort));
  for (TControl* const Controle : std::initializer_list<TControl*>{FEditAdresseIP, FEditPortTCP, FBtnRechercheUDP})
    Controle->SetEnabled(AEnabled);
}

void TFrame_ConnexionServeurAvecDecouverte::SaisirAdresse() {
  const String Avant = FEditAdresseIP->GetCaption();
  String Texte = Avant;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  // An entry given up, left empty or unchanged stops here: the caption stays and the port entry
  // does not follow.
  if (!SaisirSurPlace(FEditAdresseIP, LongueurMaxAdresse, true, false, nullptr, Touche, Texte) || Texte.isEmpty() ||
      Texte == Avant)
    return;
  Texte = Texte.trimmed();
  FEditAdresseIP->SetCaption(Texte);
  // The address is reported before the port entry opens, so the owner knows it when the port
  // callbacks arrive.
  SignalerAdresse(Texte);
  SaisirPort();
}

void TFrame_ConnexionServeurAvecDecouverte::SaisirPort() {
  Word Port = FPort;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  const TRect Zone = Rect(0, 0, FEditPortTCP->Width(), FEditPortTCP->Height());
  if (SaisirPortTcpSurPlace(Port, FEditPortTCP, Zone, Touche, true, false, 0, false, {})) {
    // Compared before FPort is overwritten, so FPort still holds the old port during the callback.
    // With FPort at 8080, validating 8080 again skips SurPortChange but still calls
    // SurSaisiePortValidee.
    if (Port != FPort && SurPortChange) SurPortChange(this, Port);
    FPort = Port;
    FEditPortTCP->SetCaption(PortTcpEnChaine(Port));
    if (SurSaisiePortValidee) SurSaisiePortValidee(this);
  }
  // Reached whether the port was validated or not.
  if (SurFinSaisie) SurFinSaisie(this);
}

void TFrame_ConnexionServeurAvecDecouverte::RechercherServeur() {
  try {
    const IRef<IParametresRechercheUDP> Parametres = TSingletonDictionnaireExtensions::Get<IParametresRechercheUDP>();
    const IRef<IInformationApplication> Console = GetInformationApplication();
    TypeParametresRechercheUDPClient Courants = Parametres->GetParametresCourants();
    TypeAffichageServeurUDP Serveur;
    // Courants goes in with the current settings and comes back with those the window last had,
    // even when no server is chosen.
    if (TFicheRechercheServeurParUDP::RechercherServeurParUDP(
            Courants, Parametres->GetParametresParDefaut(), Console.Get(), FReglages,
            Frame_ConnexionServeurAvecDecouverte_RS_Selectionner.Chaine(), Serveur)) {
      // The address the answer came from: the host name it claims may lead elsewhere.
      FEditAdresseIP->SetCaption(Serveur.StrAdresseIp);
      SignalerAdresse(Serveur.StrAdresseIp);
      // The chosen server's port is sent even when it is the one shown.
      if (Serveur.PortTCP != 0) {
        // A server with port 0 changes the address only and leaves the port as it was.
        FEditPortTCP->SetCaption(PortTcpEnChaine(Serveur.PortTCP));
        if (SurPortChange) SurPortChange(this, Serveur.PortTCP);
        FPort = Serveur.PortTCP;
      }
    }
    // Outside the test above: a port or group changed in the window is kept for the next search
    // even if the user picked nothing.
    Parametres->SetPortUDP(Courants.PortUDP);
    Parametres->SetAdresseMulticastIPv4(Courants.AdresseMulticastIPv4);
    Parametres->SetAdresseMulticastIPv6(Courants.AdresseMulticastIPv6);
  } catch (const Exception&) {
    // The search shows its own errors; a missing setting leaves the frame as it was.
  }
  // Also runs after a search closed without a choice or ended by a caught exception.
  if (SurFinSaisie) SurFinSaisie(this);
}

void TFrame_ConnexionServeurAvecDecouverte::SignalerAdresse(const String& AAdresse) {
  String SansBlancs = AAdresse;
  SansBlancs.removeIf([](QChar C) { return C.isSpace(); });
  if (SansBlancs.isEmpty() || !SurAdresseChangee) return;
  TBytes Octets;
  SurAdresseChangee(this, TryChaineEnAdresseIp(SansBlancs, Octets) ? SansBlancs : AAdresse);
}
