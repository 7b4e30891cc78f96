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

constexpr Int64 CTailleTampon = 0x100000;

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

TBitsHorsEtendue BitsHorsEtendue(const TTypeInfo* ATypeInfo) {
  const Int64 LDecalage = ATypeInfo->TypeElement->MinValue / 8 * 8;
  const auto LBas = static_cast<int>(ATypeInfo->TypeElement->MinValue - LDecalage);
  const auto LHaut = static_cast<int>((ATypeInfo->TypeElement->MaxValue - LDecalage) % 8);
  return {static_cast<Byte>((1u << LBas) - 1), static_cast<Byte>(0xFFu << (LHaut + 1))};
}

}  // namespace

void TBinaryFormatter::EcrireBrut(const void* ATampon, Int64 ANombre) {
  if (FFluxBinaire.Write(ATampon, ANombre) != ANombre) throw Exception(RS_ErreurEcritureFlux);
}

void TBinaryFormatter::LireBrut(void* ATampon, Int64 ANombre) {
  if (FFluxBinaire.Read(ATampon, ANombre) != ANombre) throw Exception(RS_ErreurLectureFlux);
}

Integer TBinaryFormatter::LireLongueur() {
  const Integer LLongueur = Lire<Integer>();
  const Int64 LRestants = OctetsRestants();
  if (LLongueur < 0 || LLongueur > LRestants)
    throw Exception(RS_LongueurIncorrecte, {LLongueur, FFluxBinaire.GetPosition() - 4, LRestants});
  return LLongueur;
}

bool TBinaryFormatter::LireBoolean() {
  const Byte LOctet = Lire<Byte>();
  if (LOctet > 1) throw Exception(RS_BooleenIncorrect, {LOctet, FFluxBinaire.GetPosition() - 1});
  return LOctet == 1;
}

void TBinaryFormatter::EcrireDateTime(TDateTime AValeur, bool) { Ecrire(AValeur.Valeur()); }

TDateTime TBinaryFormatter::LireDateTime(bool) { return TDateTime(Lire<double>()); }

void TBinaryFormatter::EcrireString(const String& AValeur) { EcrireOctets(GetEncodage()->GetBytes(AValeur)); }

String TBinaryFormatter::LireString() { return GetEncodage()->GetString(LireOctets()); }

void TBinaryFormatter::EcrireGUID(const TGUID& AValeur) {
  Byte LOctets[TGUID::TailleOctets];
  AValeur.EcrireOctets(LOctets);
  EcrireBrut(LOctets, sizeof(LOctets));
}

TGUID TBinaryFormatter::LireGUID() {
  Byte LOctets[TGUID::TailleOctets];
  LireBrut(LOctets, sizeof(LOctets));
  return TGUID::LireOctets(LOctets);
}

void TBinaryFormatter::EcrireOctets(const TBytes& AValeur) {
  VerifierTaille(AValeur.size(), std::numeric_limits<Integer>::max(), 2);
  Ecrire(static_cast<Integer>(AValeur.size()));
  if (!AValeur.isEmpty()) EcrireBrut(AValeur.constData(), AValeur.size());
}

TBytes TBinaryFormatter::LireOctets() {
  const Integer LLongueur = LireLongueur();
  TBytes LOctets(LLongueur, Qt::Uninitialized);
  if (LLongueur > 0) LireBrut(LOctets.data(), LLongueur);
  return LOctets;
}

void TBinaryFormatter::EcrireTampon(const void* ATampon, Integer ANombre) {
  if (ANombre > 0) EcrireBrut(ATampon, ANombre);
}

void TBinaryFormatter::LireTampon(void* ATampon, Integer ANombre) {
  if (ANombre > 0) LireBrut(ATampon, ANombre);
}

void TBinaryFormatter::Write(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  const TTypeKind LKind = KindDe(ATypeInfo);
  if (LKind == TTypeKind::tkDynArray) return EcrireTableauDynamique(AValeur, AOptions, ATypeInfo);
  if (!(AOptions & COptionParNoms)) {
    if (LKind == TTypeKind::tkEnumeration) {
      const Int64 LOrdinal = LireOrdinal(ATypeInfo, AValeur);
      VerifierOrdinal(LOrdinal, ATypeInfo);
      return EcrireInteger(static_cast<Integer>(LOrdinal));
    }
    if (LKind == TTypeKind::tkSet && ATypeInfo->TypeElement) return EcrireEnsemble(AValeur, ATypeInfo);
  }
  TCustomFormateur::Write(AValeur, AOptions, ATypeInfo);
}

void TBinaryFormatter::Read(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  const TTypeKind LKind = KindDe(ATypeInfo);
  if (LKind == TTypeKind::tkDynArray) return LireTableauDynamique(AValeur, AOptions, ATypeInfo);
  if (!(AOptions & COptionParNoms)) {
    if (LKind == TTypeKind::tkEnumeration) {
      Int64 LOrdinal = LireInteger();
      if (LOrdinal < ATypeInfo->MinValue || LOrdinal > ATypeInfo->MaxValue) {
        if (!(AOptions & COptionTolerant)) throw ERangeError(RS_ErreurLectureFlux);
        LOrdinal = ATypeInfo->MinValue;
      }
      const auto LStocker = [&]<class T>(T) {
        const T LValeur = static_cast<T>(LOrdinal);
        std::memcpy(AValeur, &LValeur, sizeof(T));
      };
      if (ATypeInfo->Taille == 1) return LStocker(Byte{});
      if (ATypeInfo->Taille == 2) return LStocker(Word{});
      return LStocker(Cardinal{});
    }
    if (LKind == TTypeKind::tkSet && ATypeInfo->TypeElement) return LireEnsemble(AValeur, AOptions, ATypeInfo);
  }
  TCustomFormateur::Read(AValeur, AOptions, ATypeInfo);
}

