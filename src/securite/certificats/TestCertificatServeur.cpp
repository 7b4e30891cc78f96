/*
 * Checks that a certificate can serve a TLS server, in two independent ways.
 * VerifierCertificatServeur tests its usage, private key and validity, then its chain up to the
 * trust store. TesterCertificatServeurTLS runs a real negotiation between a server and a client
 * held in memory, with Pomper carrying the bytes between them, then sends a text each way. Both
 * return normally on success and raise an exception otherwise.
 */
#include "securite/certificats/TestCertificatServeur.h"

#include "noyau/dates/ZvTickCount.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Exceptions.h"
#include "securite/certificats/Certificat.h"
#include "securite/certificats/ConfianceCertificats.h"
#include "securite/tls/ContexteSecuriteTLS.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/certificats/MagasinCertificats.h"

#include <openssl/x509_vfy.h>

namespace {

String DateLocale(Int64 AMillisecondes1601) {
  return DateTimeToStr(MillisecondesUtcVersDateTime(AMillisecondes1601, false));
}

// The verdicts where the path stops at a missing issuer or at a self-signed certificate absent
// from the trust store. They get their own message, apart from other refusals such as an expired
// certificate.
bool EstChaineIncomplete(int AVerdict) {
  return AVerdict == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT || AVerdict == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY ||
         AVerdict == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN || AVerdict == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT;
}

void VerifierChaine(ICertificat& ACertificat) {
  // Kept alive while the chain is built: the stack only borrows their certificates.
  const QList<IRef<ICertificat>> autorites = OuvrirMagasinSysteme(u"CA"_s, true)->GetCertificats();
  const PX509_STORE confiance(CreerMagasinConfiance());
  // These certificates are only candidates for completing the path; the anchors come from
  // confiance. The stack frees itself but not its elements, which autorites still owns.
  const PPileX509Empruntes intermediaires(sk_X509_new_null());
  for (const IRef<ICertificat>& autorite : autorites)
    sk_X509_push(intermediaires.get(), autorite->GetContexte(false)->Certificat);
  const PX509_STORE_CTX contexte(X509_STORE_CTX_new());
  // Starting at -1 makes a failed allocation or initialisation follow the same branch as an
  // internal error of X509_verify_cert, rather than pass for a refusal.
  int resultat = -1;
  if (contexte != nullptr && intermediaires != nullptr &&
      X509_STORE_CTX_init(contexte.get(), confiance.get(), ACertificat.GetContexte(false)->Certificat,
                          intermediaires.get()) == 1)
    resultat = X509_verify_cert(contexte.get());
  // The X509_V_OK used for a null context is not reported: resultat is then still -1 and the error
  // branch is taken.
  const int verdict = contexte == nullptr ? X509_V_OK : X509_STORE_CTX_get_error(contexte.get());
  if (resultat == 1)
    return;
  if (resultat < 0)
    LeverErreurOpenSsl(TestCertificatServeur_RS_Chaine, "X509_verify_cert");
  // From here the result is 0, a refusal that the verdict explains, so the OpenSSL error queue is
  // not needed for the message.
  OublierErreursOpenSsl();
  if (EstChaineIncomplete(verdict))
    throw Exception(TestCertificatServeur_RS_ChaineIncomplete);
  throw Exception(TestCertificatServeur_RS_Chaine.Chaine(),
                  {verdict, QString::fromUtf8(X509_verify_cert_error_string(verdict)), u"X509_verify_cert"_s});
}

// Hands each side's bytes to the other until nothing moves.
void Pomper(IContexteSecuriteTLS& APremier, IContexteSecuriteTLS& ASecond) {
  bool deplace = true;
  // Each round offers both directions, so a reply produced by the first transfer can leave in the
  // same round. The loop stops after a round where neither side had bytes, which requires
  // GetDonneesAEnvoyer to hand over its bytes only once.
  while (deplace) {
    deplace = false;
    if (const TBytes octets = APremier.GetDonneesAEnvoyer(); !octets.isEmpty()) {
      ASecond.TraiterDonneesRecues(octets);
      deplace = true;
    }
    if (const TBytes octets = ASecond.GetDonneesAEnvoyer(); !octets.isEmpty()) {
      APremier.TraiterDonneesRecues(octets);
      deplace = true;
    }
  }
}

void Transmettre(IContexteSecuriteTLS& AEmetteur, IContexteSecuriteTLS& ARecepteur, const String& ATexte) {
  AEmetteur.ChiffrerDonnees(ATexte.toUtf8());
  Pomper(AEmetteur, ARecepteur);
  // Pomper has already delivered everything, so the text must be there in full; a partial or
  // altered one counts as a failure.
  if (QString::fromUtf8(ARecepteur.GetDonneesRecues()) != ATexte)
    throw Exception(TestCertificatServeur_RS_EchangesImpossibles);
}

} // namespace

void VerifierCertificatServeur(const IRef<ICertificat>& ACertificat) {
  // Must come first, since the tests below dereference the certificate. The chain is checked last,
  // once the certificate's own properties have passed.
  if (!ACertificat)
    throw Exception(TestCertificatServeur_RS_Introuvable);
  if (!ACertificat->GetUsagesEtendus().Contient(TypeUsageEtendu::ueAuthentificationServeur))
    throw Exception(TestCertificatServeur_RS_PasServeur);
  if (!ACertificat->PossedeClePrivee())
    throw Exception(TestCertificatServeur_RS_SansClePrivee);
  if (!ACertificat->EstValideA(MaintenantUtc1601()))
    throw Exception(TestCertificatServeur_RS_Validite.Chaine(),
                    {DateLocale(ACertificat->GetDebutValidite()), DateLocale(ACertificat->GetFinValidite())});
  VerifierChaine(*ACertificat);
}

void TesterCertificatServeurTLS(const String& ANomServeur, const IRef<ICertificat>& ACertificat) {
  // The certificate goes to the server side only and the expected name to the client side only.
  // Both sides ask for the same four properties: replay detection, sequence detection,
  // confidentiality and stream mode.
  const IRef<IContexteSecuriteTLS> serveur = CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(
      ACertificat, false, ASC_REQ_REPLAY_DETECT | ASC_REQ_SEQUENCE_DETECT | ASC_REQ_CONFIDENTIALITY | ASC_REQ_STREAM));
  const IRef<IContexteSecuriteTLS> client = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(
      ANomServeur, false, nullptr,
      ISC_REQ_REPLAY_DETECT | ISC_REQ_SEQUENCE_DETECT | ISC_REQ_CONFIDENTIALITY | ISC_REQ_STREAM));
  client->DemarrerNegociation();
  serveur->DemarrerNegociation();
  // Carries the whole negotiation; both contexts must have been started before.
  Pomper(*client, *serveur);
  // Both directions are tried because TLS protects each with its own keys.
  Transmettre(*client, *serveur, u"Coucou serveur !"_s);
  Transmettre(*serveur, *client, u"Coucou client !"_s);
  client->Fermer();
  // Delivers the client's closing bytes while the server is still open; nothing is pumped after
  // the server closes.
  Pomper(*client, *serveur);
  serveur->Fermer();
}
