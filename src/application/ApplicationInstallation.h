#pragma once
// The installation variant, chosen when the first parameter is "install" or "uninstall" (any case). It runs
// without a window and reports only through the exit code: 0 done, 64 a bad command line, 70 a failed step.
// Options, tested as the switches "-serveur", "-admin", "-lang" (followed by a language identifier) and
// "-service", so written --serveur, --admin, --lang, --service.
//
// Installation: the company data folder with its marker file "install.txt", given to the application's group
// (never to every user); the inbound firewall rule of the executable; the machine's language for it; the
// event-log source; the desktop entry; file associations when the variant has some. Uninstallation removes
// the rule, the language values, the event-log source and the desktop entry; the data folder, the marker file
// and the associations stay.
//
// Machine stores: the registry store's machine hive (firewall rules, event-log sources, languages) and the
// desktop entries folder "usr/share/applications" under the machine root, "/" unless NORVIK_RACINE_MACHINE
// names another.

#include "application/ApplicationNorvikConsole.h"
#include "noyau/fichiers/DroitsDossierPartage.h"
#include "noyau/fichiers/I_DossierSpecial.h"

#include <vector>

inline constexpr TChaineRessource ApplicationInstallation_RS_ParametreNonGere{
    u"Paramètre non géré %s", u"ApplicationInstallation_RS_ParametreNonGere"};
inline constexpr TChaineRessource ApplicationInstallation_RS_ServiceNonSupporte{
    u"Option --service non supportée", u"ApplicationInstallation_RS_ServiceNonSupporte"};
inline constexpr TChaineRessource ApplicationInstallation_RS_LangueIncorrecte{
    u"Valeur incorrecte \"%s\" de l'option --lang : un identifiant de langue décimal est attendu.",
    u"ApplicationInstallation_RS_LangueIncorrecte"};

inline constexpr Integer CodeSortieUsage = 64;
inline constexpr Integer CodeSortieEchec = 70;

enum class TypeGenreInstallation : Byte { GI_Standard, GI_Serveur, GI_Admin };

struct Type_AssociationExtension {
  // Switch passed to the program when a file is opened; empty for none.
  String CLIArg;
  // With its point.
  String Extension;
  // The file type's programmatic name.
  String Nom;
  String Description;
};

// The desktop entries folder of the machine root.
String DossierEntreesBureau();
// The firewall rule of an executable: "<name> (http.sys)" for the HTTP server kind, else "<name> (<CRC of the
// full path in upper-case hexadecimal>)".
String NomRegleParFeu(const String& ACheminExe, TypeGenreApplicationNorvik AGenre);

class TApplicationInstallation : public TApplicationNorvikConsole {
  NORVIK_CLASSE(TApplicationInstallation, TApplicationNorvikConsole);

  // AGroupe: the group that receives the data folder.
  TApplicationInstallation(const IRef<IInformationApplication>& AInformationApplication,
                           std::vector<Type_AssociationExtension> AAssociationsExtensions = {},
                           const String& AGroupe = GroupeApplication);

  static bool GereCePremierParametre(const String& APremierParametre);

protected:
  void Initialiser() override;
  void Derouler() override;
  void SurEchecInitialisation(const String& AClasse, const String& AMessage) override;
  void SurEchecDeroulement(const String& AClasse, const String& AMessage) override;
  void SurEchecFinalisation(const String& AClasse, const String& AMessage) override;

  virtual void InstallerSpecifique(IDossierSpecial* ADossiers, IInformationApplication* AInformation,
                                   TypeGenreInstallation AGenre);
  virtual void DesinstallerSpecifique(IDossierSpecial* ADossiers, IInformationApplication* AInformation,
                                      TypeGenreInstallation AGenre);
  // Raises "Option --service non supportée".
  virtual void InstallerService(IInformationApplication* AInformation);
  virtual std::vector<Type_AssociationExtension> GetAssociationsExtensions(Word ALangue);

private:
  void Installer(IDossierSpecial* ADossiers, IInformationApplication* AInformation);
  void Desinstaller(IDossierSpecial* ADossiers, IInformationApplication* AInformation);

  String FCheminVersCetExe;
  bool FDesinstallation = false;
  TypeGenreInstallation FTypeInstallation = TypeGenreInstallation::GI_Standard;
  Word FLanguage = 0;
  bool FInstallService = false;
  std::vector<Type_AssociationExtension> FAssociationsExtensions;
  String FGroupe;
};
