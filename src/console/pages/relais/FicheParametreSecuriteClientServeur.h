#pragma once
// The page "PARAMETRESSECURITE" of a relay: how the server treats the addresses that connect to it. The first
// tab sets the control level of the non-privileged addresses, the default rule (forbid every address but the
// listed controlled ones, or control every address but the listed forbidden ones) and edits the privileged
// and the controlled-or-forbidden blocks; every change sends all the settings at once, and the page shows
// what the server then answers. The second tab lists the connected and suspended addresses; the third shows
// the server's security events. The settings of the application filtering, which a relay does not show, are
// sent back as the server gave them. Main thread only.

#include "console/adressesip/EditionBlocsIp.h"
#include "console/affichage/AffichageAS.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "serveurs/relais/services/ServiceSecuriteServeurTCP.h"

#include <array>
#include <memory>

inline constexpr TChaineRessource ParametresSecurite_RS_Titre{u"Paramètres de sécurité",
                                                              u"ParametresSecurite_RS_Titre"};
// The help text of the page, shipped as the resource "html/" followed by it.
inline const String IdentifiantAideParametresSecurite = u"MFicheParametresSecurite"_s;
inline constexpr TChaineRessource ParametresSecurite_RS_GestionAdresses{u"Gestion des adresses",
                                                                        u"ParametresSecurite_RS_GestionAdresses"};
inline constexpr TChaineRessource ParametresSecurite_RS_VoirConnexions{u"Voir les connexions",
                                                                       u"ParametresSecurite_RS_VoirConnexions"};
inline constexpr TChaineRessource ParametresSecurite_RS_JournalSecurite{u"Journal des évènements de sécurité",
                                                                        u"ParametresSecurite_RS_JournalSecurite"};
inline constexpr TChaineRessource ParametresSecurite_RS_NiveauControle{
    u"Niveau de contrôle des adresses IP non privilégiées", u"ParametresSecurite_RS_NiveauControle"};
inline constexpr TChaineRessource ParametresSecurite_RS_Desactive{u"Désactivé", u"ParametresSecurite_RS_Desactive"};
inline constexpr TChaineRessource ParametresSecurite_RS_Faible{u"Faible", u"ParametresSecurite_RS_Faible"};
inline constexpr TChaineRessource ParametresSecurite_RS_Moyen{u"Moyen", u"ParametresSecurite_RS_Moyen"};
inline constexpr TChaineRessource ParametresSecurite_RS_Eleve{u"Élevé", u"ParametresSecurite_RS_Eleve"};
inline constexpr TChaineRessource ParametresSecurite_RS_NiveauFaible{u"Niveau faible",
                                                                     u"ParametresSecurite_RS_NiveauFaible"};
inline constexpr TChaineRessource ParametresSecurite_RS_NiveauMoyen{u"Niveau moyen",
                                                                    u"ParametresSecurite_RS_NiveauMoyen"};
inline constexpr TChaineRessource ParametresSecurite_RS_NiveauEleve{u"Niveau élevé",
                                                                    u"ParametresSecurite_RS_NiveauEleve"};
inline constexpr TChaineRessource ParametresSecurite_RS_AucuneProtection{
    u"Aucune protection des identifiants et mots de passe", u"ParametresSecurite_RS_AucuneProtection"};
inline constexpr TChaineRessource ParametresSecurite_RS_AucuneJournalisation{
    u"Aucune journalisation de la saturation UDP du serveur", u"ParametresSecurite_RS_AucuneJournalisation"};
inline constexpr TChaineRessource ParametresSecurite_RS_AucuneLimitation{
    u"Aucune protection contre les tentatives de saturation UDP du serveur (dénis de service)",
    u"ParametresSecurite_RS_AucuneLimitation"};
inline constexpr TChaineRessource ParametresSecurite_RS_Protection{
    u"Protection des identifiants et mots de passe des utilisateurs", u"ParametresSecurite_RS_Protection"};
inline constexpr TChaineRessource ParametresSecurite_RS_Blocage1m5{u"(1 minute de blocage après 5 essais)",
                                                                   u"ParametresSecurite_RS_Blocage1m5"};
inline constexpr TChaineRessource ParametresSecurite_RS_Blocage1m3{u"(1 minute de blocage après 3 essais)",
                                                                   u"ParametresSecurite_RS_Blocage1m3"};
inline constexpr TChaineRessource ParametresSecurite_RS_Blocage5m3{u"(5 minutes de blocage après 3 essais)",
                                                                   u"ParametresSecurite_RS_Blocage5m3"};
inline constexpr TChaineRessource ParametresSecurite_RS_Journalisation30{
    u"Journalisation de la saturation UDP du serveur et de la liste des dernières connexions TCP toutes les 30 "
    u"minutes",
    u"ParametresSecurite_RS_Journalisation30"};
