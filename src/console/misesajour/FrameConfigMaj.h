#pragma once
// The update settings page of an update client: the state of its link with its update service, its settings
// (automatic update, silent at a fixed hour or as soon as possible, at each start or each connection), the
// search for a newer version and the service's journal. Each change of a control is sent at once, one
// SetParam a change; nothing waits for an Apply. The page works on any update client: the console's own in
// the update dialog, or a relay's on the relay's page. Only the console's own client is shown beside this
// machine's update service (its stopped state and the link that starts it): a relay's page says nothing of
// this machine. The advanced view, chosen when the page is made, shows the group box with its two choices
// and always the start box. Main thread.

#include "application/misesajour/I_ClientSvcMaj.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "serveurs/servicesnt/GestionServicesNT.h"

class TZvButton;
class TZvCheckBox;
class TZvCheckBoxGroupBox;
class TZvLabel;
class TZvPanelEdit;
class TZvRadioButton;
class TZvCustomSkinPanel;

inline constexpr TChaineRessource FrameConfigMaj_RS_ServiceArrete{u"Le service de mise à jour est arrêté.",
                                                                  u"FrameConfigMaj_RS_ServiceArrete"};
inline constexpr TChaineRessource FrameConfigMaj_RS_DemarrerService{u"Démarrer le service de mise à jour",
                                                                    u"FrameConfigMaj_RS_DemarrerService"};
inline constexpr TChaineRessource FrameConfigMaj_RS_SansInternet_S{
    u"%s est connecté au service de mise à jour, mais ce dernier ne parvient pas à accéder à internet.",
    u"FrameConfigMaj_RS_SansInternet_S"};
inline constexpr TChaineRessource FrameConfigMaj_RS_Connecte_S{u"%s est connecté au service de mise à jour.",
                                                               u"FrameConfigMaj_RS_Connecte_S"};
inline constexpr TChaineRessource FrameConfigMaj_RS_NonConnecte_S{
    u"%s ne parvient pas à accéder au service de mise à jour.", u"FrameConfigMaj_RS_NonConnecte_S"};
inline constexpr TChaineRessource FrameConfigMaj_RS_ActiverMajAutomatique{u"Activer la mise à jour automatique",
                                                                          u"FrameConfigMaj_RS_ActiverMajAutomatique"};
inline constexpr TChaineRessource FrameConfigMaj_RS_MajHeureFixe{u"Mettre à jour silencieusement à heure fixe",
                                                                 u"FrameConfigMaj_RS_MajHeureFixe"};
inline constexpr TChaineRessource FrameConfigMaj_RS_MajDesQuePossible{u"Mettre à jour silencieusement dès que possible",
                                                                      u"FrameConfigMaj_RS_MajDesQuePossible"};
inline constexpr TChaineRessource FrameConfigMaj_RS_MajDemarrage_S{u"Mettre à jour à chaque démarrage de %s",
                                                                   u"FrameConfigMaj_RS_MajDemarrage_S"};
inline constexpr TChaineRessource FrameConfigMaj_RS_MajConnexion{u"Mettre à jour à chaque connexion",
                                                                 u"FrameConfigMaj_RS_MajConnexion"};
inline constexpr TChaineRessource FrameConfigMaj_RS_Rechercher{u"Rechercher les mises à jour maintenant",
                                                               u"FrameConfigMaj_RS_Rechercher"};
inline constexpr TChaineRessource FrameConfigMaj_RS_Journal{u"Voir le journal du service de mise à jour",
                                                            u"FrameConfigMaj_RS_Journal"};
inline constexpr TChaineRessource FrameConfigMaj_RS_MeilleureVersion_S{
    u"Il existe une mise à jour plus récente : %s, nous vous recommandons de l'installer.",
    u"FrameConfigMaj_RS_MeilleureVersion_S"};

// The colours of the link's state (blue-green-red values).
inline constexpr TColor CouleurMajSansInternet = 0x00A5FF;
inline constexpr TColor CouleurMajConnecte = 0x008000;
inline constexpr TColor CouleurMajNonConnecte = 0x0000FF;

