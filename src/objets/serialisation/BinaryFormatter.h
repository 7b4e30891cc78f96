#pragma once
// The wire encoding of remote calls: raw little-endian values back to back, no names, no type tags, no
// padding; strings and byte arrays carry a signed 32-bit length. Element markers are empty, so objects
// come down to their meta-information name and content. Reading refuses, before allocating, any length
// beyond the bytes left in the stream, and objects nested beyond TCustomFormateur::CProfondeurMax.

#include "objets/serialisation/CustomFormateur.h"
#include "plateforme/Flux.h"

#include <bit>

inline constexpr TChaineRessource RS_ElementsTropGrands{u"Les éléments de plus de %d Go ne sont pas gérés.",
                                                        u"RS_ElementsTropGrands"};
inline constexpr TChaineRessource RS_TableauSansInfoTypes{
    u"Les éléments d'un tableau de type %s n'ont pas d'informations de type à l'exécution", u"RS_TableauSansInfoTypes"};
inline constexpr TChaineRessource RS_LongueurIncorrecte{
    u"Longueur %d incorrecte à la position %d du flux : il n'y reste que %d octets", u"RS_LongueurIncorrecte"};

static_assert(std::endian::native == std::endian::little, "le format binaire copie les valeurs telles qu'en mémoire");

// Look-ahead and whole-stream operations of the binary form; the typed ones are the IFormatter's.
struct IBinaryFormatter : IInterface {
  static constexpr TGUID IID = TGUID::De("{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}");

  // The whole of AFlux, from its start, as a 32-bit unsigned size and the bytes.
  virtual void EcrireFlux(TStream& AFlux) = 0;
  // Copies the bytes written by EcrireFlux to AFlux at its position.
  virtual void LireFlux(TStream& AFlux) = 0;
  // True, and the bytes consumed, when the stream holds exactly AOctets as EcrireOctets writes them;
  // otherwise the position is left as it was.
  virtual bool TesterOctets(const TBytes& AOctets) = 0;
  virtual bool TesterString(const String& AValeur) = 0;
  virtual bool TesterInteger(Integer AValeur) = 0;

protected:
  ~IBinaryFormatter() = default;
};

class TBinaryFormatter final : public TImplemente<TCustomFormateur, IBinaryFormatter> {
  NORVIK_CLASSE(TBinaryFormatter, TCustomFormateur);

  // UTF-8 in this system.
  TBinaryFormatter(TEncoding* AEncodage, TStream* AFlux, bool ALibererFlux)
      : TImplemente(AEncodage, AFlux, ALibererFlux),
        FFluxBinaire(GetFlux()),
        FMemoire(dynamic_cast<TMemoryStream*>(&FFluxBinaire)) {}

  void EcrireBoolean(bool AValeur) override { Ecrire<Byte>(AValeur ? 1 : 0); }
  // Any byte other than 0 is True, as peers of the original platform may send it.
  bool LireBoolean() override;
  void EcrireInt8(ShortInt AValeur) override { Ecrire(AValeur); }
  ShortInt LireInt8() override { return Lire<ShortInt>(); }
  void EcrireInt16(SmallInt AValeur) override { Ecrire(AValeur); }
  SmallInt LireInt16() override { return Lire<SmallInt>(); }
  void EcrireInt32(Integer AValeur) override { Ecrire(AValeur); }
  Integer LireInt32() override { return Lire<Integer>(); }
  void EcrireInt64(Int64 AValeur) override { Ecrire(AValeur); }
  Int64 LireInt64() override { return Lire<Int64>(); }
  void EcrireInteger(Integer AValeur) override { Ecrire(AValeur); }
  Integer LireInteger() override { return Lire<Integer>(); }
  void EcrireUInt8(Byte AValeur) override { Ecrire(AValeur); }
  Byte LireUInt8() override { return Lire<Byte>(); }
  void EcrireUInt16(Word AValeur) override { Ecrire(AValeur); }
  Word LireUInt16() override { return Lire<Word>(); }
  void EcrireUInt32(Cardinal AValeur) override { Ecrire(AValeur); }
  Cardinal LireUInt32() override { return Lire<Cardinal>(); }
  void EcrireUInt64(UInt64 AValeur) override { Ecrire(AValeur); }
  UInt64 LireUInt64() override { return Lire<UInt64>(); }
  void EcrireCardinal(Cardinal AValeur) override { Ecrire(AValeur); }
  Cardinal LireCardinal() override { return Lire<Cardinal>(); }
  void EcrireSingle(float AValeur) override { Ecrire(AValeur); }
  float LireSingle() override { return Lire<float>(); }
  void EcrireDouble(double AValeur) override { Ecrire(AValeur); }
  double LireDouble() override { return Lire<double>(); }
  // The UTC flag is not written.
  void EcrireDateTime(TDateTime AValeur, bool AEstUTC) override;
  TDateTime LireDateTime(bool AEstUTC) override;
  void EcrireChar(QChar AValeur) override { Ecrire<Word>(AValeur.unicode()); }
  QChar LireChar() override { return QChar(Lire<Word>()); }
  // The byte count in the formatter's encoding, then the bytes.
  void EcrireString(const String& AValeur) override;
  String LireString() override;
  // The Windows layout: 32-bit, 16-bit, 16-bit fields little-endian, then the 8 final bytes.
  void EcrireGUID(const TGUID& AValeur) override;
  TGUID LireGUID() override;
  void EcrireOctets(const TBytes& AValeur) override;
  TBytes LireOctets() override;
  void EcrireTampon(const void* ATampon, Integer ANombre) override;
  void LireTampon(void* ATampon, Integer ANombre) override;
  void EcrireDebutElement(const String&) override {}
  void LireDebutElement(const String&) override {}
  void EcrireFinElement() override {}
  void LireFinElement() override {}

  // Enumerations as their ordinal on 4 bytes and sets as their stored bytes unless COptionParNoms;
  // dynamic arrays as their count and elements.
  void Write(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) override;
  void Read(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) override;

  void EcrireFlux(TStream& AFlux) override;
  void LireFlux(TStream& AFlux) override;
  bool TesterOctets(const TBytes& AOctets) override;
  bool TesterString(const String& AValeur) override;
  bool TesterInteger(Integer AValeur) override;

private:
  template <class T>
  void Ecrire(T AValeur) {
    EcrireBrut(&AValeur, sizeof(T));
  }
  template <class T>
  T Lire() {
    T LValeur;
    LireBrut(&LValeur, sizeof(T));
    return LValeur;
  }
  // A memory stream, the usual case, is read and written in place.
  void EcrireBrut(const void* ATampon, Int64 ANombre) {
    if ((FMemoire ? FMemoire->EcrireDirect(ATampon, ANombre) : FFluxBinaire.Write(ATampon, ANombre)) != ANombre)
      EchecEcriture();
  }
  void LireBrut(void* ATampon, Int64 ANombre) {
    if ((FMemoire ? FMemoire->LireDirect(ATampon, ANombre) : FFluxBinaire.Read(ATampon, ANombre)) != ANombre)
      EchecLecture();
  }
  [[noreturn]] static void EchecEcriture();
  [[noreturn]] static void EchecLecture();
  Int64 Restants();
  // A length or count, refused when negative or beyond the bytes left: every element takes at least a byte.
  Integer LireLongueur();
  void EcrireTableauDynamique(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo);
  void LireTableauDynamique(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo);
  void EcrireEnsemble(const void* AValeur, const TTypeInfo* ATypeInfo);
  void LireEnsemble(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo);

  TStream& FFluxBinaire;
  TMemoryStream* const FMemoire;
};
