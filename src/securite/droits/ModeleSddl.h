#pragma once
// A security-descriptor text (SDDL) read entry by entry, for the access-control editor. The DACL's own
// entries (allow and deny, neither inherited nor inherit-only) are edited by account and by right; all the
// rest (owner, group, SACL, list flags, inherited entries, an entry's flags and objects, the rights nobody
// asked about) is kept as written: writing a model that was not changed gives back its text byte for byte,
// and a changed entry is the only one written again.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QStringList>

#include <vector>

inline constexpr TChaineRessource ModeleSddl_RS_TexteInvalide{u"Le texte de sécurité \"%s\" est invalide : %s",
                                                              u"ModeleSddl_RS_TexteInvalide"};

// One right that the editor offers: its access mask and its name.
struct TypeDroitAcces {
  Cardinal Masque = 0;
  String Nom;
};

enum class TypeAutorisation : std::uint8_t { taAucune, taAutoriser, taRefuser };

// A DACL or SACL entry: its six fields, the rights also as a mask.
struct TEntreeSddl {
  String Type;
  String Drapeaux;
  // The rights' two-letter codes as written, empty when they are written as a number.
  QStringList Codes;
  Cardinal Masque = 0;
  String Objet;
  String ObjetHerite;
  String Compte;
  // As read; emptied by a change, so that the entry is written from its fields.
  String Texte;

  String Ecrire() const;
};

class TModeleSddl {
public:
  // Raises Exception ModeleSddl_RS_TexteInvalide naming what is wrong and at which position.
  explicit TModeleSddl(const String& ASddl);

  String Ecrire() const;

  // "D:NO_ACCESS_CONTROL": every account has every right, until a right is set.
  bool DaclNulle() const;
  // The accounts of the editable entries, in the order they first appear, in the form of their first entry.
  QStringList Comptes() const;
  // Deny wins over allow, as in a canonical list; a right counts when all of its bits are in one entry.
  TypeAutorisation GetAutorisation(const String& ACompte, Cardinal AMasque) const;
  // Takes the right from the account's editable entries, dropping those left without rights, then gives it
  // to the first entry of that kind without flags or objects, or to a new one (deny entries go before the
  // allow entries).
  void SetAutorisation(const String& ACompte, Cardinal AMasque, TypeAutorisation AAutorisation);
  // Removes the account's editable entries, with all their rights.
  void RetirerCompte(const String& ACompte);

private:
  bool EstEditable(const TEntreeSddl& AEntree, const String& ACompte) const;
  // A change gives the object a DACL of its own.
  void RendreDaclReelle();

  // Text before the DACL ("O:" and "G:"), its list flags, its entries, and the text after them.
  String FTete;
  bool FAvecDacl = false;
  String FDrapeauxDacl;
  std::vector<TEntreeSddl> FEntrees;
  String FQueue;
};

// The well-known account's canonical alias ("S-1-1-0" gives "WD"), else the text as it is.
String CleCompteSddl(const String& ACompte);
// The well-known account's French name, else the text as it is.
String NomCompteSddl(const String& ACompte);
// A well-known alias or a SID ("S-1-" and numbers).
bool EstCompteSddl(const String& ACompte);
// The well-known accounts, as aliases, in the order an editor offers them.
QStringList ComptesConnusSddl();
