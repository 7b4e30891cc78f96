#pragma once
// The language module and the start-up language. A small INI file beside the executable (same name, extension
// ".lng", UTF-8) names the language module and its languages; the module is data, never code: a zip archive
// holding one text table per language ("CHAINES/<language identifier>") and its version marker (entry
// "VERSION", stored). At start-up the module may be refreshed from a web folder, its version is checked
// against the executable's, and its tables feed the translation dictionary. The start-up language (command
// line "Locale", the user's registry, the machine's, the ".lng" default) becomes the process's preferred
// language; a change made in the language choice takes effect at the next start.
//
// The refresh is safe: only over HTTPS (the transport verifies the server), the module's MD5 digest is
// fetched beside it and the downloaded bytes must match it, they are written to a temporary file of the
// module's folder, checked for version, then renamed into place; nothing else is ever written.

#include "noyau/calcul/Version.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/traduction/Traduction.h"
#include "plateforme/Objet.h"

class TCustomTraceur;

inline constexpr TChaineRessource ChangementDeLangue_RS_ModuleIntrouvable{u"Module de ressource introuvable",
                                                                          u"ChangementDeLangue_RS_ModuleIntrouvable"};
inline constexpr TChaineRessource ChangementDeLangue_RS_MauvaiseVersion{
    u"La dll de ressources n'est pas dans la bonne version (%s au lieu de %s).",
    u"ChangementDeLangue_RS_MauvaiseVersion"};
inline constexpr TChaineRessource ChangementDeLangue_RS_LangueIncorrecte{
    u"Identifiant de langue incorrect \"%s\" dans la clé \"Langues\" de la section %s du fichier %s.",
    u"ChangementDeLangue_RS_LangueIncorrecte"};

// Where the module's refresh gets its bytes: the application HTTP sessions implement it over verified HTTPS,
// sending the URL's credentials, if any, as basic authentication.
struct ITelechargementModuleLangue : IInterface {
  static constexpr TGUID IID = TGUID::De("{B1C5E7A2-4F3D-4E8A-9B61-7D2C0E5A9F13}");
  // True with the body when the server answers "200"; false for any other status. Network errors raise.
  virtual bool Telecharger(const String& AUrl, TBytes& ACorps) = 0;

protected:
  ~ITelechargementModuleLangue() = default;
};

struct TypeDefinitionLangue {
  Word IdLangue = 0;
  Word IdLangueNeutre = 0;
  bool SeuleLangueDeCetteLangueNeutre = false;
  String Description;
  // The start-up language.
  bool Actif = false;

  static TypeDefinitionLangue Create(Word AIdLangue, Word AIdLangueDemarrage);
};
using TypeDefinitionsLangues = std::vector<TypeDefinitionLangue>;

// Registry: under "Software\Norvik\Locales" of the user's or the machine's hive (AMachine), one DWORD per
// executable, named by its full path. None raises.
bool EcrireLangueRegistre(bool AMachine, const String& ACheminExe, Word ALangue);
bool LireLangueRegistre(bool AMachine, const String& ACheminExe, Word& ALangue);
void SupprimerLangueRegistre(bool AMachine, const String& ACheminExe);
// Deletes the values whose executable no longer exists, then the key when it is empty.
void NettoyerLanguesRegistre(bool AMachine);

// The module file, refreshed and read.
class TModuleDeRessources final : public TObject {
  NORVIK_CLASSE(TModuleDeRessources, TObject);

  // ATraceur: optional, not owned.
  TModuleDeRessources(const String& ANomFichier, TCustomTraceur* ATraceur);

  // Whether the file is up to date with the web folder ACheminMiseAJour (Refresh above); AVersionExecutable
  // is what the new file must match. Raises what the download raises.
  bool MettreAJour(const String& ACheminMiseAJour, ITelechargementModuleLangue& ATelechargement,
                   const TypeVersion& AVersionExecutable);
  // The module's text tables by language, in the archive's order; raises when the file is not a module.
  std::vector<std::pair<Word, QByteArray>> LireChaines() const;

protected:
  ~TModuleDeRessources() override = default;

private:
  void Tracer(const String& ATexte) const;
  bool Installer(const TBytes& AOctets, const TypeVersion& AVersionExecutable) const;

