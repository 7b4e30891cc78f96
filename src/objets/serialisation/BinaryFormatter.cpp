/*
 * Writes and reads values as raw bytes on a stream, each reader taking back what its writer put
 * there. Write and Read choose the form from the type information: dynamic arrays, enumerations
 * and sets are handled here, the rest by TCustomFormateur, and array elements come back through
 * the same two methods. Transfers go through EcrireBrut and LireBrut, which throw when short;
 * LireString on a memory stream and the Tester methods go to the stream themselves. The bytes do
 * not tell their types, so both sides must make matching calls in the same order.
 */
#include "objets/serialisation/BinaryFormatter.h"

#include "objets/metainfo/InfoTypes.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Flux.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// One mebibyte, the largest piece EcrireFlux and LireFlux copy at a time, so the buffer stays
// small however long the stream is.
constexpr Int64 CTailleTampon = 0x100000;
constexpr qsizetype CElementsAvantCroissance = 1024;

// AGigaOctets only feeds the message; the test uses ALimite. Callers pass 2 with the signed 32-bit
// maximum and 4 with the unsigned one.
void VerifierTaille(Int64 ATaille, Int64 ALimite, Integer AGigaOctets) {
  if (ATaille > ALimite) throw Exception(RS_ElementsTropGrands, {AGigaOctets});
}

void VerifierOrdinal(Int64 AOrdinal, const TTypeInfo* ATypeInfo) {
  if (AOrdinal < ATypeInfo->MinValue || AOrdinal > ATypeInfo->MaxValue) throw ERangeError(RS_ErreurEcritureFlux);
}

// The bits of the stored set bytes that lie outside the members' range: below Min in the first byte,
// above Max in the last.
struct TBitsHorsEtendue {
  Byte Premier;
  Byte Dernier;
};

// For members 3 to 12, Decalage is 0, Bas 3 and Haut 4, giving the masks 0x07 and 0xE0. For 10 to
// 12, Decalage is 8 and both masks, 0x03 and 0xE0, apply to the same single byte. When Haut is 7
// the shift leaves nothing in the low byte, so no bit is excluded.
TBitsHorsEtendue BitsHorsEtendue(const TTypeInfo* ATypeInfo) {
  const Int64 Decalage = ATypeInfo->TypeElement->MinValue / 8 * 8;
  const auto Bas = static_cast<int>(ATypeInfo->TypeElement->MinValue - Decalage);
  const auto Haut = static_cast<int>((ATypeInfo->TypeElement->MaxValue - Decalage) % 8);
  return {static_cast<Byte>((1u << Bas) - 1), static_cast<Byte>(0xFFu << (Haut + 1))};
}

}  // namespace

void TBinaryFormatter::EchecEcriture() { throw Exception(RS_ErreurEcritureFlux); }

void TBinaryFormatter::EchecLecture() { throw Exception(RS_ErreurLectureFlux); }

// The position may lie past the end of a memory stream; that counts as nothing left rather than as
// a negative number.
Int64 TBinaryFormatter::Restants() {
  return FMemoire ? std::max<Int64>(0, FMemoire->TMemoryStream::GetSize() - FMemoire->Position()) : OctetsRestants();
}

// The length has already been consumed when it is checked, so the message subtracts its 4 bytes to
// give the place where it starts.
Integer TBinaryFormatter::LireLongueur() {
  const Integer Longueur = Lire<Integer>();
  const Int64 LRestants = Restants();
  if (Longueur < 0 || Longueur > LRestants)
    throw Exception(RS_LongueurIncorrecte, {Longueur, FFluxBinaire.GetPosition() - 4, LRestants});
  return Longueur;
}

bool TBinaryFormatter::LireBoolean() { return Lire<Byte>() != 0; }

void TBinaryFormatter::EcrireDateTime(TDateTime AValeur, bool) { Ecrire(AValeur.Valeur()); }

TDateTime TBinaryFormatter::LireDateTime(bool) { return TDateTime(Lire<double>()); }

