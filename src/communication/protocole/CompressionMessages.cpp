#include "communication/protocole/CompressionMessages.h"

#include "communication/protocole/ProtocoleCommunication.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Below this size a message is compressed by a stream with a small hash table: a reset clears the whole
// table, which for the default one (64 KB) costs more than compressing a call's few hundred bytes. The
// output is the same zlib stream at the same level, read by any peer.
constexpr qsizetype TaillePetitMessage = 4096;
constexpr int NiveauMemoirePetitsMessages = 3;
constexpr int NiveauMemoireDefaut = 8;

// One stream of each kind per thread, reset between messages: setting a stream up costs more than
// compressing a small message.
class TFluxZlib final {
public:
  // ANiveauMemoire: that of deflateInit2, for compression.
  explicit TFluxZlib(bool ACompression, int ANiveauMemoire = NiveauMemoireDefaut) : FCompression(ACompression) {
    const int Code = ACompression ? deflateInit2(&FFlux, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, ANiveauMemoire,
                                                 Z_DEFAULT_STRATEGY)
                                  : inflateInit(&FFlux);
    if (Code != Z_OK) Lever(ACompression ? u"deflateInit" : u"inflateInit", Code);
  }
  TFluxZlib(const TFluxZlib&) = delete;
  TFluxZlib& operator=(const TFluxZlib&) = delete;
  ~TFluxZlib() { FCompression ? deflateEnd(&FFlux) : inflateEnd(&FFlux); }

  // Reset, reading AOctets.
  z_stream& Demarrer(const TBytes& AOctets) {
    FCompression ? deflateReset(&FFlux) : inflateReset(&FFlux);
    FFlux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AOctets.constData()));
    FFlux.avail_in = static_cast<uInt>(AOctets.size());
    return FFlux;
  }

  [[noreturn]] void Lever(const char16_t* AFonction, int ACode) const {
    const QString Texte = QString::fromLatin1(FFlux.msg ? FFlux.msg : zError(ACode));
    throw Exception(RS_ErreurZlib, {AFonction, ACode, Texte});
  }

private:
  z_stream FFlux{};
  bool FCompression;
};

}  // namespace

TBytes CompresserMessage(const TBytes& AOctets) {
  thread_local TFluxZlib LFluxPetits(true, NiveauMemoirePetitsMessages);
  thread_local TFluxZlib LFluxGrands(true);
  TFluxZlib& LFlux = AOctets.size() < TaillePetitMessage ? LFluxPetits : LFluxGrands;
  z_stream& Flux = LFlux.Demarrer(AOctets);
  TBytes Resultat(static_cast<qsizetype>(deflateBound(&Flux, static_cast<uLong>(AOctets.size()))), Qt::Uninitialized);
  Flux.next_out = reinterpret_cast<Bytef*>(Resultat.data());
  Flux.avail_out = static_cast<uInt>(Resultat.size());
  const int Code = deflate(&Flux, Z_FINISH);
  if (Code != Z_STREAM_END) LFlux.Lever(u"deflate", Code);
  Resultat.truncate(static_cast<qsizetype>(Flux.total_out));
  return Resultat;
}

TBytes DecompresserMessage(const TBytes& AOctets, Integer ATailleMax) {
  thread_local TFluxZlib LFlux(false);
  z_stream& Flux = LFlux.Demarrer(AOctets);
  // Grown by doubling, never beyond one byte past the limit: that byte tells that the limit is passed.
  TBytes Resultat;
  qsizetype Produit = 0;
  const qsizetype Plafond = qsizetype{ATailleMax} + 1;
  int Code = Z_OK;
  do {
    if (Produit == Resultat.size()) {
      if (Resultat.size() == Plafond)
        throw ECommunication(RS_MessageDecompresseTropLong, {ATailleMax},
                             TypeGraviteErreurCommunication::gecIncompatibilite);
      const qsizetype Taille = std::min(Plafond, std::max<qsizetype>(AOctets.size() * 4, Resultat.size() * 2) + 64);
      if (Resultat.isEmpty())
        Resultat = TBytes(Taille, Qt::Uninitialized);
      else
        Resultat.resize(Taille);
    }
    Flux.next_out = reinterpret_cast<Bytef*>(Resultat.data() + Produit);
    Flux.avail_out = static_cast<uInt>(Resultat.size() - Produit);
    Code = inflate(&Flux, Z_FINISH);
    Produit = Resultat.size() - Flux.avail_out;
    // Output room left and nothing more to read: the stream stops short.
    if (Code == Z_BUF_ERROR && Flux.avail_out != 0) Code = Z_DATA_ERROR;
    if (Code != Z_OK && Code != Z_STREAM_END && Code != Z_BUF_ERROR) LFlux.Lever(u"inflate", Code);
  } while (Code != Z_STREAM_END);
  if (Produit > ATailleMax)
    throw ECommunication(RS_MessageDecompresseTropLong, {ATailleMax},
                         TypeGraviteErreurCommunication::gecIncompatibilite);
  Resultat.truncate(Produit);
  return Resultat;
}
