#pragma once
// The dialog "Configuration HTTP": how proxies are found, the custom proxies, exceptions and automatic
// configuration address, the proxies with stored credentials, the old TLS versions, and the test of the
// configuration with the search for better ones. Every change goes to the configuration at once (there is no
// cancel); the display follows the configuration's change notifications. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "gui/http/ContenuSelecTextesConfig.h"

#include "http/sessions/I_ConfigClientsHttp.h"
#include "noyau/threads/I_Attente.h"

#include <functional>

class TControl;
class TZvButton;
class TZvBoutonElevation;
class TZvCheckBox;
class TZvEdit;
class TZvLabel;
class TZvRadioButton;
class TZvSkinListe;
class TInfoColProxyAvecAuth;

inline constexpr TChaineRessource FicheConfigClientsHttp_RS_Titre{u"Configuration HTTP",
                                                                  u"FicheConfigClientsHttp_RS_Titre"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_ChoixProxy{u"Choix du serveur proxy",
                                                                       u"FicheConfigClientsHttp_RS_ChoixProxy"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_ConfigSysteme{
    u"Utiliser les paramètres de proxy par défaut du système", u"FicheConfigClientsHttp_RS_ConfigSysteme"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_ConfigNorvik{u"Utiliser des paramètres personnalisés",
                                                                         u"FicheConfigClientsHttp_RS_ConfigNorvik"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_UrlConfig{
    u"Utiliser une adresse de configuration automatique (peut être lent)", u"FicheConfigClientsHttp_RS_UrlConfig"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_Wpad{
    u"Détecter automatiquement les paramètres (Protocole WPAD, peut être très lent)",
    u"FicheConfigClientsHttp_RS_Wpad"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_PourHttp{u"Pour les connexions HTTP :",
                                                                     u"FicheConfigClientsHttp_RS_PourHttp"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_PourHttps{u"Pour les connexions HTTPS :",
                                                                      u"FicheConfigClientsHttp_RS_PourHttps"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_AccesDirect{u"Serveurs en accès direct",
                                                                        u"FicheConfigClientsHttp_RS_AccesDirect"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_DeuxPoints{u"%s :",
                                                                       u"FicheConfigClientsHttp_RS_DeuxPoints"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_PasDeProxy{u"(pas de serveur proxy)",
                                                                       u"FicheConfigClientsHttp_RS_PasDeProxy"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_AucunServeur{u"(aucun serveur)",
                                                                         u"FicheConfigClientsHttp_RS_AucunServeur"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_AdresseADefinir{
    u"(adresse à définir)", u"FicheConfigClientsHttp_RS_AdresseADefinir"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_Authentification{
    u"Serveurs proxy pour lesquels des authentifiants sont enregistrés", u"FicheConfigClientsHttp_RS_Authentification"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_AucunAuthentifiant{
    u"Aucun authentifiant n'est enregistré pour l'instant", u"FicheConfigClientsHttp_RS_AucunAuthentifiant"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_Oublier{u"Oublier les authentifiants",
                                                                    u"FicheConfigClientsHttp_RS_Oublier"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_SecuriteHttps{u"Sécurité des requêtes HTTPS",
                                                                          u"FicheConfigClientsHttp_RS_SecuriteHttps"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_AnciennesVersionsTLS{
    u"Autoriser les anciennes versions de TLS (moins sécurisées)", u"FicheConfigClientsHttp_RS_AnciennesVersionsTLS"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_Tester{u"Tester la configuration",
                                                                   u"FicheConfigClientsHttp_RS_Tester"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_TitreProxies{u"Serveurs proxy",
                                                                         u"FicheConfigClientsHttp_RS_TitreProxies"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_TitreUrlConfig{u"Adresses de configuration automatique",
                                                                           u"FicheConfigClientsHttp_RS_TitreUrlConfig"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_CopierVersSysteme{
    u"Copier ces paramètres vers ceux par défaut du système", u"FicheConfigClientsHttp_RS_CopierVersSysteme"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_TesterListe{u"Tester",
                                                                        u"FicheConfigClientsHttp_RS_TesterListe"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_TestProxy{u"Test du serveur proxy %s",
                                                                      u"FicheConfigClientsHttp_RS_TestProxy"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_TestSansProxy{u"Test sans passer par un serveur proxy",
                                                                          u"FicheConfigClientsHttp_RS_TestSansProxy"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_TestUrlConfig{
    u"Test de l'adresse de configuration automatique %s", u"FicheConfigClientsHttp_RS_TestUrlConfig"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_TestConfigCourante{
    u"Test de la configuration courante", u"FicheConfigClientsHttp_RS_TestConfigCourante"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_ModificationsSuggerees{
    u"Modifications suggérées", u"FicheConfigClientsHttp_RS_ModificationsSuggerees"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_AucuneMeilleure{
    u"Aucune meilleure configuration n'a été trouvée.", u"FicheConfigClientsHttp_RS_AucuneMeilleure"};
inline constexpr TChaineRessource FicheConfigClientsHttp_RS_ColonneSuggestion{
    u"Configuration", u"FicheConfigClientsHttp_RS_ColonneSuggestion"};

// The suggestion's description, HTML: the kind in bold, then its settings.
String TexteProposition(const TypePropositionModifConfigClientsHttp& AProposition);

// The automatic-proxy traces of a test written in UTF-8 to "TracesAutoProxy.log", in a new folder of the
// temporary folder that only the user can read; the file's path, empty when nothing was written.
String EcrireTracesAutoProxy(const String& ATraces);

class TFicheConfigClientsHttp : public TZvSkinForm {
  NORVIK_CLASSE(TFicheConfigClientsHttp, TZvSkinForm);

  // Checks for a change including the machine's settings, shows the configuration and follows its changes.
  TFicheConfigClientsHttp(TComponent* AOwner, IConfigClientsHttp& AConfig, IAttente* AAttente);

  // The configuration shown again.
  void Afficher();
  void ChoisirGenre(TypeGenreConfigProxyClientsHttp AGenre);
  // The choosers, in the selection window. The proxies' and the exceptions' do nothing unless the custom
  // kind is chosen, the addresses' unless the automatic configuration is.
  void ChoisirProxy(bool AHttps);
  void ChoisirExceptions();
  // A badly formed address is refused with the message.
  void ChoisirUrlConfig();
  // Forgets the credentials of the selected proxies.
  void OublierAuthentifiants();
  // The custom settings become the machine's, which the dialog then uses.
  void CopierVersSysteme();
  // Tests, then offers to search when some result failed; ARechercherDeSuite skips the test.
  void Tester(bool ARechercherDeSuite);
  // Searches for better configurations and applies the suggestion chosen; AAnnoncerAucune says when none was
  // found (the search the dialog runs at opening stays silent).
  void Rechercher(bool AAnnoncerAucune);

  TZvRadioButton* GetRadio(TypeGenreConfigProxyClientsHttp AGenre) const;
  TZvEdit* GetEditProxyHttpSysteme() const { return FEditProxyHttpSysteme; }
  TZvEdit* GetEditProxyHttpsSysteme() const { return FEditProxyHttpsSysteme; }
  TZvEdit* GetEditExceptionsSysteme() const { return FEditExceptionsSysteme; }
  TZvEdit* GetEditProxyHttpNorvik() const { return FEditProxyHttpNorvik; }
  TZvEdit* GetEditProxyHttpsNorvik() const { return FEditProxyHttpsNorvik; }
  TZvEdit* GetEditExceptionsNorvik() const { return FEditExceptionsNorvik; }
  TZvEdit* GetEditUrlConfig() const { return FEditUrlConfig; }
  TZvButton* GetBoutonProxyHttp() const { return FBoutonProxyHttp; }
  TZvButton* GetBoutonUrlConfig() const { return FBoutonUrlConfig; }
  TZvButton* GetBoutonOublier() const { return FBoutonOublier; }
  TZvBoutonElevation* GetBoutonCopierVersSysteme() const { return FBoutonCopier; }
  TZvButton* GetBoutonTester() const { return FBoutonTester; }
  TZvLabel* GetLibelleAucunAuthentifiant() const { return FLibelleAucunAuthentifiant; }
  TZvSkinListe* GetListeAuthentifiants() const { return FListeAuthentifiants; }
  TInfoColProxyAvecAuth& GetColonneAuthentifiants() const { return *FColonneAuthentifiants; }
  TZvCheckBox* GetCaseAnciennesVersionsTLS() const { return FCaseAnciennesVersionsTLS; }

  // The text typed in place over a chooser's cell; the list's in-place entry by default.
  TSaisieTexteSelecProc SaisirTexte;
  // Shows the results, with or without the proxy column, and answers whether the user asked for a better
  // configuration; the results window by default.
  std::function<bool(const String& ATitre, const TypeTabResultatsTestsConfigClientsHttp& AResultats, bool AAvecProxy,
                     bool AProposerRecherche)>
      AfficherResultats;
  // Opens the traces written for a developer; the desktop's "open" by default.
  std::function<void(const String& AChemin)> OuvreurFichier;
  // Answers the suggestion chosen, -1 for none; the list window by default.
  std::function<Integer(const TypeTabPropositionsModifConfigClientsHttp& APropositions)> ChoisirProposition;

protected:
  ~TFicheConfigClientsHttp() override;

private:
  class TAbonne;

  void CreerControles();
  // The selection window over AListe against AControle; ATester, when given, is its "Tester" button, run on
  // the one row selected. True and the rows checked when validated.
  bool ChoisirDansListe(const String& ATitre, TypeListeTextesConfig AListe, const QStringList& AChoisis, bool AMultiple,
                        TControl* AControle, const std::function<void(const String&)>& ATester, QStringList& AChoix);
  // A result row opened with exactly Shift and Ctrl held: its automatic-proxy traces written and opened.
  void OuvrirTraces(const String& ATraces);

  IConfigClientsHttp& FConfig;
  IAttente* FAttente;
  IRef<IAbonneChangementConfigClientsHttp> FAbonne;
  bool FAffichageEnCours = false;
  TZvRadioButton* FRadioSysteme = nullptr;
  TZvRadioButton* FRadioNorvik = nullptr;
  TZvRadioButton* FRadioUrlConfig = nullptr;
  TZvRadioButton* FRadioWpad = nullptr;
  TZvEdit* FEditProxyHttpSysteme = nullptr;
  TZvEdit* FEditProxyHttpsSysteme = nullptr;
  TZvEdit* FEditExceptionsSysteme = nullptr;
  TZvEdit* FEditProxyHttpNorvik = nullptr;
  TZvEdit* FEditProxyHttpsNorvik = nullptr;
  TZvEdit* FEditExceptionsNorvik = nullptr;
  TZvEdit* FEditUrlConfig = nullptr;
  TZvButton* FBoutonProxyHttp = nullptr;
  TZvButton* FBoutonProxyHttps = nullptr;
  TZvButton* FBoutonExceptions = nullptr;
  TZvButton* FBoutonUrlConfig = nullptr;
  TZvBoutonElevation* FBoutonCopier = nullptr;
  TZvSkinListe* FListeAuthentifiants = nullptr;
  TInfoColProxyAvecAuth* FColonneAuthentifiants = nullptr;
  TZvLabel* FLibelleAucunAuthentifiant = nullptr;
  TZvButton* FBoutonOublier = nullptr;
  TZvCheckBox* FCaseAnciennesVersionsTLS = nullptr;
  TZvButton* FBoutonTester = nullptr;
  // The text colours of the edits of the chosen kind and of the others.
  TColor FCouleurActive;
  TColor FCouleurInactive;
};
