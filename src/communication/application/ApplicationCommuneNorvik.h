#pragma once
// The common level of the application, between the level of the main loop and the graphical one: it refuses
// to start on a platform that cannot run the family's programs (too old Wine or Windows profile, a DOM that
// fails its self-test, ICU missing for the recent versions, a broken installation), then declares the
// meta-information of the remote invocation and registers what every program of the family needs: the
// interlocutor manager, the operations journal and the event log. Main thread only.

#include "application/ApplicationNorvikVcl.h"
#include "noyau/calcul/Version.h"
#include "noyau/fichiers/DroitsDossierPartage.h"
#include "noyau/fichiers/I_DossierSpecial.h"

#include <functional>

inline constexpr TChaineRessource ApplicationCommuneNorvik_RS_WineTropAncien_SS{
    u"Ce programme nécessite au minimum Wine %0:s (Version détectée : %1:s).",
    u"ApplicationCommuneNorvik_RS_WineTropAncien_SS"};
inline constexpr TChaineRessource ApplicationCommuneNorvik_RS_WineReconfigure{
    u"Wine a été reconfiguré et l'application va s'arrêter.\r\nVeuillez ensuite patienter quelques secondes puis "
    u"la relancer.",
    u"ApplicationCommuneNorvik_RS_WineReconfigure"};
inline constexpr TChaineRessource ApplicationCommuneNorvik_RS_WindowsTropAncien{
    u"Ce programme nécessite au minimum Windows 10 / Windows Serveur 2016",
    u"ApplicationCommuneNorvik_RS_WindowsTropAncien"};
inline constexpr TChaineRessource ApplicationCommuneNorvik_RS_DomXmlInutilisable_D{
    u"Microsoft XML Core Services (MSXML) est introuvable ou trop ancien.\r\nVeuillez installer toutes les mises "
    u"à jour de Windows, y compris les mises à jour facultatives, ou une version plus récente de MSXML.\r\n"
    u"Code = %d",
    u"ApplicationCommuneNorvik_RS_DomXmlInutilisable_D"};
inline constexpr TChaineRessource ApplicationCommuneNorvik_RS_IcuNonCharge{
    u"La bibliothèque ICU (International Components for Unicode) n'est pas chargée.",
    u"ApplicationCommuneNorvik_RS_IcuNonCharge"};
inline constexpr TChaineRessource ApplicationCommuneNorvik_RS_InstallationIncorrecte{
    u"Installation incorrecte.", u"ApplicationCommuneNorvik_RS_InstallationIncorrecte"};

// The oldest Wine that runs the family's programs, as compared and as shown, and the last version of the
// family that runs without ICU.
inline constexpr Cardinal VersionMajeureWineMinimale = 10;
inline const String VersionWineMinimale = u"10.0"_s;
inline constexpr Cardinal DerniereVersionSansIcu = 2025;

// Raises ApplicationCommuneNorvik_RS_WineTropAncien_SS when AVersionWine reads as a version below 10; an
// empty or unreadable text passes.
void VerifierVersionWine(const String& AVersionWine);
// Passes for GAN_Indefini or a Windows major version of at least 10. Otherwise, when AReconfigurerWine is
// given (under Wine), it is asked to switch Wine to Windows 10: when it did, raises
// ApplicationCommuneNorvik_RS_WineReconfigure; when it could not, and always outside Wine, raises
// ApplicationCommuneNorvik_RS_WindowsTropAncien.
void VerifierVersionWindows(TypeGenreApplicationNorvik AGenre, Cardinal AVersionMajeure,
                            const std::function<bool()>& AReconfigurerWine);
// Builds a small document with a namespace, saves it and selects its text by prefix and by name; raises
// ApplicationCommuneNorvik_RS_DomXmlInutilisable_D with the code of the step that failed.
void VerifierDomXml();
// A version above the one-number version DerniereVersionSansIcu needs ICU: raises
// ApplicationCommuneNorvik_RS_IcuNonCharge when AIcuCharge is false.
void VerifierIcu(const TypeVersion& AVersion, bool AIcuCharge);

class TApplicationCommuneNorvik : public TApplicationNorvikVcl {
  NORVIK_CLASSE(TApplicationCommuneNorvik, TApplicationNorvikVcl);

  using TApplicationNorvikVcl::TApplicationNorvikVcl;

protected:
  ~TApplicationCommuneNorvik() override = default;

  // After the parent: the platform checks, then the meta-information of the remote invocation and the
  // registration of IGestionnaireInterlocuteurs, IAdminJournalEvenement and IJournalEvenements. The
  // information object, the special folders and the collation service must be registered.
  void Initialiser() override;
  // Removes the three registrations in reverse order, then the parent.
  void Finaliser() override;

  // The company's common data folder, created when missing and given to the application's group (never to
  // every user of the machine). False when it cannot be written to; ADossier is the folder either way.
  bool PreparerDossierSociete(IDossierSpecial* ADossiers, String& ADossier, const String& AGroupe = GroupeApplication);
};
