/*
 * Drives an OpenSSL session through memory buffers, from handshake to close. DemarrerNegociation
 * must come first, since it creates the session the other operations use. TraiterDonneesRecues
 * queues the received bytes, then Traiter picks a handshake step or decryption from FEtat and
 * repeats until OpenSSL needs more input. Starting, closing, encrypting and processing run under
 * Proteger, so a failure there leaves the context aborted. The caller should collect the bytes to
 * send after processing too, because a handshake step or a read can produce some.
 */
#include "securite/tls/ContexteSecuriteTLS.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <openssl/ssl.h>

#include <algorithm>

namespace {

using enum TypeEtatContexteTLS;

// A TLS record carries at most 16384 bytes of clear data, so one read can take a whole record.
constexpr int TailleLecture = 16384;

// Follows the received stream record by record, to tell a cut record from whole ones: OpenSSL takes in
// what it is given and does not say whether it waits for the rest of a record or for the next one.
class TDecoupageEnregistrements final {
public:
  // The position survives between calls, so records may be cut anywhere. If 10 bytes arrive for a
  // record whose header announces 32, 5 fill the header and 5 count as content; FReste is then 27
  // and Complet answers false.
  void Avancer(const TBytes& AOctets) {
    for (qsizetype I = 0; I < AOctets.size();) {
      if (FReste > 0) {
        const qsizetype Pris = std::min<qsizetype>(FReste, AOctets.size() - I);
        FReste -= Pris;
        I += Pris;
        continue;
      }
      FEnTete[FLuEnTete++] = static_cast<Byte>(AOctets[I++]);
      if (FLuEnTete == TailleEnTete) {
        // The last two header bytes hold the content length, high byte first: 0x01 and 0x02 give
        // 258. A length of 0 leads straight to the next header.
        FReste = FEnTete[3] << 8 | FEnTete[4];
        FLuEnTete = 0;
      }
    }
  }
  bool Complet() const { return FLuEnTete == 0 && FReste == 0; }

private:
  static constexpr int TailleEnTete = 5;
  Byte FEnTete[TailleEnTete] = {};
  int FLuEnTete = 0;
  qsizetype FReste = 0;
};

class TContexteSecuriteTLS final : public TImplemente<TObjetInterfacable, IContexteSecuriteTLS> {
  NORVIK_CLASSE(TContexteSecuriteTLS, TObjetInterfacable);

  explicit TContexteSecuriteTLS(IRef<IInfoIdentificationTLS> AIdentification)
      : TImplemente(true), FIdentification(std::move(AIdentification)) {}
  ~TContexteSecuriteTLS() override { LibererSession(); }

  TypeEtatContexteTLS GetEtat() override { return FEtat; }
  void DemarrerNegociation() override;
  void Fermer() override;
  void Abandonner() override {
    FEtat = ectAbandonne;
    LibererSession();
    FAEnvoyer.clear();
  }
  void ChiffrerDonnees(const TBytes& ADonnees) override;
  TBytes GetDonneesRecues() override { return std::exchange(FDonneesRecues, {}); }
  bool TraiterDonneesRecues(const TBytes& AOctets) override;
  TBytes GetDonneesAEnvoyer() override { return std::exchange(FAEnvoyer, {}); }
  String GetDescriptionProtocole(bool& AObsolete) override;

private:
  // Runs AOperation; any failure aborts the context before it propagates.
  template <class F>
  auto Proteger(F AOperation) {
    try {
      return AOperation();
    } catch (...) {
      // Runs once the exception exists, so its details were gathered before the session is freed.
      Abandonner();
      throw;
    }
  }

  void ExigerEtat(TypeEtatContexteTLS AEtat) const {
    if (FEtat != AEtat) throw Exception(ContexteSecuriteTLS_RS_EtatInattendu.Chaine(), {static_cast<int>(FEtat)});
  }

  void LibererSession() {
    // Also frees both BIOs, which the session owns once SSL_set_bio has run; FEntree would
    // otherwise dangle. A null session is accepted.
    SSL_free(FSession);
    FSession = nullptr;
    FEntree = nullptr;
  }

  // Moves what OpenSSL wrote for the peer to the bytes to send.
  void RecupererSortie() {
    char* Octets = nullptr;
    // Octets points into the BIO's own memory, so the bytes are copied before the reset discards
    // them.
    const long Taille = BIO_get_mem_data(SSL_get_wbio(FSession), &Octets);
    if (Taille > 0) {
      FAEnvoyer.append(Octets, Taille);
      (void)BIO_reset(SSL_get_wbio(FSession));
    }
  }

