/*
 * Reads, writes, compares and steps IP addresses held as byte arrays, and builds CIDR blocks on
 * top of them. The length of the array alone tells IPv4 from IPv6, so most functions check it
 * before they look at the bytes. Blocks come from a masked address or from cutting a range; the
 * union of two lists turns touching blocks back into ranges with Fusionner and cuts them again
 * with BlocsIpDepuisPlage. Everything works on values passed in, with no shared state.
 */
#include "communication/adresses/AdressesIp.h"

#include "noyau/texte/Hexa.h"
#include "plateforme/Exceptions.h"

#include <QStringList>

#include <cstring>

namespace {

constexpr qsizetype TailleIPv4 = 4;
constexpr qsizetype TailleIPv6 = 16;
constexpr int NombreGroupesIPv6 = 8;
constexpr Byte MasquesOctetPartiel[8] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};

Byte Octet(const TBytes& AAdresse, qsizetype AIndice) { return static_cast<Byte>(AAdresse[AIndice]); }

// Position 0 is the highest bit of the first byte: position 9 is tested in byte 1 with 0x40.
bool Bit(const TBytes& AAdresse, Integer APosition) {
  return Octet(AAdresse, APosition / 8) & (0x80 >> (APosition % 8));
}

// The mask byte of byte AIndice under a prefix of ANombreBits.
Byte OctetMasque(qsizetype AIndice, Integer ANombreBits) {
  // The prefix bits left for this byte: under /20, byte 1 has 12 and is wholly kept, byte 2 has 4
  // and gets 0xF0, byte 3 has -4 and gets 0x00.
  const Integer Bits = ANombreBits - static_cast<Integer>(AIndice) * 8;
  if (Bits >= 8) return 0xFF;
  return Bits <= 0 ? 0x00 : MasquesOctetPartiel[Bits];
}

// Leading zeros are accepted and read as decimal, so "010" is 10. AAdresse is written only on
// success, which lets TryChaineEnAdresseIp try the other form afterwards.
bool LireIPv4(const String& ATexte, TBytes& AAdresse) {
  const QStringList Parties = ATexte.split(u'.');
  if (Parties.size() != TailleIPv4) return false;
  TBytes Resultat(TailleIPv4, '\0');
  for (qsizetype I = 0; I < TailleIPv4; ++I) {
    if (Parties[I].isEmpty()) return false;
    int Valeur = 0;
    for (const QChar C : Parties[I]) {
      if (C < u'0' || C > u'9') return false;
      Valeur = Valeur * 10 + (C.unicode() - u'0');
      // Tested after each digit, so a long run of digits cannot overflow Valeur.
      if (Valeur > 255) return false;
    }
    Resultat[I] = static_cast<char>(Valeur);
  }
  AAdresse = Resultat;
  return true;
}

// The groups of one side of "::"; an empty side has none.
QStringList GroupesIPv6(const String& ATexte) { return ATexte.isEmpty() ? QStringList() : ATexte.split(u':'); }

bool LireIPv6(const String& ATexte, TBytes& AAdresse) {
  QStringList Groupes;
  // Only the first "::" is cut out here; a second one leaves an empty group, which the loop below
  // refuses.
  const qsizetype Abreviation = ATexte.indexOf(u"::");
  if (Abreviation < 0) {
    Groupes = ATexte.split(u':');
    if (Groupes.size() != NombreGroupesIPv6) return false;
  } else {
    const QStringList Avant = GroupesIPv6(ATexte.left(Abreviation));
    const QStringList Apres = GroupesIPv6(ATexte.mid(Abreviation + 2));
    // Six written groups at most, so "::" stands for at least two. "1::2" has one on each side and
    // receives six zero groups between them.
    if (Avant.size() > 6 || Apres.size() > 6 - Avant.size()) return false;
    Groupes = Avant;
    for (qsizetype I = Avant.size() + Apres.size(); I < NombreGroupesIPv6; ++I)
      Groupes.append(QStringLiteral("0000"));
    Groupes.append(Apres);
  }
  TBytes Resultat(TailleIPv6, '\0');
  for (qsizetype I = 0; I < NombreGroupesIPv6; ++I) {
    const String& Groupe = Groupes[I];
    if (Groupe.isEmpty() || Groupe.size() > 4) return false;
    uint Valeur = 0;
    for (const QChar C : Groupe) {
      Byte Chiffre = 0;
      if (!ValeurChiffreHexa(C, Chiffre)) return false;
      Valeur = (Valeur << 4) | Chiffre;
    }
    Resultat[2 * I] = static_cast<char>(Valeur >> 8);
    Resultat[2 * I + 1] = static_cast<char>(Valeur & 0xFF);
  }
  AAdresse = Resultat;
  return true;
}

