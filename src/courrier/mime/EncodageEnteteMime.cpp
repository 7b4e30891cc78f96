/*
 * Encodes a header's text as UTF-8 "Q" encoded words where it holds characters beyond ASCII, and
 * leaves pure ASCII as it is. Decouper cuts the text into blank and non-blank pieces, each
 * carrying its plain and encoded forms with their sizes. A parallel list of booleans then says
 * which form each piece takes: extended pieces first, then those forced by quotes, then those
 * whose merging shortens the line. A piece once marked encoded never goes back to plain.
 */
#include "courrier/mime/EncodageEnteteMime.h"

#include <algorithm>
#include <vector>

namespace {

using TChoix = std::vector<bool>;

constexpr char COuverture[] = "=?utf-8?Q?";
constexpr char CFermeture[] = "?=";
// Without the final null: 10 for the opening and 2 for the closing, so each separate encoded word
// costs 12 characters on top of its content.
constexpr Integer CTailleOuverture = sizeof COuverture - 1;
constexpr Integer CTailleFermeture = sizeof CFermeture - 1;

bool EstBlanc(char AOctet) { return AOctet == ' ' || AOctet == '\t'; }

// The characters an encoded word may carry as they are, even within a display name. "=" and "_"
// have a meaning of their own in this encoding, so they are escaped, as are the blank, the dot and
// "@".
bool EstCopieTelle(char AOctet) {
  return (AOctet >= 'A' && AOctet <= 'Z') || (AOctet >= 'a' && AOctet <= 'z') || (AOctet >= '0' && AOctet <= '9') ||
         AOctet == '!' || AOctet == '*' || AOctet == '+' || AOctet == '-' || AOctet == '/';
}

bool AGuillemetOuParenthese(const TypeMorceauEnteteMime& AMorceau) {
  return AMorceau.ContientUnGuillemet || AMorceau.ContientUneParenthese;
}

// Every piece with a double quote or a parenthesis is encoded as well.
void ForcerEncodageGuillemets(const TypeMorceauxEnteteMime& AMorceaux, TChoix& AChoix) {
  for (qsizetype I = 0; I < AMorceaux.size(); ++I)
    if (AGuillemetOuParenthese(AMorceaux[I])) AChoix[std::size_t(I)] = true;
}

// Mirrors the writing loop of EncoderEntete without building the text; the two must change
// together. Neighbouring encoded pieces share one opening and one closing: "été" alone counts 13 +
// 12 = 25.
Integer LongueurEncodee(const TypeMorceauxEnteteMime& AMorceaux, const TChoix& AChoix) {
  Integer Longueur = 0;
  bool PrecedentEncode = false;
  for (qsizetype I = 0; I < AMorceaux.size(); ++I) {
    const bool Encode = AChoix[std::size_t(I)];
    if (Encode) {
      Longueur += AMorceaux[I].TailleValeurEncodee + (PrecedentEncode ? 0 : CTailleOuverture);
    } else {
      Longueur += AMorceaux[I].TailleValeur + (PrecedentEncode ? CTailleFermeture : 0);
    }
    PrecedentEncode = Encode;
  }
  return Longueur + (PrecedentEncode ? CTailleFermeture : 0);
}

// Merges, one at a time, the runs of plain pieces between two encoded words whose merging shortens the
// line, until none does. A merge that newly encodes a double quote encodes every quote and parenthesis.
// Merges of runs without quotes do not depend on one another, so this finds the shortest choice as a
// search of every combination of merges would, in polynomial time: a subject with many accented words
// must not make the search explode.
void OptimiserMorceauxEncodes(const TypeMorceauxEnteteMime& AMorceaux, TChoix& AChoix, Integer& ALongueur) {
  for (bool Ameliore = true; Ameliore;) {
    Ameliore = false;
    qsizetype Debut = -1;
    bool EncodeVu = false;
    // Stops at the first merge, because the choice has changed under the scan; the next pass
    // starts again from the beginning. Each merge strictly shortens the line, so the passes come
    // to an end.
    for (qsizetype I = 0; I < AMorceaux.size() && !Ameliore; ++I) {
      if (!AChoix[std::size_t(I)]) {
        // Plain pieces before the first encoded one are never candidates, and those after the last
        // never meet a closing one.
        if (EncodeVu && Debut < 0) Debut = I;
        continue;
      }
      if (Debut >= 0) {
        TChoix Candidat = AChoix;
        bool Guillemet = false;
        for (qsizetype J = Debut; J < I; ++J) {
          Candidat[std::size_t(J)] = true;
          Guillemet = Guillemet || AMorceaux[J].ContientUnGuillemet;
        }
        if (Guillemet) ForcerEncodageGuillemets(AMorceaux, Candidat);
        // For " bon " between two encoded words, staying plain costs 5 + 12 = 17 and encoding
        // costs 3 + 3 + 3 = 9, so it is merged. A single blank goes from 13 to 3, which also
        // preserves it, since readers drop blanks between neighbouring encoded words.
        const Integer Longueur = LongueurEncodee(AMorceaux, Candidat);
        if (Longueur < ALongueur) {
          AChoix = std::move(Candidat);
          ALongueur = Longueur;
          Ameliore = true;
        }
      }
      EncodeVu = true;
      Debut = -1;
    }
  }
}

TypeMorceauxEnteteMime Decouper(const TBytes& AOctets, bool AGuillemetsAparies) {
  TypeMorceauxEnteteMime Morceaux;
  qsizetype Debut = 0;
  // Runs one step past the end to close the last piece: "Réf 12" gives "Réf", " " and "12".
  // Cutting only beside ASCII blanks never splits a UTF-8 character.
  for (qsizetype I = 1; I <= AOctets.size(); ++I) {
    if (I < AOctets.size() && EstBlanc(AOctets[I]) == EstBlanc(AOctets[I - 1])) continue;
    Morceaux << TypeMorceauEnteteMime::Create(AOctets.mid(Debut, I - Debut), AGuillemetsAparies);
    Debut = I;
  }
  return Morceaux;
}

}  // namespace