class TFrameConfigMaj : public TZvSkinFrame {
  NORVIK_CLASSE(TFrameConfigMaj, TZvSkinFrame);

  // AVueAvancee: Shift and Ctrl alone were held when the page was asked for.
  TFrameConfigMaj(TComponent* AOwner, bool AVueAvancee);

  // Binds the page to AClient and fills it, after waiting (at most 3 s) for its service. AServicesMachine:
  // this machine's services, given with the console's own client only; nil, the update service's unit is
  // not read. Called once after the page is made, and again after the service was started.
  void InitialiserClientSvcMaj(const IRef<IClientSvcMaj>& AClient,
                               const IRef<IGestionServicesNT>& AServicesMachine = nullptr);

  bool EstVueAvancee() const { return FVueAvancee; }
  // The settings the controls show, as they are sent.
  TypeParamClientSvcMaj LireParametres() const;

  // What the controls do. A failure is shown and the client's settings are shown again.
  void SurModifMajAutomatique();
  // The in-place time entry over the hour; a validated hour is sent, a cancelled entry changes nothing.
  void EditerHeureMaj();
  void RechercherMaj();
  // AToutLeJournal: every category, the whole journal; otherwise the history's first page.
  void OuvrirJournal(bool AToutLeJournal);
  void DemarrerServiceMaj();

  TZvLabel& LabelConnecte() const { return *FLabelConnecte; }
  TZvLabel& HlAction() const { return *FHlAction; }
  TZvCheckBoxGroupBox& GbMajAutomatique() const { return *FGbMajAutomatique; }
  TZvRadioButton& RbMajHeureFixe() const { return *FRbMajHeureFixe; }
  TZvRadioButton& RbMajDesQuePossible() const { return *FRbMajDesQuePossible; }
  TZvCustomSkinPanel& PanelMajHeureFixe() const { return *FPanelMajHeureFixe; }
  TZvCheckBox& CbMajHeureFixe() const { return *FCbMajHeureFixe; }
  TZvCheckBox& CbMajDesQuePossible() const { return *FCbMajDesQuePossible; }
  TZvPanelEdit& EdHeureMaj() const { return *FEdHeureMaj; }
  TZvCheckBox& CbMajDemarrage() const { return *FCbMajDemarrage; }
  TZvButton& BtnRechercherMaj() const { return *FBtnRechercherMaj; }
  TZvButton& BtnJournal() const { return *FBtnJournal; }
  TZvLabel& LabelMeilleureVersion() const { return *FLabelMeilleureVersion; }

protected:
  ~TFrameConfigMaj() override = default;

  // A derived page that is the client's low-level part lets the client go before it is itself destroyed.
  void LibererClient() { FClient = nullptr; }
  // The client's settings and best version shown again, without asking its service.
  void ReafficherParametres();

private:
  void CreerControles();
  // True when this machine's update service is known to be stopped.
  bool ServiceMachineArrete();
  void AfficherConnexion();
  void AfficherParametres();
  void AppliquerDisponibilite();
  void AfficherMeilleureVersion();
  void Envoyer();

  const bool FVueAvancee;
  IRef<IClientSvcMaj> FClient;
  IRef<IGestionServicesNT> FServicesMachine;
  String FNomApplication;
  bool FModeHeureFixe = false;
  bool FModeDerniereVersion = false;
  Integer FHeureMaj = 0;
  Integer FGaucheBtnRechercher = 0;
  TZvLabel* FLabelConnecte;
  TZvLabel* FHlAction;
  TZvCheckBoxGroupBox* FGbMajAutomatique;
  TZvRadioButton* FRbMajHeureFixe;
  TZvRadioButton* FRbMajDesQuePossible;
  TZvCustomSkinPanel* FPanelMajHeureFixe;
  TZvCheckBox* FCbMajHeureFixe;
  TZvCheckBox* FCbMajDesQuePossible;
  TZvPanelEdit* FEdHeureMaj;
  TZvCheckBox* FCbMajDemarrage;
  TZvCustomSkinPanel* FPanelBoutons;
  TZvButton* FBtnRechercherMaj;
  TZvButton* FBtnJournal;
  TZvLabel* FLabelMeilleureVersion;
};