String IPv6EnChaine(const TBytes& AAdresse, TypeFormatIPv6 AFormat) {
  QStringList Groupes;
  for (int I = 0; I < NombreGroupesIPv6; ++I) {
    const uint Valeur = (uint{Octet(AAdresse, 2 * I)} << 8) | Octet(AAdresse, 2 * I + 1);
    Groupes.append(AFormat == TypeFormatIPv6::fiComplet ? QStringLiteral("%1").arg(Valeur, 4, 16, QLatin1Char('0'))
                                                        : QString::number(Valeur, 16));
  }
  // Every value but the two named ones asks for the compact form.
  if (AFormat == TypeFormatIPv6::fiComplet || AFormat == TypeFormatIPv6::fiSansZerosDeTete) return Groupes.join(u':');
  int DebutRun = -1;
  int LongueurRun = 0;
  for (int I = 0; I < NombreGroupesIPv6;) {
    int J = I;
    // Only the compact form gets here, and its groups have no leading zeros, so a zero group is
    // exactly "0".
    while (J < NombreGroupesIPv6 && Groupes[J] == u"0")
      ++J;
    // The strict comparison keeps the first of two equally long runs. For 1:0:0:2:0:0:0:3 the run
    // at 1 has length 2, the one at 4 has length 3 and wins, giving "1:0:0:2::3".
    if (J - I > LongueurRun) {
      DebutRun = I;
      LongueurRun = J - I;
    }
    // When no zero group was found J equals I, and the extra step keeps the loop moving.
    I = J == I ? I + 1 : J;
  }
  if (LongueurRun < 2) return Groupes.join(u':');
  return Groupes.mid(0, DebutRun).join(u':') + QStringLiteral("::") + Groupes.mid(DebutRun + LongueurRun).join(u':');
}

bool MemeLongueur(const TypePlageIp& APlage) { return APlage.Debut.size() == APlage.Fin.size(); }

// The last address of the block of AAdresse under ANombreBits.
TBytes DerniereAdresse(const TBytes& AAdresse, Integer ANombreBits) {
  TBytes Resultat = AAdresse;
  for (qsizetype I = 0; I < Resultat.size(); ++I)
    Resultat[I] = static_cast<char>(Octet(AAdresse, I) | static_cast<Byte>(~OctetMasque(I, ANombreBits)));
  return Resultat;
}

// AAdresse is taken as the first address without masking, so the caller must pass one whose bits
// after the prefix are zero.
TypeBlocIp Bloc(const TBytes& AAdresse, Integer ANombreBits) {
  return {{AAdresse, DerniereAdresse(AAdresse, ANombreBits)}, ANombreBits};
}

}  // namespace

TValueRelationship CompareAdressesIp(const TBytes& A, const TBytes& B) {
  if (A.size() != B.size()) return A.size() < B.size() ? LessThanValue : GreaterThanValue;
  // Network order puts the most significant byte first, so comparing bytes gives the numeric
  // order.
  const int Resultat = std::memcmp(A.constData(), B.constData(), static_cast<std::size_t>(A.size()));
  return Resultat < 0 ? LessThanValue : Resultat > 0 ? GreaterThanValue : EqualsValue;
}

String AdresseIpEnChaine(const TBytes& AAdresse, TypeFormatIPv6 AFormat) {
  switch (AAdresse.size()) {
  case 0: return {};
  case TailleIPv4:
    return QStringLiteral("%1.%2.%3.%4")
        .arg(Octet(AAdresse, 0))
        .arg(Octet(AAdresse, 1))
        .arg(Octet(AAdresse, 2))
        .arg(Octet(AAdresse, 3));
  case TailleIPv6: return IPv6EnChaine(AAdresse, AFormat);
  default: throw Exception(RS_AdresseIpInvalide);
  }
}