void TBinaryFormatter::EcrireString(const String& AValeur) { EcrireOctets(GetEncodage()->GetBytes(AValeur)); }

String TBinaryFormatter::LireString() {
  if (!FMemoire) return GetEncodage()->GetString(LireOctets());
  // Decoded where the bytes lie: the length is checked against them first.
  const Integer Longueur = LireLongueur();
  const String Texte = GetEncodage()->GetString(FMemoire->Memory() + FMemoire->Position(), Longueur);
  // Decoding in place does not move the position, so the text is stepped over here; otherwise the
  // next read would start inside it.
  FMemoire->TMemoryStream::Seek(Longueur, TSeekOrigin::soCurrent);
  return Texte;
}

void TBinaryFormatter::EcrireGUID(const TGUID& AValeur) {
  Byte Octets[TGUID::TailleOctets];
  AValeur.EcrireOctets(Octets);
  EcrireBrut(Octets, sizeof(Octets));
}

TGUID TBinaryFormatter::LireGUID() {
  Byte Octets[TGUID::TailleOctets];
  LireBrut(Octets, sizeof(Octets));
  return TGUID::LireOctets(Octets);
}

void TBinaryFormatter::EcrireOctets(const TBytes& AValeur) {
  VerifierTaille(AValeur.size(), std::numeric_limits<Integer>::max(), 2);
  Ecrire(static_cast<Integer>(AValeur.size()));
  if (!AValeur.isEmpty()) EcrireBrut(AValeur.constData(), AValeur.size());
}

TBytes TBinaryFormatter::LireOctets() {
  const Integer Longueur = LireLongueur();
  // Left uninitialised because LireBrut either fills the whole array or throws.
  TBytes Octets(Longueur, Qt::Uninitialized);
  if (Longueur > 0) LireBrut(Octets.data(), Longueur);
  return Octets;
}

void TBinaryFormatter::EcrireTampon(const void* ATampon, Integer ANombre) {
  if (ANombre > 0) EcrireBrut(ATampon, ANombre);
}

void TBinaryFormatter::LireTampon(void* ATampon, Integer ANombre) {
  if (ANombre > 0) LireBrut(ATampon, ANombre);
}

void TBinaryFormatter::Write(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  const TTypeKind Kind = KindDe(ATypeInfo);
  // Tested before the options, so an array keeps its count and elements even with COptionParNoms,
  // which is passed on to the elements.
  if (Kind == TTypeKind::tkDynArray) return EcrireTableauDynamique(AValeur, AOptions, ATypeInfo);
  if (!(AOptions & COptionParNoms)) {
    if (Kind == TTypeKind::tkEnumeration) {
      const Int64 Ordinal = LireOrdinal(ATypeInfo, AValeur);
      VerifierOrdinal(Ordinal, ATypeInfo);
      return EcrireInteger(static_cast<Integer>(Ordinal));
    }
    if (Kind == TTypeKind::tkSet && ATypeInfo->TypeElement) return EcrireEnsemble(AValeur, ATypeInfo);
  }
  TCustomFormateur::Write(AValeur, AOptions, ATypeInfo);
}

