/*
 * Checks a server certificate in two independent ways. VerifierCertificatServeur examines its
 * properties and then its chain, while TesterCertificatServeurTLS runs a client and a server in
 * memory and sends a text each way. Pomper stands in for the network between the two contexts, and
 * a refusal at any stage comes out as an exception.
 */
#include "securite/tls/TestCertificatServeur.h"

#include "noyau/dates/ZvTickCount.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Exceptions.h"
#include "securite/certificats/Certificat.h"
#include "securite/certificats/ConfianceCertificats.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/tls/ContexteSecuriteTLS.h"

#include <openssl/x509_vfy.h>

namespace {

String DateLocale(Int64 AMillisecondes1601) {
  return DateTimeToStr(MillisecondesUtcVersDateTime(AMillisecondes1601, false));
}

// The self-signed verdicts belong here too: OpenSSL gives them when the chain ends at a root that
// is absent from the trusted store.
bool EstChaineIncomplete(int AVerdict) {
  return AVerdict == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT || AVerdict == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY ||
         AVerdict == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN || AVerdict == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT;
}

// Certificates from the "CA" store only help to build the path; trust comes from the store made by
// CreerMagasinConfiance.
void VerifierChaine(ICertificat& ACertificat) {
  // Kept alive while the chain is built: the stack only borrows their certificates.
  const QList<IRef<ICertificat>> Autorites = OuvrirMagasinSysteme(u"CA"_s, true)->GetCertificats();
  const PX509_STORE Confiance(CreerMagasinConfiance());
  const PPileX509Empruntes Intermediaires(sk_X509_new_null());
  for (const IRef<ICertificat>& Autorite : Autorites)
    sk_X509_push(Intermediaires.get(), Autorite->GetContexte(false)->Certificat);
  const PX509_STORE_CTX Contexte(X509_STORE_CTX_new());
  // Stays -1 if the setup fails, which is then reported as an OpenSSL error. X509_verify_cert
  // itself gives 1 for a valid chain and 0 for a refused one.
  int Resultat = -1;
  if (Contexte != nullptr && Intermediaires != nullptr &&
      X509_STORE_CTX_init(Contexte.get(), Confiance.get(), ACertificat.GetContexte(false)->Certificat,
                          Intermediaires.get()) == 1)
    Resultat = X509_verify_cert(Contexte.get());
  const int Verdict = Contexte == nullptr ? X509_V_OK : X509_STORE_CTX_get_error(Contexte.get());
  if (Resultat == 1) return;
  if (Resultat < 0) LeverErreurOpenSsl(TestCertificatServeur_RS_Chaine, "X509_verify_cert");
  // The verdict is already copied, so entries left in the queue can go before a later OpenSSL call
  // is blamed for them.
  OublierErreursOpenSsl();
  if (EstChaineIncomplete(Verdict)) throw Exception(TestCertificatServeur_RS_ChaineIncomplete);
  throw Exception(TestCertificatServeur_RS_Chaine.Chaine(),
                  {Verdict, QString::fromUtf8(X509_verify_cert_error_string(Verdict)), u"X509_verify_cert"_s});
}

// Hands each side's bytes to the other until nothing moves.
void Pomper(IContexteSecuriteTLS& APremier, IContexteSecuriteTLS& ASecond) {
  bool Deplace = true;
  // A reply from the second side is carried back in the same pass; a pass in which both sides are
  // silent ends the loop.
  while (Deplace) {
    Deplace = false;
    if (const TBytes Octets = APremier.GetDonneesAEnvoyer(); !Octets.isEmpty()) {
      ASecond.TraiterDonneesRecues(Octets);
      Deplace = true;
    }
    if (const TBytes Octets = ASecond.GetDonneesAEnvoyer(); !Octets.isEmpty()) {
      APremier.TraiterDonneesRecues(Octets);
      Deplace = true;
    }
  }
}

void Transmettre(IContexteSecuriteTLS& AEmetteur, IContexteSecuriteTLS& ARecepteur, const String& ATexte) {
  AEmetteur.ChiffrerDonnees(ATexte.toUtf8());
  Pomper(AEmetteur, ARecepteur);
  // The whole text has to match, so missing or surplus data fails as well as altered data.
  if (QString::fromUtf8(ARecepteur.GetDonneesRecues()) != ATexte)
    throw Exception(TestCertificatServeur_RS_EchangesImpossibles);
}

}  // namespace

void VerifierCertificatServeur(const IRef<ICertificat>& ACertificat, bool AClePriveeAilleurs) {
  // Comes first because the later checks dereference the certificate.
  if (!ACertificat) throw Exception(TestCertificatServeur_RS_Introuvable);
  if (!ACertificat->GetUsagesEtendus().Contient(TypeUsageEtendu::ueAuthentificationServeur))
    throw Exception(TestCertificatServeur_RS_PasServeur);
  if (!AClePriveeAilleurs && !ACertificat->PossedeClePrivee()) throw Exception(TestCertificatServeur_RS_SansClePrivee);
  if (!ACertificat->EstValideA(MaintenantUtc1601()))
    throw Exception(TestCertificatServeur_RS_Validite.Chaine(),
                    {DateLocale(ACertificat->GetDebutValidite()), DateLocale(ACertificat->GetFinValidite())});
  VerifierChaine(*ACertificat);
}

void TesterCertificatServeurTLS(const String& ANomServeur, const IRef<ICertificat>& ACertificat) {
  const IRef<IContexteSecuriteTLS> Serveur = CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(
      ACertificat, false, ASC_REQ_REPLAY_DETECT | ASC_REQ_SEQUENCE_DETECT | ASC_REQ_CONFIDENTIALITY | ASC_REQ_STREAM));
  const IRef<IContexteSecuriteTLS> Client = CreerContexteSecuriteTLS(CreerIdentificationTLSClient(
      ANomServeur, false, nullptr,
      ISC_REQ_REPLAY_DETECT | ISC_REQ_SEQUENCE_DETECT | ISC_REQ_CONFIDENTIALITY | ISC_REQ_STREAM));
  Client->DemarrerNegociation();
  Serveur->DemarrerNegociation();
  // Carries the whole handshake; the texts can be encrypted only after it.
  Pomper(*Client, *Serveur);
  Transmettre(*Client, *Serveur, u"Coucou serveur !"_s);
  Transmettre(*Serveur, *Client, u"Coucou client !"_s);
  Client->Fermer();
  // Lets the server receive what the client's closing produced before it closes in turn.
  Pomper(*Client, *Serveur);
  Serveur->Fermer();
}
