/*
 * Searches, cuts, joins and folds strings without shared mutable state. The position searches take
 * and return 1-based values but call Qt with 0-based indexes, hence the + 1 and - 1 at their
 * edges; Qt's -1 for "absent" thus becomes 0. The ExtraireJusquA pair consumes its argument, so it
 * suits a loop, whereas DecouperChaine leaves its text intact. NormaliserPourComparaison builds
 * comparison keys from the folding helpers before it.
 */
#include "noyau/texte/Chaine.h"

#include "plateforme/Exceptions.h"

#include <algorithm>
#include <iterator>

// Both loops stop when the ends meet, so a text of blanks gives an empty view. The view owns
// nothing: the characters behind ATexte must outlive it.
QStringView RognerVue(QStringView ATexte) {
  qsizetype Debut = 0;
  qsizetype Fin = ATexte.size();
  while (Debut < Fin && ATexte[Debut].unicode() <= 32)
    ++Debut;
  while (Fin > Debut && ATexte[Fin - 1].unicode() <= 32)
    --Fin;
  return ATexte.sliced(Debut, Fin - Debut);
}

String Rogner(QStringView ATexte) { return RognerVue(ATexte).toString(); }

namespace {

struct TLigature {
  char16_t Caractere;
  const char16_t* Developpement;
};

// Letters that Unicode does not decompose; the presentation forms (U+FB00 to U+FB06) decompose by
// compatibility.
constexpr TLigature Ligatures[] = {{u'Æ', u"AE"}, {u'æ', u"ae"}, {u'Œ', u"OE"}, {u'œ', u"oe"},
                                   {u'ß', u"ss"}, {u'Ĳ', u"IJ"}, {u'ĳ', u"ij"}};

String DevelopperToutesLigatures(const String& ATexte) {
  String Resultat;
  Resultat.reserve(ATexte.size());
  for (const QChar C : ATexte) {
    const char16_t Code = C.unicode();
    const auto Ligature = std::find_if(std::begin(Ligatures), std::end(Ligatures),
                                       [Code](const TLigature& L) { return L.Caractere == Code; });
    if (Ligature != std::end(Ligatures))
      Resultat += QStringView(Ligature->Developpement);
    else if (Code >= 0xFB00 && Code <= 0xFB06)
      Resultat += String(C).normalized(QString::NormalizationForm_KD);
    else
      Resultat += C;
  }
  return Resultat;
}

}  // namespace

Integer DernierePositionCaractere(QChar AChar, const String& ATexte, Integer ALimite) {
  // The limit becomes a 0-based index: for 'a' in "abcabc" with ALimite 4, the search goes
  // backwards from index 3 and returns 4; with ALimite 3 it starts at index 2 and returns 1.
  const qsizetype Depart = (ALimite <= 0 || ALimite >= ATexte.size()) ? ATexte.size() - 1 : ALimite - 1;
  return Integer(ATexte.lastIndexOf(AChar, Depart) + 1);
}

Integer DernierePositionChaine(const String& ASousChaine, const String& ATexte, Integer ALimite) {
  // The last 1-based start where the substring still fits: 2 characters in a text of 6 give 5.
  // Below 1, it is longer than the text.
  const qsizetype DernierDebut = ATexte.size() - ASousChaine.size() + 1;
  if (DernierDebut < 1) return 0;
  const qsizetype Debut = (ALimite <= 0 || ALimite > DernierDebut) ? DernierDebut : ALimite;
  // An empty substring matches at the limit itself, which is length + 1 when ALimite sets none.
  if (ASousChaine.isEmpty()) return Integer(Debut);
  return Integer(ATexte.lastIndexOf(ASousChaine, Debut - 1) + 1);
}

bool CaractereDansChaine(QChar AChar, const String& ATexte) { return ATexte.contains(AChar); }

String ExtraireJusquA(String& ATexte, QChar AChar) {
  const qsizetype Position = ATexte.indexOf(AChar);
  String Resultat;
  if (Position < 0) {
    // Resultat is still empty, so the swap hands over the whole text and empties ATexte without
    // copying characters.
    Resultat.swap(ATexte);
    return Resultat;
  }
  Resultat = ATexte.left(Position);
  ATexte.remove(0, Position + 1);
  return Resultat;
}

String ExtraireJusquAChaine(String& ATexte, const String& ASeparateur) {
  // Qt finds an empty string at index 0; nothing would then be removed, and a caller looping until
  // ATexte is empty would never end.
  const qsizetype Position = ASeparateur.isEmpty() ? -1 : ATexte.indexOf(ASeparateur);
  String Resultat;
  if (Position < 0) {
    Resultat.swap(ATexte);
    return Resultat;
  }
  Resultat = ATexte.left(Position);
  ATexte.remove(0, Position + ASeparateur.size());
  return Resultat;
}

String PrefixeCommun(const String& A, const String& B, bool ASensibleCasse) {
  const qsizetype Commun = std::min(A.size(), B.size());
  qsizetype I = 0;
  while (I < Commun && (A[I] == B[I] || (!ASensibleCasse && A[I].toLower() == B[I].toLower())))
    ++I;
  return A.left(I);
}

void AjouterAvecSeparateur(String& ATexte, const String& AAjout, const String& ASeparateur) {
  // The test is on the text, not on the addition: adding "" and then "x" to an empty text gives
  // "x", while adding "" to "x" still appends the separator.
  if (!ATexte.isEmpty()) ATexte += ASeparateur;
  ATexte += AAjout;
}

void AjouterLigne(String& ATexte, const String& AAjout) { AjouterAvecSeparateur(ATexte, AAjout, u"\r\n"_s); }