void TBinaryFormatter::Read(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  const TTypeKind Kind = KindDe(ATypeInfo);
  if (Kind == TTypeKind::tkDynArray) return LireTableauDynamique(AValeur, AOptions, ATypeInfo);
  if (!(AOptions & COptionParNoms)) {
    if (Kind == TTypeKind::tkEnumeration) {
      Int64 LOrdinal = LireInteger();
      if (LOrdinal < ATypeInfo->MinValue || LOrdinal > ATypeInfo->MaxValue) {
        // Without COptionTolerant an unknown ordinal is an error; with it, the lowest value of the
        // type takes its place.
        if (!(AOptions & COptionTolerant)) throw ERangeError(RS_ErreurLectureFlux);
        LOrdinal = ATypeInfo->MinValue;
      }
      // The ordinal takes 4 bytes on the stream but only the type's own size in memory. Copying
      // exactly 1, 2 or 4 bytes keeps the neighbours of a small enumeration field from being
      // overwritten.
      const auto Stocker = [&]<class T>(T) {
        const T LValeur = static_cast<T>(LOrdinal);
        std::memcpy(AValeur, &LValeur, sizeof(T));
      };
      if (ATypeInfo->Taille == 1) return Stocker(Byte{});
      if (ATypeInfo->Taille == 2) return Stocker(Word{});
      return Stocker(Cardinal{});
    }
    if (Kind == TTypeKind::tkSet && ATypeInfo->TypeElement) return LireEnsemble(AValeur, AOptions, ATypeInfo);
  }
  TCustomFormateur::Read(AValeur, AOptions, ATypeInfo);
}

void TBinaryFormatter::EcrireTableauDynamique(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  const qsizetype Longueur = ATypeInfo->LongueurDyn(AValeur);
  VerifierTaille(Longueur, std::numeric_limits<Integer>::max(), 2);
  // Checked before the count is written, so a refused array leaves nothing on the stream. Even an
  // empty array needs the element's type information.
  if (!ATypeInfo->TypeElement) throw Exception(RS_TableauSansInfoTypes, {NomType(ATypeInfo)});
  EcrireInteger(static_cast<Integer>(Longueur));
  for (qsizetype I = 0; I < Longueur; ++I)
    Write(ATypeInfo->ElementDyn(AValeur, I), AOptions, ATypeInfo->TypeElement);
}

void TBinaryFormatter::LireTableauDynamique(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  if (!ATypeInfo->TypeElement) throw Exception(RS_TableauSansInfoTypes, {NomType(ATypeInfo)});
  const Integer Longueur = LireLongueur();
  // An element takes far more memory than its smallest form on the wire (an empty list: 4 bytes read,
  // 24 held): the array grows with the elements actually read, not with the count announced.
  qsizetype Taille = std::min<qsizetype>(Longueur, CElementsAvantCroissance);
  ATypeInfo->RedimensionnerDyn(AValeur, Taille);
  for (Integer I = 0; I < Longueur; ++I) {
    // A count of 5000 gives sizes 1024, 2048, 4096, then 5000: the last step is capped, so the
    // array ends at exactly the announced length. The element's address is asked for again on each
    // pass, since resizing may move the storage.
    if (I == Taille) {
      Taille = std::min<qsizetype>(Longueur, Taille * 2);
      ATypeInfo->RedimensionnerDyn(AValeur, Taille);
    }
    Read(ATypeInfo->ElementDyn(AValeur, I), AOptions, ATypeInfo->TypeElement);
  }
}

void TBinaryFormatter::EcrireEnsemble(const void* AValeur, const TTypeInfo* ATypeInfo) {
  const Integer Taille = TailleEnsemble(ATypeInfo, false);
  const auto* Octets = static_cast<const Byte*>(AValeur);
  const TBitsHorsEtendue Hors = BitsHorsEtendue(ATypeInfo);
  // Bits outside the members' range are refused before any byte is written, because LireEnsemble
  // would reject them at the other end unless tolerant.
  if ((Octets[0] & Hors.Premier) || (Octets[Taille - 1] & Hors.Dernier)) throw ERangeError(RS_ErreurEcritureFlux);
  EcrireBrut(Octets, Taille);
}

