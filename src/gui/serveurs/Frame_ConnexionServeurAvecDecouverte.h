#pragma once
// The address and TCP port of a server, each typed in place over its edit under its label, with a button that searches the
// servers of the local network (hidden until the owner enables the search) and copies the one chosen. The
// owner hears of each change through the notifications. Main thread only.

#include "fenetres/fenetres/ZvFrame.h"
#include "gui/serveurs/FicheRechercheServeurParUDP.h"

inline constexpr TChaineRessource Frame_ConnexionServeurAvecDecouverte_RS_Rechercher{
    u"Rechercher sur le réseau", u"Frame_ConnexionServeurAvecDecouverte_RS_Rechercher"};
inline constexpr TChaineRessource Frame_ConnexionServeurAvecDecouverte_RS_Selectionner{
    u"Sélectionner", u"Frame_ConnexionServeurAvecDecouverte_RS_Selectionner"};

class TZvFlatBoutonImage;
class TZvLabel;
class TZvPanelEdit;

using TAdresseChangeeEvent = std::function<void(TObject* Sender, const String& AAdresse)>;
using TPortChangeEvent = std::function<void(TObject* Sender, Word APort)>;

class TFrame_ConnexionServeurAvecDecouverte final : public TZvSkinFrame {
  NORVIK_CLASSE(TFrame_ConnexionServeurAvecDecouverte, TZvSkinFrame);

  explicit TFrame_ConnexionServeurAvecDecouverte(TComponent* AOwner);

  // Shows the search button and its label, the search to run with these settings.
  void ActiverRechercheUDP(const TypeReglagesRechercheUDP& AReglages);
  void DefinirServeur(const String& AAdresse, Word APort, bool AEnabled);
  Word GetPort() const { return FPort; }

  // The in-place entries, as a click on each edit opens them.
  void SaisirAdresse();
  void SaisirPort();
  // The search of the button: the settings and the console from the registry.
  void RechercherServeur();

  TZvLabel& LabelAdresseIP() { return *FLabelAdresseIP; }
  TZvLabel& LabelPortTCP() { return *FLabelPortTCP; }
  TZvPanelEdit& EditAdresseIP() { return *FEditAdresseIP; }
  TZvPanelEdit& EditPortTCP() { return *FEditPortTCP; }
  TZvFlatBoutonImage& BtnRechercheUDP() { return *FBtnRechercheUDP; }
  TZvLabel& LabelRechercheUDP() { return *FLabelRechercheUDP; }

  TAdresseChangeeEvent SurAdresseChangee;
  TPortChangeEvent SurPortChange;
  TNotifyEvent SurSaisiePortValidee;
  TNotifyEvent SurFinSaisie;

protected:
  ~TFrame_ConnexionServeurAvecDecouverte() override = default;

private:
  // The address without its blanks when it reads so, else as typed; nothing for an empty one.
  void SignalerAdresse(const String& AAdresse);

  TZvLabel* FLabelAdresseIP;
  TZvLabel* FLabelPortTCP;
  TZvPanelEdit* FEditAdresseIP;
  TZvPanelEdit* FEditPortTCP;
  TZvFlatBoutonImage* FBtnRechercheUDP;
  TZvLabel* FLabelRechercheUDP;
  Word FPort = 0;
  TypeReglagesRechercheUDP FReglages;
};
