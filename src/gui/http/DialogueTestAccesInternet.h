#pragma once
// The Internet-access check that features run before they need the Internet: the current HTTP client
// configuration is tested; an https address reached is a success, otherwise a box says what to check and
// offers the HTTP configuration. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include "http/sessions/I_ConfigClientsHttp.h"
#include "noyau/threads/I_Attente.h"

#include <functional>

class TZvHTMLViewer;

inline constexpr TChaineRessource DialogueTestAccesInternet_RS_Verification{
    u"Vérification de la connexion Internet", u"DialogueTestAccesInternet_RS_Verification"};
inline constexpr TChaineRessource DialogueTestAccesInternet_RS_AccesReussi{u"%s parvient à accéder à internet.",
                                                                           u"DialogueTestAccesInternet_RS_AccesReussi"};
inline constexpr TChaineRessource DialogueTestAccesInternet_RS_Titre{u"Problème d'accès à internet",
                                                                     u"DialogueTestAccesInternet_RS_Titre"};
// %0: the application's name, %1: the program's file name.
inline constexpr TChaineRessource DialogueTestAccesInternet_RS_Probleme{
    u"<b>%0:s ne parvient pas à accéder à internet.</b><br/><br/>Veuillez vérifier :<ul>"
    u"<li>la configuration HTTP de %0:s : <a href=\"ConfHtml\">Configuration &gt; Configuration HTTP...</a></li>"
    u"<li>les mises à jour du système, dont les certificats racines (paquet ca-certificates)</li>"
    u"<li>que l'anti-virus ne bloque pas %1:s</li>"
    u"<li>que le pare-feu de ce poste et celui du réseau laissent passer %1:s vers les ports http (80) et "
    u"https (443)</li></ul>",
    u"DialogueTestAccesInternet_RS_Probleme"};

// The options of VerifierAccesInternet.
inline constexpr Integer OptionAccesInternetAfficherSucces = 1;

// Opens the HTTP configuration of the graphical sessions.
struct ISessionsClientsHttpAppGraphique : IInterface {
  static constexpr TGUID IID = TGUID::De("{112C7F90-F6DB-4A5B-B7B4-E38926F86DEF}");

  // ARechercherDeSuite: the dialog searches for better configurations as soon as it shows.
  virtual void AfficherConfiguration(IAttente* AAttente, bool ARechercherDeSuite) = 0;

protected:
  ~ISessionsClientsHttpAppGraphique() = default;
};

// The information box of a failed check; its link closes it asking for the HTTP configuration.
class TZvInformationProblemeInternet : public TZvSkinForm {
  NORVIK_CLASSE(TZvInformationProblemeInternet, TZvSkinForm);

  TZvInformationProblemeInternet(TComponent* AOwner, const String& ANomApplication, const String& ANomProgramme);

  TZvHTMLViewer* GetVisionneuse() const { return FVisionneuse; }
  bool GetConfigurationDemandee() const { return FConfigurationDemandee; }

protected:
  ~TZvInformationProblemeInternet() override = default;

private:
  TZvHTMLViewer* FVisionneuse = nullptr;
  bool FConfigurationDemandee = false;
};

// Tests the configuration under the wait cursor. On success runs AActionSucces (when given) and, with
// OptionAccesInternetAfficherSucces, says so. Otherwise shows the problem box; when the user asks for the
// configuration from it and ASessions offers ISessionsClientsHttpAppGraphique, opens it to search at once, then
// tests again: no failure left is a success. An exception is shown and answers false.
bool VerifierAccesInternet(IConfigClientsHttp& ASessions, IAttente* AAttente, Integer AOptions,
                           const std::function<void()>& AActionSucces);