void TBinaryFormatter::LireEnsemble(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  const Integer Taille = TailleEnsemble(ATypeInfo, false);
  // Read into a local buffer first, so AValeur stays untouched if the read fails or the bits are
  // refused.
  Byte Lus[32];
  LireBrut(Lus, Taille);
  const TBitsHorsEtendue Hors = BitsHorsEtendue(ATypeInfo);
  if ((Lus[0] & Hors.Premier) || (Lus[Taille - 1] & Hors.Dernier)) {
    if (!(AOptions & COptionTolerant)) throw ERangeError(RS_ErreurLectureFlux);
    // With members 3 to 12, a first byte of 0x0F becomes 0x08: the stray bits go and the valid
    // members stay.
    Lus[0] &= static_cast<Byte>(~Hors.Premier);
    Lus[Taille - 1] &= static_cast<Byte>(~Hors.Dernier);
  }
  // The set may take more room in memory than on the stream; the bytes not received must be 0.
  std::memset(AValeur, 0, ATypeInfo->Taille);
  std::memcpy(AValeur, Lus, static_cast<std::size_t>(Taille));
}

void TBinaryFormatter::EcrireFlux(TStream& AFlux) {
  const Int64 Taille = AFlux.GetSize();
  VerifierTaille(Taille, std::numeric_limits<Cardinal>::max(), 4);
  Ecrire(static_cast<Cardinal>(Taille));
  // The size covers the whole stream, so the copy has to begin at its start wherever the caller
  // had left it. AFlux ends up at its end.
  AFlux.SetPosition(0);
  TBytes Tampon(std::min(Taille, CTailleTampon), Qt::Uninitialized);
  for (Int64 Reste = Taille; Reste > 0;) {
    const Int64 Morceau = std::min(Reste, CTailleTampon);
    // The size is already on the stream, so a source that yields fewer bytes must stop the
    // writing: the reader would otherwise take the following values for content.
    if (AFlux.Read(Tampon.data(), Morceau) != Morceau) throw Exception(RS_ErreurLectureFlux);
    EcrireBrut(Tampon.constData(), Morceau);
    Reste -= Morceau;
  }
}

void TBinaryFormatter::LireFlux(TStream& AFlux) {
  const Cardinal Taille = Lire<Cardinal>();
  const Int64 Restants = OctetsRestants();
  // Checked before anything is copied, so a wrong size leaves AFlux unchanged.
  if (Taille > Restants)
    throw Exception(RS_LongueurIncorrecte, {Int64{Taille}, FFluxBinaire.GetPosition() - 4, Restants});
  TBytes Tampon(std::min<Int64>(Taille, CTailleTampon), Qt::Uninitialized);
  for (Int64 Reste = Taille; Reste > 0;) {
    const Int64 Morceau = std::min(Reste, CTailleTampon);
    LireBrut(Tampon.data(), Morceau);
    if (AFlux.Write(Tampon.constData(), Morceau) != Morceau) throw Exception(RS_ErreurEcritureFlux);
    Reste -= Morceau;
  }
}

bool TBinaryFormatter::TesterOctets(const TBytes& AOctets) {
  const Int64 Position = FFluxBinaire.GetPosition();
  Integer Longueur = 0;
  // Reads the stream directly because a short read here means "not equal", not an error. The
  // length must match before the buffer is allocated, so its size never exceeds that of AOctets.
  bool Egal = FFluxBinaire.Read(&Longueur, 4) == 4 && Longueur == AOctets.size();
  if (Egal && Longueur > 0) {
    TBytes Lus(Longueur, Qt::Uninitialized);
    Egal = FFluxBinaire.Read(Lus.data(), Longueur) == Longueur && Lus == AOctets;
  }
  // Going back lets the caller test another value or read normally from the same place, which
  // requires a stream that can seek.
  if (!Egal) FFluxBinaire.SetPosition(Position);
  return Egal;
}

// Compares encoded bytes, obtained as in EcrireString, so nothing from the stream needs decoding.
bool TBinaryFormatter::TesterString(const String& AValeur) { return TesterOctets(GetEncodage()->GetBytes(AValeur)); }

bool TBinaryFormatter::TesterInteger(Integer AValeur) {
  const Int64 Position = FFluxBinaire.GetPosition();
  Integer Lue = 0;
  const bool Egal = FFluxBinaire.Read(&Lue, 4) == 4 && Lue == AValeur;
  if (!Egal) FFluxBinaire.SetPosition(Position);
  return Egal;
}
