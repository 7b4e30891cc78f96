#pragma once
// The registry store: each hive is a folder, each key a sub-folder named after it (matched ignoring case,
// as Windows does), and the values of a key one UTF-8 XML file ".valeurs.xml" in its folder, written
// atomically. The current user's hive is $XDG_CONFIG_HOME/norvik/registre (~/.config when unset), the local
// machine's the folder named by NORVIK_REGISTRE_MACHINE, /var/lib/norvik/registre by default; both are read
// from the environment at every opening, so that tests can point them at temporary folders.
// Operations answer 0 or an errno code, as the Windows registry calls answer theirs. A key object is used by
// one thread; between processes, a write locks the key's folder for the time of the read-modify-write.

#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

#include <QStringList>

// Raised by callers that give the store's failures as exceptions.
NORVIK_DECLARER_EXCEPTION(ERegistryException, Exception);

enum class TypeRucheRegistre : Byte { UtilisateurCourant, MachineLocale };

// The Windows value kinds and their codes.
enum class TypeValeurRegistre : Cardinal {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_MULTI_SZ = 7,
  REG_QWORD = 11,
};

// Data in the Windows layout: strings in UTF-16 little-endian, numbers little-endian.
struct TValeurRegistre {
  TypeValeurRegistre Type = TypeValeurRegistre::REG_NONE;
  TBytes Donnees;

  // A REG_SZ of the characters of ATexte, without a terminating zero.
  static TValeurRegistre Chaine(const String& ATexte);
};

String DossierRuche(TypeRucheRegistre ARuche);

class TCleRegistre final {
public:
  // Opens the key AChemin ("SOFTWARE\Norvik\...", "\" between names; "" is the hive itself). With ACreer the
  // key and its missing parents are created. With AEcriture the key must be writable by this process.
  // EINVAL for a malformed path, ENOENT for a missing key, EACCES when writing is not allowed.
  int Ouvrir(TypeRucheRegistre ARuche, const String& AChemin, bool AEcriture, bool ACreer);

  // ENOENT when the value is absent; EBADMSG when the key's file cannot be read as values.
  int LireValeur(const String& ANom, TValeurRegistre& AValeur) const;
  // Replaces or adds the value; EACCES on a key opened for reading.
  int EcrireValeur(const String& ANom, const TValeurRegistre& AValeur);
  // ENOENT when the value is absent; EACCES on a key opened for reading.
  int SupprimerValeur(const String& ANom);
  int NomsValeurs(QStringList& ANoms) const;
  // Removes the key opened when it holds neither values nor sub-keys (ENOTEMPTY otherwise); closes it.
  int SupprimerSiVide();
  // For a key holding secrets: its folder and its values readable by their owner alone.
  int ReserverAuProprietaire();

private:
  String FDossier;
  bool FEcriture = false;
};
