/*
 * Computes digests through libcrypto's EVP functions and encodes text in Base64. Byte arrays,
 * texts and memory streams all reach the one-call Hacher, while other streams are fed block by
 * block to a digest context. The algorithm object comes from the calling thread's cache, which
 * owns it, so nothing here frees it. Failures of libcrypto pass through VerifierHachage and become
 * exceptions.
 */
#include "securite/chiffrement/Hachage.h"

#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Flux.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <openssl/evp.h>

#include <algorithm>

namespace {

constexpr Integer TailleBlocFlux = 16384;

// Lets the fixed-size helpers promise their length: 32 bytes for SHA-256 and 16 for MD5, or an
// exception.
TBytes ControlerTaille(TBytes ACondensat, Integer ATaille) {
  if (ACondensat.size() != ATaille) throw Exception(Hachage_RS_TailleInattendue);
  return ACondensat;
}

}  // namespace

TBytes Hacher(TPseudoHandle AAlgorithme, const void* AOctets, Integer ALongueur) {
  const EVP_MD* Md = TSingletonCacheHandlesBCrypt::Cache().Hachage(AAlgorithme);
  TBytes Condensat(EVP_MD_get_size(Md), Qt::Uninitialized);
  unsigned int Taille = 0;
  static const unsigned char Vide = 0;
  // An empty input may come with a null pointer, so the address of a real byte is passed with
  // length 0 and the result is the digest of no data. A negative length is treated as 0.
  VerifierHachage(EVP_Digest(ALongueur > 0 ? AOctets : &Vide, static_cast<std::size_t>(std::max(ALongueur, 0)),
                             reinterpret_cast<unsigned char*>(Condensat.data()), &Taille, Md, nullptr) == 1,
                  "EVP_Digest");
  Condensat.truncate(static_cast<qsizetype>(Taille));
  return Condensat;
}

TBytes HacherOctets(TPseudoHandle AAlgorithme, const TBytes& AOctets) {
  return Hacher(AAlgorithme, AOctets.constData(), static_cast<Integer>(AOctets.size()));
}

TBytes HacherChaine(TPseudoHandle AAlgorithme, const String& ATexte) {
  return HacherOctets(AAlgorithme, ATexte.toUtf8());
}

TBytes HacherFlux(TPseudoHandle AAlgorithme, TStream& AFlux) {
  // A memory stream is hashed in place from its first byte, without copying it or moving its
  // position.
  if (auto* Memoire = dynamic_cast<TMemoryStream*>(&AFlux))
    return Hacher(AAlgorithme, Memoire->Memory(), static_cast<Integer>(Memoire->GetSize()));

  const EVP_MD* Md = TSingletonCacheHandlesBCrypt::Cache().Hachage(AAlgorithme);
  const PEVP_MD_CTX Contexte(EVP_MD_CTX_new());
  VerifierHachage(Contexte != nullptr, "EVP_MD_CTX_new");
  VerifierHachage(EVP_DigestInit_ex2(Contexte.get(), Md, nullptr) == 1, "EVP_DigestInit_ex2");

  const Int64 Position = AFlux.GetPosition();
  AFlux.SetPosition(0);
  TBytes Bloc(TailleBlocFlux, Qt::Uninitialized);
  // Only the Lu bytes just read are added, as the last block is usually short: 40000 bytes read in
  // full blocks give 16384, 16384 and 7232, then 0 ends the loop.
  for (Int64 Lu = AFlux.Read(Bloc.data(), TailleBlocFlux); Lu > 0; Lu = AFlux.Read(Bloc.data(), TailleBlocFlux))
    VerifierHachage(EVP_DigestUpdate(Contexte.get(), Bloc.constData(), static_cast<std::size_t>(Lu)) == 1,
                    "EVP_DigestUpdate");
  AFlux.SetPosition(Position);

  TBytes Condensat(EVP_MD_get_size(Md), Qt::Uninitialized);
  unsigned int Taille = 0;
  VerifierHachage(EVP_DigestFinal_ex(Contexte.get(), reinterpret_cast<unsigned char*>(Condensat.data()), &Taille) == 1,
                  "EVP_DigestFinal_ex");
  // The buffer was sized from the algorithm; the length that libcrypto reports has the last word.
  Condensat.truncate(static_cast<qsizetype>(Taille));
  return Condensat;
}

TBytes HacherSha256(const TBytes& AOctets) { return ControlerTaille(HacherOctets(PH_SHA256, AOctets), 32); }

TBytes HacherSha256Chaine(const String& ATexte) { return ControlerTaille(HacherChaine(PH_SHA256, ATexte), 32); }

TBytes HacherMd5Chaine(const String& ATexte) { return ControlerTaille(HacherChaine(PH_MD5, ATexte), 16); }

TBytes HacherMd5Flux(TStream& AFlux) { return ControlerTaille(HacherFlux(PH_MD5, AFlux), 16); }

bool HachagesEgaux(const TBytes& A, const TBytes& B) { return A == B; }

String EncoderBase64Ansi(const String& ATexte) {
  // Base64 is pure ASCII, so reading it as Latin-1 loses nothing.
  return QString::fromLatin1(TEncoding::ANSI()->GetBytes(ATexte).toBase64());
}