bool TryChaineEnAdresseIp(const String& ATexte, TBytes& AAdresse) {
  if (ATexte.isEmpty()) {
    AAdresse.clear();
    return true;
  }
  return LireIPv4(ATexte, AAdresse) || LireIPv6(ATexte, AAdresse);
}

TBytes ChaineEnAdresseIp(const String& ATexte) {
  TBytes Resultat;
  if (!TryChaineEnAdresseIp(ATexte, Resultat)) throw EConvertError(RS_ChaineNonAdresseIp, {ATexte});
  return Resultat;
}

bool TypePlageIp::Fusionner(const TypePlageIp& APlage) {
  if (APlage.Debut.size() != Fin.size() || !MemeLongueur(APlage)) return false;
  if (CompareAdressesIp(APlage.Fin, Fin) <= 0) return true;
  TBytes Suivante;
  if (!IncrementerAdresseIp(Fin, Suivante) || CompareAdressesIp(APlage.Debut, Suivante) > 0) return false;
  Fin = APlage.Fin;
  return true;
}

void TypeBlocIp::InitialiserDepuisPrefixe(const TBytes& AAdresse, Integer ANombreBits) {
  const auto Maximum = static_cast<Integer>(8 * AAdresse.size());
  // An empty address has a maximum of 0, so it accepts only the prefix 0.
  if (ANombreBits < 0 || ANombreBits > Maximum) throw Exception(RS_SuffixeHorsBornes, {ANombreBits, Maximum});
  TBytes Premiere = AAdresse;
  for (qsizetype I = 0; I < Premiere.size(); ++I)
    Premiere[I] = static_cast<char>(Octet(AAdresse, I) & OctetMasque(I, ANombreBits));
  *this = Bloc(Premiere, ANombreBits);
}

Integer LongueurPrefixeMasque(const TBytes& AMasque) {
  for (auto Position = static_cast<Integer>(8 * AMasque.size()); Position > 0; --Position)
    if (Bit(AMasque, Position - 1)) return Position;
  return 0;
}

bool AdresseDansBloc(const TypeBlocIp& ABloc, const TBytes& AAdresse) {
  const TBytes& Premiere = ABloc.Plage.Debut;
  if (AAdresse.size() != Premiere.size()) return false;
  // The exclusive or keeps the bits that differ, and the mask drops those outside the prefix.
  for (qsizetype I = 0; I < AAdresse.size(); ++I)
    if ((Octet(AAdresse, I) ^ Octet(Premiere, I)) & OctetMasque(I, ABloc.NombreBits)) return false;
  return true;
}

bool IncrementerAdresseIp(const TBytes& A, TBytes& B) {
  B = A;
  for (qsizetype I = B.size() - 1; I >= 0; --I) {
    B[I] = static_cast<char>(Octet(B, I) + 1);
    if (B[I] != 0) return true;
  }
  return false;
}

bool DecrementerAdresseIp(const TBytes& A, TBytes& B) {
  B = A;
  for (qsizetype I = B.size() - 1; I >= 0; --I) {
    // A byte that was 0 becomes 0xFF and borrows from the one before it.
    B[I] = static_cast<char>(Octet(B, I) - 1);
    if (Octet(B, I) != 0xFF) return true;
  }
  return false;
}

