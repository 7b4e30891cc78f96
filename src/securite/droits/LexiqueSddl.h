#pragma once
// The cutting of a security-descriptor text (SDDL) that its readers share: the sections ("O:", "G:", "D:",
// "S:"), an account up to the next section, the flags of a list, and its entries cut into their six fields.
// What the accounts, rights and entry types mean is each reader's. A reader derives from it and says how a
// fault ends the reading; every fault names what is wrong and its position, counted from 1.

#include "plateforme/Types.h"

#include <QStringList>

struct TEntreeLexiqueSddl {
  // Of the opening parenthesis.
  qsizetype Debut = 0;
  // The entry as written, parentheses included.
  String Texte;
  // Type, flags, rights, object, inherited object, account.
  QStringList Champs;
};

class TLexiqueSddl {
public:
  explicit TLexiqueSddl(const String& ATexte) : FTexte(ATexte) {}
  TLexiqueSddl(const TLexiqueSddl&) = delete;
  TLexiqueSddl& operator=(const TLexiqueSddl&) = delete;

  // "AMotif à la position N".
  static String TexteFaute(const char16_t* AMotif, qsizetype APosition);

protected:
  ~TLexiqueSddl() = default;

  // Raises: the reading goes no further.
  [[noreturn]] virtual void Echouer(const char16_t* AMotif, qsizetype APosition) const = 0;

  bool FinDuTexte() const { return FPosition >= FTexte.size(); }
  // The letter of the section that starts here ("section inconnue" otherwise), stepped over with its colon.
  QChar LireSection();
  // Up to the next section or the end.
  String LireJusquASection();
  // The flags of a list, up to its first entry or the next section ("drapeau de liste inconnu").
  String LireDrapeauxListe();
  // True at an entry; false at the next section or the end; "entrée attendue" at anything else.
  bool EntreeSuivante();
  // "entrée non fermée", "entrée sans ses six champs".
  TEntreeLexiqueSddl LireEntree();

  const String& FTexte;
  qsizetype FPosition = 0;

private:
  bool DebutSection(qsizetype AIndice) const;
};