inline constexpr TChaineRessource ParametresSecurite_RS_Journalisation10{
    u"Journalisation de la saturation UDP du serveur et de la liste des dernières connexions TCP toutes les 10 "
    u"minutes",
    u"ParametresSecurite_RS_Journalisation10"};
inline constexpr TChaineRessource ParametresSecurite_RS_Limitation{
    u"Limitation du nombre de tentatives de connexion UDP par seconde", u"ParametresSecurite_RS_Limitation"};
inline constexpr TChaineRessource ParametresSecurite_RS_InterdireTout{u"Interdire toutes les adresses",
                                                                      u"ParametresSecurite_RS_InterdireTout"};
inline constexpr TChaineRessource ParametresSecurite_RS_ControlerTout{u"Contrôler toutes les adresses",
                                                                      u"ParametresSecurite_RS_ControlerTout"};
inline constexpr TChaineRessource ParametresSecurite_RS_InfoInterdire{
    u"Toutes les adresses sont interdites sauf les adresses suivantes qui sont privilégiées ou contrôlées par le "
    u"niveau défini :",
    u"ParametresSecurite_RS_InfoInterdire"};
inline constexpr TChaineRessource ParametresSecurite_RS_InfoControler{
    u"Toutes les adresses sont soumises au niveau de sécurité défini sauf les adresses suivantes qui sont "
    u"privilégiées ou interdites :",
    u"ParametresSecurite_RS_InfoControler"};
inline constexpr TChaineRessource ParametresSecurite_RS_Incoherent{
    u"Attention ! Aucun client ne pourra se connecter avec ces paramètres.", u"ParametresSecurite_RS_Incoherent"};
inline constexpr TChaineRessource ParametresSecurite_RS_Privilegiees{u"Adresses privilégiées",
                                                                     u"ParametresSecurite_RS_Privilegiees"};
inline constexpr TChaineRessource ParametresSecurite_RS_InfoPrivilegiees{u"Elles ne sont soumises à aucun contrôle",
                                                                         u"ParametresSecurite_RS_InfoPrivilegiees"};
inline constexpr TChaineRessource ParametresSecurite_RS_Controlees{u"Adresses contrôlées",
                                                                   u"ParametresSecurite_RS_Controlees"};
inline constexpr TChaineRessource ParametresSecurite_RS_InfoControlees{u"Elles sont contrôlées par le niveau défini",
                                                                       u"ParametresSecurite_RS_InfoControlees"};
inline constexpr TChaineRessource ParametresSecurite_RS_Interdites{u"Adresses interdites",
                                                                   u"ParametresSecurite_RS_Interdites"};
inline constexpr TChaineRessource ParametresSecurite_RS_InfoInterdites{u"Elles ne peuvent jamais se connecter",
                                                                       u"ParametresSecurite_RS_InfoInterdites"};

inline const String IdentifiantPageParametresSecurite = u"PARAMETRESSECURITE"_s;

class TFrameCP_PanneauControleSecuriteClientServeur;
class TFrameJournalDesEvenements;
class TGestionCacheParametresSecurite;
class TListeBlocsIp;
class TZvCustomSkinPanel;
class TZvLabel;
class TZvPageControl;
class TZvCustomPanelTitre;
class TZvRadioButton;
class TZvSkinListe;
class TZvTrackBar;

class TFicheParametreSecuriteClientServeur : public TComposantImplemente<TZvSkinFrame, IActualisable> {
  NORVIK_CLASSE(TFicheParametreSecuriteClientServeur, TZvSkinFrame);

  // ACache, nil when the server has none, outlives the page. AIdentifiantAide: the help of the title bar, none
  // when empty.
  TFicheParametreSecuriteClientServeur(TComponent* AOwner, TGestionCacheParametresSecurite* ACache,
                                       const String& AIdentifiantAide);

  // Reloads from the server, unless an in-place entry is running.
  void Actualiser() override;
  // The settings as the server gives them; zero values without service.
  void Charger();
  void MettreAJourAffichage();
  // Sends all the settings: the blocks, the level, the options and the interdictions, then reads again.
  // A failure is shown, and the next pass shows the server's settings.
  void SurModificationDonnees();

  // What the controls do, each change sent at once.
  void ChangerNiveau(Integer ANiveau);
  void ChoisirRegle(bool AControlerTout);
  // The dialog over the block at ALigne of the list of AListe (a new one outside its blocks); true when the
  // block was written.
  bool EditerBloc(TypeParametreSecuriteClientServeur AListe, Integer ALigne);
  void SupprimerBloc(TypeParametreSecuriteClientServeur AListe, Integer ALigne);
  void ChoisirOnglet(Integer AIndex);

