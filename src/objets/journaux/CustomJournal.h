#pragma once
// TCustomJournal: the base of journals. It owns the file handling: the current file's formatter, opened on
// the first line and changed when the current file name changes; the purge of the oldest files when the
// folder exceeds its cap, done only when a new file is about to be started; the listing and deletion of the
// files. Used from the one thread that owns its component; no lock.

#include "objets/journaux/CacheFormateurFichierTexte.h"
#include "objets/journaux/I_CustomJournal.h"

enum class TypeTriFichiersJournal : Byte { ParNom, ParDate };

class TCustomJournal : public TImplemente<TObjetInterfacable, IAdministrationJournal> {
  NORVIK_CLASSE(TCustomJournal, TObjetInterfacable);

  // AMotifFichiers: the journal's folder followed by "*" and the extension of its files ("d/*.log").
  TCustomJournal(const String& ANom, const String& AMotifFichiers, TypeTriFichiersJournal ATri,
                 bool ALibererAutomatiquement, bool AActif, Cardinal ATailleMaxMo, bool AOption);

  void Ecrire(const String& ATexte) override;
  void EcrireJSON(std::unique_ptr<boost::json::value> AValeur) override;
  void EcrireFormat(const String& AFormat, std::initializer_list<TVarRec> AArgs) override;
  void Indenter() override { FIndentation += 2; }
  void Desindenter() override;
  bool GetActif() override { return FActif; }
  void SetActif(bool AActif) override { FActif = AActif; }
  void SetEntete(const String& AEntete) override { FEntete = AEntete; }

  String GetNom() override { return FNom; }
  String GetTypeContenu() override = 0;
  std::vector<TypeInfosFichier> GetListeFichiers() override;
  String GetCheminFichier(const String& ANom) override;
  String GetNomFichierCourant() override = 0;
  void SupprimerFichier(const String& ANom) override;
  void SetTailleMaxMo(Cardinal ATailleMaxMo) override { FTailleMaxMo = ATailleMaxMo; }
  bool GetOption() override { return FOption; }

protected:
  ~TCustomJournal() override;

  // One line, written while active.
  virtual void EcrireLigne(const String& ATexte) = 0;
  // The formatter of the current file: folders created, the folder purged before a new file is started.
  TFormateurTexte& GetFormateur();
  Integer GetIndentation() const { return FIndentation; }
  String GetDossier() const;

private:
  void Purger();

  TPossede<TCacheFormateurFichierTexte> FCache;
  String FDernierNomFichier;
  String FNom;
  String FMotifFichiers;
  bool FActif;
  Cardinal FTailleMaxMo;
  bool FOption;
  Integer FIndentation = 0;
  TypeTriFichiersJournal FTri;
  String FEntete;
};
