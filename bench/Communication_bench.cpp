// The wire of the remote invocation. A batch of 100 small requests, each compressed and enciphered under
// the channel cipher, written and read back through the protocol, against the same message bytes
// compressed and enciphered with zlib's and EVP's calls made directly (one z_stream and one EVP context
// kept between messages, output into buffers allocated once). And the reassembly of a 10 MB body read
// 16 KB at a time, against the same reads copied with memcpy into a buffer of the body's size.

#include "communication/protocole/ChargesMessages.h"
#include "communication/protocole/EnteteFlux.h"
#include "communication/protocole/LotEnregistrements.h"
#include "objets/options/OptionsLibrairies.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "RapporteurRatios.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Prepares 100 requests and times writing and reading them, first through the protocol functions,
// then with zlib and EVP alone, and separately times the reassembly of one large body. The
// protocol path goes from message to record, batch and framed body, and back through
// TReassembleurFlux and LireLot. The raw side derives its key from the same secret as the channel
// cipher, because BM_Lire_Brut deciphers records the protocol wrote. AfficherRatios then divides
// each protocol time by its direct counterpart.
constexpr int NombreRequetes = 100;
const TBytes Secret = "secret du canal de mesure";

const unsigned char* Octets(const TBytes& AOctets) {
  return reinterpret_cast<const unsigned char*>(AOctets.constData());
}

// Small calls as the console makes them: a few dozen bytes of parameters and the annex data.
QList<TypeMessageCommunication> Requetes() {
  QList<TypeMessageCommunication> Resultat;
  const TGUID Service = TGUID::De("{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}");
  for (int I = 0; I < NombreRequetes; ++I) {
    const TBytes Parametres = QStringLiteral("Paramètre %1 : serveur-relais.lycee.fr, port 7000").arg(I).toUtf8();
    const TBytes Annexes = QStringLiteral("fr-FR;session %1").arg(I * 7919).toUtf8();
    Resultat.append({CMessageRequete | CMessageCompresse, Service, Service, static_cast<Cardinal>(I + 1),
                     EcrireChargeRequete({Service, static_cast<Cardinal>(3 + I % 5), Parametres, Annexes})});
  }
  return Resultat;
}

// The options must lead to AES-256-CBC with the key and vector TCleBrute derives; otherwise
// BM_Lire_Brut could not read the records made with these ciphers.
TypeChiffreursCanal Chiffreurs() {
  TypeChiffreursCanal Resultat = TypeChiffreursCanal::DepuisOptions(OptionsLibrairies().reseau);
  Resultat.DefinirSecretCanal(Secret);
  return Resultat;
}

// The channel's key and vector, as the channel cipher derives them from the secret.
struct TCleBrute {
  // A SHA-384 digest is exactly 48 bytes: the first 32 make the AES-256 key, the last 16 the CBC
  // vector.
  unsigned char Condensat[48];
  TCleBrute() {
    unsigned int Taille = 0;
    EVP_Digest(Secret.constData(), static_cast<std::size_t>(Secret.size()), Condensat, &Taille, EVP_sha384(), nullptr);
  }
  const unsigned char* Cle() const { return Condensat; }
  const unsigned char* Vecteur() const { return Condensat + 32; }
};

void BM_Ecrire_Protocole(benchmark::State& AEtat) {
  const QList<TypeMessageCommunication> Messages = Requetes();
  const TypeChiffreursCanal LChiffreurs = Chiffreurs();
  for (auto _ : AEtat) {
    // Rebuilt in each iteration: the allocation of the records, the batch and the framed body is
    // part of the protocol's cost.
    QList<TBytes> Enregistrements;
    Enregistrements.reserve(NombreRequetes);
    for (const TypeMessageCommunication& Message : Messages)
      Enregistrements.append(EcrireEnregistrement(Message, LChiffreurs));
    const TBytes Flux = EncapsulerCorps(EcrireLot(Enregistrements));
    benchmark::DoNotOptimize(Flux.constData());
  }
}