  // The kind of the second list: controlled under forbid-all, forbidden under control-all.
  TypeParametreSecuriteClientServeur GetGenreSecondeListe() const;
  const TypeEditionBlocsIp& GetEdition(TypeParametreSecuriteClientServeur AListe) const;
  Integer GetNiveau() const;
  bool GetControlerTout() const;
  TZvLabel& LabelAvertissement() { return *FLabelAvertissement; }
  TZvLabel& LabelTitreNiveau() { return *FLabelTitreNiveau; }
  TZvLabel& LabelInfoMode() { return *FLabelInfoMode; }
  TZvLabel& LabelAdressesControlees() { return *FLabelControlees; }
  const std::array<TZvLabel*, 3>& LabelsDescription() const { return FLabelsDescription; }
  TZvSkinListe& ListePrivilegiees() { return *FListePrivilegiees; }
  TZvSkinListe& ListeSeconde() { return *FListeSeconde; }
  TZvTrackBar& TrackBarNiveau() { return *FTrackBar; }
  TZvRadioButton& RadioControler() { return *FRadioControler; }
  TZvRadioButton& RadioInterdire() { return *FRadioInterdire; }
  TFrameCP_PanneauControleSecuriteClientServeur& PanneauControle() { return *FPanneauControle; }
  TFrameJournalDesEvenements& Journal() { return *FFrameJournal; }
  TZvCustomPanelTitre& PanelTitre() { return *FPanelTitre; }
  TZvPageControl& PageControl() { return *FPageControl; }

protected:
  ~TFicheParametreSecuriteClientServeur() override;

private:
  void ConfigurerListe(TZvSkinListe* AListe);
  void MettreAJourNombreLignes();
  void AfficherNiveau(Integer ANiveau);
  // The level's descriptions wrap within their panel, one under the other; the panel grows to hold them.
  void DisposerDescriptions();
  TypeParametreSecuriteClientServeur GenreListe(const TZvSkinListe* AListe) const;
  void Signaler();

  TGestionCacheParametresSecurite* FCache;
  bool FSignaler = false;
  bool FConsistant = true;
  // Sent back as the server gave them: a relay does not show them.
  bool FFiltrageDesApplications = false;
  TypeParametreInterdictionApplication FInterdictionApplication;
  std::array<TypeEditionBlocsIp, NombreListesBlocsIpBlacklistage> FEditionBlocs;
  TZvCustomPanelTitre* FPanelTitre;
  TZvPageControl* FPageControl;
  TZvTrackBar* FTrackBar;
  std::array<TZvLabel*, 4> FLabelsNiveaux;
  TZvLabel* FLabelTitreNiveau;
  std::array<TZvLabel*, 3> FLabelsDescription;
  TZvCustomSkinPanel* FPanelNiveau;
  TZvRadioButton* FRadioInterdire;
  TZvRadioButton* FRadioControler;
  TZvLabel* FLabelInfoMode;
  TZvLabel* FLabelAvertissement;
  TZvLabel* FLabelControlees;
  TZvLabel* FLabelInfoControlees;
  TZvSkinListe* FListePrivilegiees;
  TZvSkinListe* FListeSeconde;
  // The privileged list's, then the second list's.
  std::array<std::unique_ptr<TListeBlocsIp>, 2> FListesBlocs;
  TFrameCP_PanneauControleSecuriteClientServeur* FPanneauControle;
  TFrameJournalDesEvenements* FFrameJournal;
};

// The page of an administered relay, on its security cache; refreshed with its every refresh pass.
class TFicheParametreSecuriteClientServeurAS final : public TFicheParametreSecuriteClientServeur {
  NORVIK_CLASSE(TFicheParametreSecuriteClientServeurAS, TFicheParametreSecuriteClientServeur);

  TFicheParametreSecuriteClientServeurAS(TComponent* AOwner, TEntiteAdministrable* AEntite,
                                         const String& AIdentifiantAide);

protected:
  ~TFicheParametreSecuriteClientServeurAS() override;

private:
  TEntiteAdministrable* FEntite;
};

class TInstanciateurFrameParametreSecuriteClientServeurAS final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurFrameParametreSecuriteClientServeurAS, TInstanciateurFrameAS);
  TInstanciateurFrameParametreSecuriteClientServeurAS(TEntiteAdministrable* AEntite, const String& AIdentifiantAide)
      : TInstanciateurFrameAS(AEntite), FIdentifiantAide(AIdentifiantAide) {}

  TControl* CreerFrame(TComponent* AOwner) override;

protected:
  ~TInstanciateurFrameParametreSecuriteClientServeurAS() override = default;

private:
  String FIdentifiantAide;
};