TypeMorceauEnteteMime TypeMorceauEnteteMime::Create(const TBytes& AValeur, bool AGuillemetsAparies) {
  static constexpr char CHexa[] = "0123456789ABCDEF";
  TypeMorceauEnteteMime Morceau;
  Morceau.Valeur = AValeur;
  Morceau.ValeurEncodee.reserve(AValeur.size() * 3);
  for (const char Octet : AValeur) {
    // Unsigned, because a plain char may be negative from 128 up and would give a wrong index into
    // CHexa. "é" is C3 A9 in UTF-8 and becomes "=C3=A9".
    const auto Code = static_cast<unsigned char>(Octet);
    if (EstCopieTelle(Octet)) {
      Morceau.ValeurEncodee.append(Octet);
    } else {
      Morceau.ValeurEncodee.append('=').append(CHexa[Code >> 4]).append(CHexa[Code & 0xF]);
    }
    Morceau.ContientUnCaractereEtendu = Morceau.ContientUnCaractereEtendu || Code >= 128;
    // Without paired quotes both flags stay false, which switches off the forcing everywhere else.
    if (AGuillemetsAparies) {
      Morceau.ContientUnGuillemet = Morceau.ContientUnGuillemet || Octet == '"';
      Morceau.ContientUneParenthese = Morceau.ContientUneParenthese || Octet == '(' || Octet == ')';
    }
  }
  Morceau.TailleValeur = Integer(Morceau.Valeur.size());
  Morceau.TailleValeurEncodee = Integer(Morceau.ValeurEncodee.size());
  return Morceau;
}

String TEncodageEnteteMime::EncoderEntete(const String& AEntete, bool AGuillemetsAparies) {
  if (std::all_of(AEntete.begin(), AEntete.end(), [](QChar C) { return C.unicode() < 128; })) return AEntete;
  const TypeMorceauxEnteteMime Morceaux = Decouper(AEntete.toUtf8(), AGuillemetsAparies);
  TChoix Choix(std::size_t(Morceaux.size()));
  bool Guillemet = false;
  for (qsizetype I = 0; I < Morceaux.size(); ++I) {
    Choix[std::size_t(I)] = Morceaux[I].ContientUnCaractereEtendu;
    Guillemet = Guillemet || (Morceaux[I].ContientUnCaractereEtendu && Morceaux[I].ContientUnGuillemet);
  }
  // An encoded opening quote with a plain closing one would leave the header unbalanced, so one
  // encoded quote draws in the others.
  if (Guillemet) ForcerEncodageGuillemets(Morceaux, Choix);
  Integer Longueur = LongueurEncodee(Morceaux, Choix);
  OptimiserMorceauxEncodes(Morceaux, Choix, Longueur);
  TBytes Resultat;
  Resultat.reserve(Longueur);
  bool PrecedentEncode = false;
  for (qsizetype I = 0; I < Morceaux.size(); ++I) {
    const bool Encode = Choix[std::size_t(I)];
    if (Encode && !PrecedentEncode) Resultat.append(COuverture);
    if (!Encode && PrecedentEncode) Resultat.append(CFermeture);
    Resultat.append(Encode ? Morceaux[I].ValeurEncodee : Morceaux[I].Valeur);
    PrecedentEncode = Encode;
  }
  if (PrecedentEncode) Resultat.append(CFermeture);
  // Every piece with an extended octet has been encoded, so only ASCII is left and Latin-1 reads
  // it unchanged.
  return QString::fromLatin1(Resultat);
}