void BM_Ecrire_Brut(benchmark::State& AEtat) {
  // Serialised before the loop, so the raw side times compression and enciphering only, while the
  // protocol side also pays for serialising and framing.
  std::vector<TBytes> Clairs;
  for (const TypeMessageCommunication& Message : Requetes())
    Clairs.push_back(EcrireMessage(Message));
  const TCleBrute Cle;
  // Zeroed because deflateInit reads the allocator fields; null ones select zlib's own.
  z_stream Flux{};
  deflateInit(&Flux, Z_DEFAULT_COMPRESSION);
  const PEVP_CIPHER_CTX Contexte(EVP_CIPHER_CTX_new());
  EVP_EncryptInit_ex2(Contexte.get(), EVP_aes_256_cbc(), Cle.Cle(), Cle.Vecteur(), nullptr);
  // Both sizes rely on the requests being small: one compressed message must fit in 4,096 bytes,
  // and the 100 ciphertexts, laid end to end, in 409,600.
  std::vector<unsigned char> Comprime(4096);
  std::vector<unsigned char> Sortie(NombreRequetes * 4096);
  for (auto _ : AEtat) {
    unsigned char* Ecriture = Sortie.data();
    for (const TBytes& Clair : Clairs) {
      // Keeps the memory of the stream but sets total_out back to zero, so that it gives the
      // length of this message alone when it is enciphered below.
      deflateReset(&Flux);
      Flux.next_in = const_cast<Bytef*>(Octets(Clair));
      Flux.avail_in = static_cast<uInt>(Clair.size());
      Flux.next_out = Comprime.data();
      Flux.avail_out = static_cast<uInt>(Comprime.size());
      deflate(&Flux, Z_FINISH);
      int Ecrit = 0;
      int Final = 0;
      // Each message starts again from the channel's vector, with the key schedule kept, so that
      // it can be deciphered without the ones before it.
      EVP_EncryptInit_ex2(Contexte.get(), nullptr, nullptr, Cle.Vecteur(), nullptr);
      EVP_EncryptUpdate(Contexte.get(), Ecriture, &Ecrit, Comprime.data(), static_cast<int>(Flux.total_out));
      EVP_EncryptFinal_ex(Contexte.get(), Ecriture + Ecrit, &Final);
      // Update writes whole blocks and Final the padded last one: 150 compressed bytes give 144 +
      // 16, and the next message starts 160 bytes further on.
      Ecriture += Ecrit + Final;
    }
    benchmark::DoNotOptimize(Sortie.data());
  }
  deflateEnd(&Flux);
}

void BM_Lire_Protocole(benchmark::State& AEtat) {
  const TypeChiffreursCanal LChiffreurs = Chiffreurs();
  QList<TBytes> Enregistrements;
  for (const TypeMessageCommunication& Message : Requetes())
    Enregistrements.append(EcrireEnregistrement(Message, LChiffreurs));
  const TBytes Flux = EncapsulerCorps(EcrireLot(Enregistrements));
  for (auto _ : AEtat) {
    // A new reassembler for each iteration, given the whole flow in one call; the body it hands
    // over goes straight to LireLot, which deciphers and decompresses the records.
    TReassembleurFlux Reassembleur;
    Reassembleur.Recevoir(Flux.constData(), Flux.size(), [&](TBytes&& ACorps) {
      LireLot(ACorps, LChiffreurs, {},
              [](TypeMessageCommunication&& AMessage) { benchmark::DoNotOptimize(AMessage.Charge.constData()); });
    });
  }
}

void BM_Lire_Brut(benchmark::State& AEtat) {
  const TypeChiffreursCanal LChiffreurs = Chiffreurs();
  std::vector<TBytes> Chiffres;
  // Drops the first four bytes of the record, which are not ciphertext. What remains must be a
  // whole number of 16-byte blocks.
  for (const TypeMessageCommunication& Message : Requetes())
    Chiffres.push_back(EcrireEnregistrement(Message, LChiffreurs).sliced(4));
  const TCleBrute Cle;
  z_stream Flux{};
  inflateInit(&Flux);
  const PEVP_CIPHER_CTX Contexte(EVP_CIPHER_CTX_new());
  EVP_DecryptInit_ex2(Contexte.get(), EVP_aes_256_cbc(), Cle.Cle(), Cle.Vecteur(), nullptr);
  std::vector<unsigned char> Comprime(4096);
  std::vector<unsigned char> Clair(4096);
  for (auto _ : AEtat) {
    for (const TBytes& Chiffre : Chiffres) {
      int Ecrit = 0;
      int Final = 0;
      EVP_DecryptInit_ex2(Contexte.get(), nullptr, nullptr, Cle.Vecteur(), nullptr);
      EVP_DecryptUpdate(Contexte.get(), Comprime.data(), &Ecrit, Octets(Chiffre), static_cast<int>(Chiffre.size()));
      // Update holds back the last block until the padding can be removed here: 160 bytes give
      // 144, then 6, so Ecrit + Final is the 150 bytes that inflate must read.
      EVP_DecryptFinal_ex(Contexte.get(), Comprime.data() + Ecrit, &Final);
      inflateReset(&Flux);
      Flux.next_in = Comprime.data();
      Flux.avail_in = static_cast<uInt>(Ecrit + Final);
      Flux.next_out = Clair.data();
      Flux.avail_out = static_cast<uInt>(Clair.size());
      inflate(&Flux, Z_FINISH);
      benchmark::DoNotOptimize(Clair.data());
    }
  }
  inflateEnd(&Flux);
}

