#pragma once
// Header lines of outgoing mails in US-ASCII: a line holding other characters gets RFC 2047 encoded words
// ("Q" over UTF-8) for the parts that need them, with the neighbouring parts merged into one word when that
// makes the line shorter. Lines are not cut here: folding happens before (TObjetMime).

#include "plateforme/Types.h"

#include <QByteArray>
#include <QList>

// One piece of a header line: a run of blanks (space, tab) or a run of other bytes.
struct TypeMorceauEnteteMime {
  TBytes Valeur;
  // Letters, digits and !*+-/ as they are; every other byte as "=" and two upper-case hexadecimal digits.
  TBytes ValeurEncodee;
  bool ContientUnCaractereEtendu = false;
  // Looked for only when quotes must stay paired.
  bool ContientUnGuillemet = false;
  bool ContientUneParenthese = false;
  Integer TailleValeur = 0;
  Integer TailleValeurEncodee = 0;

  static TypeMorceauEnteteMime Create(const TBytes& AValeur, bool AGuillemetsAparies);
};

using TypeMorceauxEnteteMime = QList<TypeMorceauEnteteMime>;

class TEncodageEnteteMime final {
public:
  TEncodageEnteteMime() = delete;

  // The line itself when it is pure ASCII. With AGuillemetsAparies, a quoted display name is encoded whole
  // or not at all, so that no double quote or parenthesis is left plain on one side of an encoded word.
  static String EncoderEntete(const String& AEntete, bool AGuillemetsAparies);
};