void TBinaryFormatter::EcrireTableauDynamique(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  const qsizetype LLongueur = ATypeInfo->LongueurDyn(AValeur);
  VerifierTaille(LLongueur, std::numeric_limits<Integer>::max(), 2);
  if (!ATypeInfo->TypeElement) throw Exception(RS_TableauSansInfoTypes, {NomType(ATypeInfo)});
  EcrireInteger(static_cast<Integer>(LLongueur));
  for (qsizetype I = 0; I < LLongueur; ++I)
    Write(ATypeInfo->ElementDyn(AValeur, I), AOptions, ATypeInfo->TypeElement);
}

void TBinaryFormatter::LireTableauDynamique(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  if (!ATypeInfo->TypeElement) throw Exception(RS_TableauSansInfoTypes, {NomType(ATypeInfo)});
  const Integer LLongueur = LireLongueur();
  ATypeInfo->RedimensionnerDyn(AValeur, LLongueur);
  for (Integer I = 0; I < LLongueur; ++I)
    Read(ATypeInfo->ElementDyn(AValeur, I), AOptions, ATypeInfo->TypeElement);
}

void TBinaryFormatter::EcrireEnsemble(const void* AValeur, const TTypeInfo* ATypeInfo) {
  const Integer LTaille = TailleEnsemble(ATypeInfo, false);
  const auto* LOctets = static_cast<const Byte*>(AValeur);
  const TBitsHorsEtendue LHors = BitsHorsEtendue(ATypeInfo);
  if ((LOctets[0] & LHors.Premier) || (LOctets[LTaille - 1] & LHors.Dernier)) throw ERangeError(RS_ErreurEcritureFlux);
  EcrireBrut(LOctets, LTaille);
}

void TBinaryFormatter::LireEnsemble(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) {
  const Integer LTaille = TailleEnsemble(ATypeInfo, false);
  Byte LLus[32];
  LireBrut(LLus, LTaille);
  const TBitsHorsEtendue LHors = BitsHorsEtendue(ATypeInfo);
  if ((LLus[0] & LHors.Premier) || (LLus[LTaille - 1] & LHors.Dernier)) {
    if (!(AOptions & COptionTolerant)) throw ERangeError(RS_ErreurLectureFlux);
    LLus[0] &= static_cast<Byte>(~LHors.Premier);
    LLus[LTaille - 1] &= static_cast<Byte>(~LHors.Dernier);
  }
  std::memset(AValeur, 0, ATypeInfo->Taille);
  std::memcpy(AValeur, LLus, static_cast<std::size_t>(LTaille));
}

void TBinaryFormatter::EcrireFlux(TStream& AFlux) {
  const Int64 LTaille = AFlux.GetSize();
  VerifierTaille(LTaille, std::numeric_limits<Cardinal>::max(), 4);
  Ecrire(static_cast<Cardinal>(LTaille));
  AFlux.SetPosition(0);
  TBytes LTampon(std::min(LTaille, CTailleTampon), Qt::Uninitialized);
  for (Int64 LReste = LTaille; LReste > 0;) {
    const Int64 LMorceau = std::min(LReste, CTailleTampon);
    if (AFlux.Read(LTampon.data(), LMorceau) != LMorceau) throw Exception(RS_ErreurLectureFlux);
    EcrireBrut(LTampon.constData(), LMorceau);
    LReste -= LMorceau;
  }
}

void TBinaryFormatter::LireFlux(TStream& AFlux) {
  const Cardinal LTaille = Lire<Cardinal>();
  const Int64 LRestants = OctetsRestants();
  if (LTaille > LRestants)
    throw Exception(RS_LongueurIncorrecte, {Int64{LTaille}, FFluxBinaire.GetPosition() - 4, LRestants});
  TBytes LTampon(std::min<Int64>(LTaille, CTailleTampon), Qt::Uninitialized);
  for (Int64 LReste = LTaille; LReste > 0;) {
    const Int64 LMorceau = std::min(LReste, CTailleTampon);
    LireBrut(LTampon.data(), LMorceau);
    if (AFlux.Write(LTampon.constData(), LMorceau) != LMorceau) throw Exception(RS_ErreurEcritureFlux);
    LReste -= LMorceau;
  }
}

bool TBinaryFormatter::TesterOctets(const TBytes& AOctets) {
  const Int64 LPosition = FFluxBinaire.GetPosition();
  Integer LLongueur = 0;
  bool LEgal = FFluxBinaire.Read(&LLongueur, 4) == 4 && LLongueur == AOctets.size();
  if (LEgal && LLongueur > 0) {
    TBytes LLus(LLongueur, Qt::Uninitialized);
    LEgal = FFluxBinaire.Read(LLus.data(), LLongueur) == LLongueur && LLus == AOctets;
  }
  if (!LEgal) FFluxBinaire.SetPosition(LPosition);
  return LEgal;
}

bool TBinaryFormatter::TesterString(const String& AValeur) { return TesterOctets(GetEncodage()->GetBytes(AValeur)); }

bool TBinaryFormatter::TesterInteger(Integer AValeur) {
  const Int64 LPosition = FFluxBinaire.GetPosition();
  Integer LLue = 0;
  const bool LEgal = FFluxBinaire.Read(&LLue, 4) == 4 && LLue == AValeur;
  if (!LEgal) FFluxBinaire.SetPosition(LPosition);
  return LEgal;
}
