#pragma once
// The spell checker of a system without any Hunspell dictionary: it finds nothing, offers nothing, and says
// so when asked to switch on. CreerCorrecteurOrthographe chooses between it and the Hunspell checker.

#include "application/orthographe/I_SpellNorvik.h"

#include "noyau/modele/ObjetInterfacable.h"

inline constexpr TChaineRessource ZvWineNorvikSpellChecker_RS_NonActivable{
    u"Le correcteur orthographique n'est pas activable sur votre système.",
    u"ZvWineNorvikSpellChecker_RS_NonActivable"};

class TWineNorvikSpellChecker final : public TImplemente<TObjetInterfacable, INorvikSpellChecker> {
  NORVIK_CLASSE(TWineNorvikSpellChecker, TObjetInterfacable);

  TWineNorvikSpellChecker();

  // Stays off; switching on shows the information message.
  void SetActif(bool AActif) override;
  bool GetActif() override { return false; }
  String GetNomLangue() override { return {}; }
  void SetLangue(const String& ALangue) override { FDico->DictLangName = ALangue; }
  String GetLangue() override { return FDico->DictLangName; }
  bool EstDisponible() override { return false; }
  bool GetDictionnaires(TListeDictionnaires*& ADictionnaires) override;
  void AjouterMot(const String&) override {}
  bool Suggerer(const String&, QStringList& ASuggestions) override;
  bool Verifier(const String&, TListeErreursOrthographe&) override { return false; }
  void IgnorerMots(const QStringList&) override {}
  void Actualiser(Byte) override {}
  void SetPersistanceActif(const IRef<IPersistanceActifCorrecteur>&) override {}

private:
  ~TWineNorvikSpellChecker() override = default;

  TPossede<TFileDicObj> FDico;
};

// The Hunspell checker when a Hunspell dictionary is installed, else the one above.
IRef<INorvikSpellChecker> CreerCorrecteurOrthographe();