  String FNomFichier;
  TCustomTraceur* FTraceur;
};

class TChangementDeLangue;

// Start-up of the translations, main thread: the ".lng" file of ACheminExe, its module loaded (refreshed
// through ATelechargement when given), the dictionary installed with ATableClesProgramme as the program's key
// map, and the language definitions built. Raises "Installation incorrecte : impossible de charger le module
// de ressources." when that fails; the French texts then stay. The returned object belongs to the caller.
TChangementDeLangue* ChargerTraductions(const String& ACheminExe, const TypeVersion& AVersionExecutable,
                                        ITelechargementModuleLangue* ATelechargement,
                                        const QByteArray& ATableClesProgramme);

// The process's language object: ChargerTraductionsProcessus runs ChargerTraductions and keeps its result
// until the next one; GetDefinitionsLangues is a copy of its language definitions, none before. Main thread.
void ChargerTraductionsProcessus(const String& ACheminExe, const TypeVersion& AVersionExecutable,
                                 ITelechargementModuleLangue* ATelechargement, const QByteArray& ATableClesProgramme);
TypeDefinitionsLangues GetDefinitionsLangues();
// Drops the process's language object and the dictionary: the French texts come back.
void LibererTraductionsProcessus();
// The process's module refreshed through ATelechargement, for when the download could not be given to the
// start-up: with a refresh address in the ".lng" file, a module of the web folder that differs from the file
// replaces it (Refresh above) and its texts replace the dictionary's. True when they did; any failure keeps
// the file and the texts in place. Main thread, before the windows show texts.
bool RafraichirTraductionsProcessus(ITelechargementModuleLangue& ATelechargement);

class TChangementDeLangue final : public TObject {
  NORVIK_CLASSE(TChangementDeLangue, TObject);

  // Reads the ".lng" file of the executable ACheminExe and declares the start-up language. Raises
  // "Module de ressource introuvable" when no section names a usable module.
  TChangementDeLangue(const String& ACheminExe, const TypeVersion& AVersionExecutable);

  // Refreshes the module when a refresh address is set and ATelechargement is given (its failures are
  // swallowed), checks its version unless "MettreAJourDll" is "faux", and reads its tables. False when the
  // module is refused or unreadable.
  bool ChargerModuleDeRessources(TCustomTraceur* ATraceur, ITelechargementModuleLangue* ATelechargement);
  // What the dictionary is built from: the tables loaded, and AProgrammeTablesCles as the key map of module 0.
  TypeSourceTraductions GetSourceTraductions(const QByteArray& ATableClesProgramme) const;
  // The languages of the ".lng" file, the start-up language, then those installed on the machine, each once
  // and only when it or its neutral language is among ALanguesChargees.
  void ConstruireDefinitionsLangues(const TypeLangues& ALanguesChargees);

  const String& GetNomFichierDll() const { return FNomFichierDll; }
  const String& GetCheminMiseAJour() const { return FCheminMiseAJour; }
  const TypeLangues& GetLanguesLng() const { return FLanguesLng; }
  Word GetLangueDemarrage() const { return FLangueDemarrage; }
  const TypeDefinitionsLangues& GetDefinitionsLangues() const { return FDefinitionsLangues; }

protected:
  ~TChangementDeLangue() override = default;

private:
  String FNomFichierDll;
  String FCheminMiseAJour;
  TypeLangues FLanguesLng;
  Word FLangueDemarrage = 0;
  TypeDefinitionsLangues FDefinitionsLangues;
  TypeVersion FVersionExecutable;
  std::vector<std::pair<Word, QByteArray>> FChaines;
};