  bool Traiter();
  bool EtapeNegociation();
  bool Dechiffrer();
  // After an OpenSSL call that answered AResultat: true to run the processing again (another client
  // identification chosen), false when the call waits for more bytes; raises otherwise.
  bool TraiterAttente(int AResultat);

  IRef<IInfoIdentificationTLS> FIdentification;
  TypeEtatContexteTLS FEtat = ectCree;
  SSL* FSession = nullptr;
  // Borrowed from FSession, which frees it.
  BIO* FEntree = nullptr;
  TDecoupageEnregistrements FDecoupage;
  TBytes FAEnvoyer;
  TBytes FDonneesRecues;
};

void TContexteSecuriteTLS::DemarrerNegociation() {
  Proteger([this] {
    // Neither state matched, so ExigerEtat is certain to raise here, and the exception carries the
    // actual state number.
    if (FEtat != ectCree && FEtat != ectFerme) ExigerEtat(ectCree);
    LibererSession();
    // The new session reads a new stream; a position left from the previous one would misplace
    // every record boundary.
    FDecoupage = {};
    FSession = FIdentification->InitialiserContexte(nullptr);
    // These holders free the BIOs if either allocation fails; ownership passes to the session only
    // at SSL_set_bio.
    PBIO LEntree(BIO_new(BIO_s_mem()));
    PBIO Sortie(BIO_new(BIO_s_mem()));
    if (LEntree == nullptr || Sortie == nullptr) LeverErreurTls(nullptr);
    // An empty input asks for more bytes instead of ending the stream.
    BIO_set_mem_eof_return(LEntree.get(), -1);
    FEntree = LEntree.get();
    SSL_set_bio(FSession, LEntree.release(), Sortie.release());
    FEtat = ectNegociation;
    if (!FIdentification->EstClient()) {
      SSL_set_accept_state(FSession);
      return;
    }
    SSL_set_connect_state(FSession);
    // Produces the client's hello. The result is not needed, as nothing has been received yet to
    // process.
    EtapeNegociation();
  });
}

void TContexteSecuriteTLS::Fermer() {
  // Closing twice, or after an abort, does nothing. During negotiation the call passes this test,
  // then ExigerEtat raises and the context is aborted.
  if (FEtat != ectNegociation && FEtat != ectEtabli) return;
  Proteger([this] {
    ExigerEtat(ectEtabli);
    FEtat = ectFermeture;
    // 0 means that our close notification is written but the peer's has not arrived. That is
    // enough here, as the session is freed without waiting for it.
    if (SSL_shutdown(FSession) < 0) LeverErreurTls(FSession);
    RecupererSortie();
    FEtat = ectFerme;
    LibererSession();
  });
}

void TContexteSecuriteTLS::ChiffrerDonnees(const TBytes& ADonnees) {
  Proteger([&] {
    ExigerEtat(ectEtabli);
    // SSL_write has undefined behaviour when given zero bytes.
    if (ADonnees.isEmpty()) return;
    const int Resultat = SSL_write(FSession, ADonnees.constData(), static_cast<int>(ADonnees.size()));
    if (Resultat <= 0) LeverErreurTls(FSession, SSL_get_error(FSession, Resultat));
    RecupererSortie();
  });
}

bool TContexteSecuriteTLS::TraiterDonneesRecues(const TBytes& AOctets) {
  return Proteger([&] {
    if (FEtat == ectFerme) return true;
    if (FEtat != ectNegociation && FEtat != ectEtabli) ExigerEtat(ectEtabli);
    if (!AOctets.isEmpty() && BIO_write(FEntree, AOctets.constData(), static_cast<int>(AOctets.size())) <= 0)
      LeverErreurTls(nullptr);
    FDecoupage.Avancer(AOctets);
    return Traiter();
  });
}

// Loops because one delivery may hold the end of the handshake and the first application data:
// EtapeNegociation sets ectEtabli and answers true, then Dechiffrer reads the rest without waiting
// for another call.
bool TContexteSecuriteTLS::Traiter() {
  for (;;) {
    bool Encore;
    if (FEtat == ectNegociation)
      Encore = EtapeNegociation();
    else if (FEtat == ectEtabli)
      Encore = Dechiffrer();
    else
      return true;
    // The session is gone when the peer has closed, and nothing is then left to wait for.
    if (!Encore) return FSession == nullptr || FDecoupage.Complet();
  }
}

// True when the handshake moved on and what follows must be processed at once.
bool TContexteSecuriteTLS::EtapeNegociation() {
  const int Resultat = SSL_do_handshake(FSession);
  // Collected before the result is tested: a handshake that waits for the peer has usually just
  // written the message the peer needs in order to answer.
  RecupererSortie();
  if (Resultat != 1) return TraiterAttente(Resultat);
  FEtat = ectEtabli;
  return true;
}

bool TContexteSecuriteTLS::Dechiffrer() {
  char Tampon[TailleLecture];
  for (;;) {
    const int Resultat = SSL_read(FSession, Tampon, sizeof Tampon);
    // Reading can also write, for example a reply to a handshake message from the peer, so the
    // output is collected on each pass.
    RecupererSortie();
    if (Resultat > 0) {
      // Goes on until OpenSSL has no more to give, since one delivery may contain several records.
      FDonneesRecues.append(Tampon, Resultat);
      continue;
    }
    if (SSL_get_error(FSession, Resultat) == SSL_ERROR_ZERO_RETURN) {
      // The peer closed the connection.
      FEtat = ectFerme;
      // Nothing may use FSession after this; Traiter tests it for null before answering.
      LibererSession();
      return false;
    }
    // A renegotiation asked by the peer goes on as a handshake.
    if (SSL_in_init(FSession) == 1 && SSL_is_init_finished(FSession) != 1) FEtat = ectNegociation;
    return TraiterAttente(Resultat);
  }
}

bool TContexteSecuriteTLS::TraiterAttente(int AResultat) {
  switch (const int Erreur = SSL_get_error(FSession, AResultat)) {
  case SSL_ERROR_WANT_READ: return false;
  // The handshake is suspended until a client certificate is chosen. The new identification is
  // applied to the same session and true makes Traiter resume the handshake. FIdentification
  // changes only once that setup has succeeded.
  case SSL_ERROR_WANT_X509_LOOKUP: {
    IRef<IInfoIdentificationTLS> Suivante = FIdentification->IdentificationPourCertificatClient(FSession);
    Suivante->InitialiserContexte(FSession);
    FIdentification = std::move(Suivante);
    return true;
  }
  // Must not return, as no value is given after the switch.
  default: LeverErreurTls(FSession, Erreur);
  }
}

String TContexteSecuriteTLS::GetDescriptionProtocole(bool& AObsolete) {
  // Also refuses during a handshake, when the version and suite may not be settled.
  if (FSession == nullptr || SSL_is_init_finished(FSession) != 1)
    throw Exception(IdentificationTLS_RS_EchecTls.Chaine(), {0, ContexteSecuriteTLS_RS_SansConnexion.Chaine()});
  String Description;
  AObsolete = false;
  switch (const int Version = SSL_version(FSession)) {
  case TLS1_VERSION:
  case TLS1_1_VERSION:
    AObsolete = true;
    Description = Version == TLS1_VERSION ? u"TLS 1.0"_s : u"TLS 1.1"_s;
    break;
  case TLS1_2_VERSION: Description = u"TLS 1.2"_s; break;
  case TLS1_3_VERSION: Description = u"TLS 1.3"_s; break;
  // An unlisted version counts as obsolete and is shown by number: 0x0300 gives "0x00000300".
  default: AObsolete = true; Description = Format(u"0x%.8x"_s, {Version});
  }
  Description += u", "_s;
  const SSL_CIPHER* Suite = SSL_get_current_cipher(FSession);
  if (Suite == nullptr) return Description + ContexteSecuriteTLS_RS_SuiteInaccessible.Chaine();
  // Gives for example "TLS 1.3, TLS_AES_128_GCM_SHA256 (0x1301)".
  return Description + QString::fromLatin1(SSL_CIPHER_standard_name(Suite)) +
         Format(u" (0x%.4x)"_s, {static_cast<int>(SSL_CIPHER_get_protocol_id(Suite))});
}

}  // namespace

IRef<IContexteSecuriteTLS> CreerContexteSecuriteTLS(const IRef<IInfoIdentificationTLS>& AIdentification) {
  return IRef<IContexteSecuriteTLS>(Creer<TContexteSecuriteTLS>(AIdentification));
}