constexpr qsizetype TailleCorps = 10 << 20;
constexpr qsizetype TailleLecture = 16 << 10;

void BM_Reassembler_Protocole(benchmark::State& AEtat) {
  // Framed once, outside the loop: only the reassembly is timed.
  const TBytes Flux = EncapsulerCorps(TBytes(TailleCorps, 'c'));
  for (auto _ : AEtat) {
    // Starts empty each time, so the cost of its storage is counted, as the new buffer is in the
    // memcpy version.
    TReassembleurFlux Reassembleur;
    for (qsizetype Position = 0; Position < Flux.size(); Position += TailleLecture)
      Reassembleur.Recevoir(Flux.constData() + Position, std::min(TailleLecture, Flux.size() - Position),
                            [](TBytes&& ACorps) { benchmark::DoNotOptimize(ACorps.constData()); });
  }
  AEtat.SetBytesProcessed(AEtat.iterations() * TailleCorps);
}

void BM_Reassembler_Memcpy(benchmark::State& AEtat) {
  const TBytes Flux = EncapsulerCorps(TBytes(TailleCorps, 'c'));
  for (auto _ : AEtat) {
    // Left uninitialised by new char[], so the reference does not pay for filling 10,485,760 bytes
    // with zeros first.
    const std::unique_ptr<char[]> Corps(new char[TailleCorps]);
    // Starts after the 16 bytes of header, which the protocol version has to read. The copies then
    // fill the buffer exactly, in 640 reads of 16,384 bytes; a header of another length would
    // break this.
    for (qsizetype Position = 16; Position < Flux.size(); Position += TailleLecture)
      std::memcpy(Corps.get() + Position - 16, Flux.constData() + Position,
                  static_cast<std::size_t>(std::min(TailleLecture, Flux.size() - Position)));
    benchmark::DoNotOptimize(Corps.get());
  }
  AEtat.SetBytesProcessed(AEtat.iterations() * TailleCorps);
}

BENCHMARK(BM_Ecrire_Protocole);
BENCHMARK(BM_Ecrire_Brut);
BENCHMARK(BM_Lire_Protocole);
BENCHMARK(BM_Lire_Brut);
BENCHMARK(BM_Reassembler_Protocole);
BENCHMARK(BM_Reassembler_Memcpy);

void AfficherRatios(const TRapporteurRatios& ARapporteur) {
  std::printf("\nProtocole / appels directs\n");
  // The first two columns build the benchmark names: "Reassembler" and "Memcpy" give
  // BM_Reassembler_Memcpy, set against BM_Reassembler_Protocole. The third is only printed, and
  // the objectives in it are not checked.
  const char* Mesures[][3] = {{"Ecrire", "Brut", "100 requêtes, objectif <= 1.20"},
                              {"Lire", "Brut", "100 requêtes, objectif <= 1.20"},
                              {"Reassembler", "Memcpy", "corps de 10 Mo lu par 16 Ko"}};
  for (const auto& [Operation, Reference, Libelle] : Mesures) {
    const double Direct =
        ARapporteur.Temps(QStringLiteral("BM_%1_%2").arg(QLatin1String(Operation), QLatin1String(Reference)));
    const double Protocole = ARapporteur.Temps(QStringLiteral("BM_%1_Protocole").arg(QLatin1String(Operation)));
    // Skips the line when the direct time is not positive, which also avoids dividing by zero.
    if (Direct > 0) std::printf("  %-12s %.3f  (%s)\n", Operation, Protocole / Direct, Libelle);
  }
}

}  // namespace

int main(int argc, char** argv) { return ExecuterAvecRatios(argc, argv, AfficherRatios); }
