#pragma once
// The spell checker over Hunspell: the active language's Hunspell dictionary (installed under
// /usr/share/hunspell, "fr-FR" read as "fr_FR"), the user dictionaries "default.dic" kept per language tag
// under $XDG_DATA_HOME/norvik/orthographe/, whose words are accepted too, and the words ignored until the
// program ends. Repeated words are found here, Hunspell knows none. Main thread only.

#include "application/orthographe/I_SpellNorvik.h"

#include "noyau/conteneurs/GenericsEnsemble.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <memory>

class Hunspell;

// The folder of the user dictionaries, one sub-folder per language tag, with its trailing "/".
String DossierOrthographe();
// The language's display name in French ("français (France)"); empty for a tag that names no known language.
String NomLocaliseLangue(const String& ALangue);
// The name of the Hunspell dictionary for a tag: "fr-FR" and "FR_fr" give "fr_FR".
String NomDictionnaireHunspell(const String& ALangue);
// The system's package that installs the Hunspell dictionary of a tag: "fr-CA" gives "hunspell-fr", "de-DE"
// gives "hunspell-de-de".
String PaquetDictionnaireHunspell(const String& ALangue);
// At least one Hunspell dictionary is installed.
bool HunspellDisponible();

class TMSNorvikSpellChecker final : public TImplemente<TObjetInterfacable, INorvikSpellChecker> {
  NORVIK_CLASSE(TMSNorvikSpellChecker, TObjetInterfacable);

  // Scans the user dictionaries, then activates the preferred language's.
  TMSNorvikSpellChecker();

  void SetActif(bool AActif) override;
  bool GetActif() override { return FActif; }
  String GetNomLangue() override;
  void SetLangue(const String& ALangue) override;
  String GetLangue() override;
  bool EstDisponible() override { return bool(FSpellChecker); }
  bool GetDictionnaires(TListeDictionnaires*& ADictionnaires) override;
  // Also appended to the active language's "default.dic"; raises EFCreateError, the word not kept, when the
  // file cannot be written.
  void AjouterMot(const String& AMot) override;
  bool Suggerer(const String& AMot, QStringList& ASuggestions) override;
  bool Verifier(const String& ATexte, TListeErreursOrthographe& AErreurs) override;
  void IgnorerMots(const QStringList& AMots) override;
  void Actualiser(Byte AMode) override;
  void SetPersistanceActif(const IRef<IPersistanceActifCorrecteur>& APersistance) override;

  const TypeEnsemble<String>& MotsIgnores() const { return FMotsIgnores; }

private:
  ~TMSNorvikSpellChecker() override;

  void RecenserDictionnaires(const QStringList& ALanguesConnues);
  TFileDicObj* TrouverDico(const String& ALangue) const;
  bool ActiverDico(TFileDicObj* ADico);
  void ChoisirDicoParDefaut();
  bool MotAccepte(const String& AMot, const QSet<String>& AMotsUtilisateur) const;

  TFileDicObj* FDicoCourant = nullptr;
  std::shared_ptr<Hunspell> FSpellChecker;
  TListeDictionnaires FDictionnaires;
  bool FActif = true;
  TypeEnsemble<String> FMotsIgnores;
  IRef<IPersistanceActifCorrecteur> FPersistanceActif;
};