void SupprimerCaracteres(String& ATexte, const String& ACaracteres) {
  ATexte.removeIf([&ACaracteres](QChar C) { return ACaracteres.contains(C); });
}

String EncoderFormulaireUrl(const String& ATexte) {
  static constexpr char Chiffres[] = "0123456789ABCDEF";
  // Escapes are made per UTF-8 byte, not per character: "é" is the bytes C3 A9 and becomes
  // "%C3%A9".
  const QByteArray Utf8 = ATexte.toUtf8();
  String Resultat;
  Resultat.reserve(Utf8.size());
  for (const char Caractere : Utf8) {
    // Plain char may be signed; without the cast, a byte above 127 could give a negative index
    // into Chiffres.
    const auto Octet = static_cast<unsigned char>(Caractere);
    if ((Octet >= 'a' && Octet <= 'z') || (Octet >= 'A' && Octet <= 'Z') || (Octet >= '0' && Octet <= '9') ||
        Octet == '*' || Octet == '-' || Octet == '.' || Octet == '_') {
      Resultat += QLatin1Char(char(Octet));
    } else if (Octet == ' ') {
      Resultat += u'+';
    } else {
      Resultat += u'%';
      Resultat += QLatin1Char(Chiffres[Octet >> 4]);
      Resultat += QLatin1Char(Chiffres[Octet & 0x0F]);
    }
  }
  return Resultat;
}

QStringList DecouperChaine(const String& ATexte, const String& ASeparateur, Integer AMaxParties, bool ARogner) {
  QStringList Parties;
  Integer Restantes = AMaxParties;
  qsizetype Debut = 0;
  // Debut may equal the length: after the separator of "a;" it is 2, and one more pass adds the
  // empty last part.
  while (Restantes != 0 && Debut <= ATexte.size()) {
    // The last permitted part is not searched, so it keeps its separators: "a;b;c" with
    // AMaxParties 2 gives "a" and "b;c". A negative count is not decremented and so never reaches
    // 1 or 0.
    const qsizetype Position = (Restantes == 1 || ASeparateur.isEmpty()) ? -1 : ATexte.indexOf(ASeparateur, Debut);
    const qsizetype Fin = Position < 0 ? ATexte.size() : Position;
    const QStringView Partie = QStringView(ATexte).sliced(Debut, Fin - Debut);
    Parties.append(ARogner ? Rogner(Partie) : Partie.toString());
    if (Position < 0) break;
    Debut = Position + ASeparateur.size();
    if (Restantes > 0) --Restantes;
  }
  return Parties;
}

String JoindreChainesEchappees(const QStringList& AChaines, QChar ASeparateur, QChar AEchappement) {
  String Resultat;
  for (const String& Chaine : AChaines) {
    for (const QChar C : Chaine) {
      if (C == ASeparateur || C == AEchappement) Resultat += AEchappement;
      Resultat += C;
    }
    // Ending each item, rather than separating items, keeps an empty list ("") distinct from a
    // list of one empty item (a lone separator).
    Resultat += ASeparateur;
  }
  return Resultat;
}

QStringList DecouperChainesEchappees(const String& ATexte, QChar ASeparateur, QChar AEchappement) {
  QStringList Chaines;
  String Courante;
  bool ItemOuvert = false;
  for (qsizetype I = 0; I < ATexte.size(); ++I) {
    const QChar C = ATexte[I];
    if (C == ASeparateur) {
      Chaines.append(Courante);
      Courante.clear();
      ItemOuvert = false;
      continue;
    }
    if (C == AEchappement) {
      // Steps over the escape and takes the next character literally, even a separator or another
      // escape.
      if (++I == ATexte.size()) throw Exception(Chaine_RS_TableauChainesMalForme);
      Courante += ATexte[I];
    } else {
      Courante += C;
    }
    ItemOuvert = true;
  }
  // Set by any character since the last separator: with ';' as separator, "a;b" raises, "a;b;"
  // gives two items and "" gives none.
  if (ItemOuvert) throw Exception(Chaine_RS_TableauChainesMalForme);
  return Chaines;
}

String PlierChaine(const String& ATexte, TOptionsPliage AOptions) {
  String Resultat = ATexte;
  if (AOptions.testFlag(TOptionPliage::MAP_EXPAND_LIGATURES)) Resultat = DevelopperToutesLigatures(Resultat);
  if (AOptions.testFlag(TOptionPliage::MAP_COMPOSITE)) Resultat = Resultat.normalized(QString::NormalizationForm_D);
  if (AOptions.testFlag(TOptionPliage::MAP_PRECOMPOSED)) Resultat = Resultat.normalized(QString::NormalizationForm_C);
  return Resultat;
}

String SupprimerAccents(const String& ATexte) { return TServiceLocale::SansAccents(ATexte); }

String DevelopperLigatures(const String& ATexte) { return PlierChaine(ATexte, TOptionPliage::MAP_EXPAND_LIGATURES); }

String RemplacerITurcs(const String& ATexte) {
  String Resultat = ATexte;
  return Resultat.replace(QChar(0x0131), u'i').replace(QChar(0x0130), u'I');
}

// Both texts of a comparison need the same AOptions and AITurcs, or equal texts may yield
// different keys.
String NormaliserPourComparaison(const String& ATexte, TOptionsComparaison AOptions, bool AITurcs) {
  String Resultat = (AITurcs && AOptions) ? RemplacerITurcs(ATexte) : ATexte;
  if (AOptions.testFlag(TOptionComparaison::IgnorerAccents)) Resultat = SupprimerAccents(Resultat);
  if (AOptions.testFlag(TOptionComparaison::IgnorerCasse)) Resultat = TServiceLocale::Minuscules(Resultat);
  return Resultat;
}