QList<TypeBlocIp> BlocsIpDepuisPlage(const TypePlageIp& APlage) {
  if (!MemeLongueur(APlage)) throw Exception(RS_AdresseIpInvalide);
  const TBytes& Fin = APlage.Fin;
  const auto Taille = static_cast<Integer>(8 * Fin.size());
  QList<TypeBlocIp> Resultat;
  TBytes Courant = APlage.Debut;
  for (;;) {
    const TValueRelationship Ordre = CompareAdressesIp(Courant, Fin);
    if (Ordre == GreaterThanValue) throw Exception(RS_PlageIpVide);
    if (Ordre == EqualsValue) {
      Resultat.append(Bloc(Courant, Taille));
      return Resultat;
    }
    Integer Difference = 0;
    // The two addresses differ and have the same length, so a differing bit is found before the
    // end.
    while (Bit(Courant, Difference) == Bit(Fin, Difference))
      ++Difference;
    // The last set bit of the start after the differing bit limits the alignment. A block cut just
    // after it stays below Fin, since the start has 0 at the differing bit and Fin has 1.
    Integer DernierBit = -1;
    for (Integer I = Taille - 1; I > Difference && DernierBit < 0; --I)
      if (Bit(Courant, I)) DernierBit = I;
    TypeBlocIp Suivant;
    if (DernierBit >= 0) {
      Suivant = Bloc(Courant, DernierBit + 1);
    } else {
      // With only zeros from the differing bit on, the wider block is tried first; it fits only if
      // Fin has only ones there. Otherwise one more bit halves it.
      Suivant = Bloc(Courant, Difference);
      if (Suivant.Plage.Fin != Fin) Suivant = Bloc(Courant, Difference + 1);
    }
    Resultat.append(Suivant);
    if (Suivant.Plage.Fin == Fin) return Resultat;
    // The block ended before Fin, so a next address exists and the result needs no test.
    IncrementerAdresseIp(Suivant.Plage.Fin, Courant);
  }
}

QList<TypeBlocIp> UnionBlocsIp(const QList<TypeBlocIp>& ABlocs1, const QList<TypeBlocIp>& ABlocs2) {
  struct TEntree {
    TypeBlocIp Bloc;
    int Origine;
  };
  QList<TEntree> Entrees;
  Entrees.reserve(ABlocs1.size() + ABlocs2.size());
  qsizetype I1 = 0;
  qsizetype I2 = 0;
  while (I1 < ABlocs1.size() || I2 < ABlocs2.size()) {
    // On equal first addresses the second list's block comes first.
    if (I2 < ABlocs2.size() &&
        (I1 == ABlocs1.size() || CompareAdressesIp(ABlocs2[I2].Plage.Debut, ABlocs1[I1].Plage.Debut) <= 0))
      Entrees.append({ABlocs2[I2++], 2});
    else
      Entrees.append({ABlocs1[I1++], 1});
  }
  qsizetype I = 0;
  while (I + 1 < Entrees.size()) {
    // Neighbours from the same list are not merged on their own account; only a contact with the
    // other list starts a merge.
    if (Entrees[I].Origine == Entrees[I + 1].Origine) {
      ++I;
      continue;
    }
    TypePlageIp Plage = Entrees[I].Bloc.Plage;
    qsizetype Apres = I + 1;
    while (Apres < Entrees.size() && Plage.Fusionner(Entrees[Apres].Bloc.Plage))
      ++Apres;
    if (Apres == I + 1) {
      ++I;
      continue;
    }
    qsizetype Debut = I;
    // The merged range may now touch blocks passed over earlier, so it also grows backwards.
    while (Debut > 0) {
      TypePlageIp Precedente = Entrees[Debut - 1].Bloc.Plage;
      if (!Precedente.Fusionner(Plage)) break;
      Plage = Precedente;
      --Debut;
    }
    const int Origine = Entrees[Debut].Origine;
    Entrees.remove(Debut, Apres - Debut);
    const QList<TypeBlocIp> Blocs = BlocsIpDepuisPlage(Plage);
    for (qsizetype J = 0; J < Blocs.size(); ++J)
      Entrees.insert(Debut + J, {Blocs[J], Origine});
    // Resumes at the entry that stopped the forward merge; the new blocks are not examined again
    // as a starting point.
    I = Debut + Blocs.size();
  }
  QList<TypeBlocIp> Resultat;
  Resultat.reserve(Entrees.size());
  for (const TEntree& Entree : Entrees)
    Resultat.append(Entree.Bloc);
  return Resultat;
}

String BlocIpEnChaine(const TypeBlocIp& ABloc, TypeFormatIPv6 AFormat) {
  return AdresseIpEnChaine(ABloc.Plage.Debut, AFormat) + u'/' + QString::number(ABloc.NombreBits);
}
