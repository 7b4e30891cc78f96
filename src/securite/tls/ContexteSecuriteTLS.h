#pragma once
// A transport-independent TLS engine: the user gives it the bytes received from the network and takes from
// it the bytes to send and the decrypted data. OpenSSL runs over two memory BIOs, so the engine never
// touches a socket. Used by one thread at a time; it holds no lock.
//
// States: created → DemarrerNegociation → negotiating → handshake done → established → Fermer (closing,
// then closed once the close notification is queued) or the peer's close → closed; a renegotiation asked by
// the peer goes back to negotiating; any failure → aborted. From closed a new negotiation may start.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"
#include "securite/tls/IdentificationTLS.h"

#include <cstdint>

inline constexpr TChaineRessource ContexteSecuriteTLS_RS_EtatInattendu{
    u"L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité SChannel n'est pas dans l'état "
    u"attendu (%d).",
    u"ContexteSecuriteTLS_RS_EtatInattendu"};
inline constexpr TChaineRessource ContexteSecuriteTLS_RS_SuiteInaccessible{
    u"Les informations sur la suite de chiffrement ne sont pas accessibles.",
    u"ContexteSecuriteTLS_RS_SuiteInaccessible"};
inline constexpr TChaineRessource ContexteSecuriteTLS_RS_SansConnexion{u"aucune connexion TLS établie",
                                                                       u"ContexteSecuriteTLS_RS_SansConnexion"};

enum class TypeEtatContexteTLS : std::uint8_t {
  ectCree,
  ectNegociation,
  ectEtabli,
  ectFermeture,
  ectFerme,
  ectAbandonne
};

// Every operation that fails raises, after aborting the context (the caller closes its connection), either
// ContexteSecuriteTLS_RS_EtatInattendu with the state number or IdentificationTLS_RS_EchecTls; a server
// certificate that fails the client's check (name, dates, roots) gives the latter with the check's verdict.
struct IContexteSecuriteTLS : IInterface {
  static constexpr TGUID IID = TGUID::De("{72A36F29-B556-4376-A3E3-9ABFB50C8C1F}");

  virtual TypeEtatContexteTLS GetEtat() = 0;
  // Created or closed only. A client queues its hello at once; a server waits for the client's.
  virtual void DemarrerNegociation() = 0;
  // Nothing unless negotiating or established; established only: queues the close notification.
  virtual void Fermer() = 0;
  // Aborted: the session and the bytes waiting in either direction are dropped.
  virtual void Abandonner() = 0;
  // Established only: the records of the data go to the bytes to send.
  virtual void ChiffrerDonnees(const TBytes& ADonnees) = 0;
  // The decrypted data received so far, then forgotten.
  virtual TBytes GetDonneesRecues() = 0;
  // Processes the bytes with those already queued; false while a record or handshake message is still
  // incomplete, its bytes staying queued. Bytes received once closed are dropped.
  virtual bool TraiterDonneesRecues(const TBytes& AOctets) = 0;
  // The bytes to send so far, then forgotten.
  virtual TBytes GetDonneesAEnvoyer() = 0;
  // "TLS 1.2, <suite> (0x<number>)"; AObsolete for the versions before TLS 1.2.
  virtual String GetDescriptionProtocole(bool& AObsolete) = 0;

protected:
  ~IContexteSecuriteTLS() = default;
};

IRef<IContexteSecuriteTLS> CreerContexteSecuriteTLS(const IRef<IInfoIdentificationTLS>& AIdentification);
