/*
 * Recognises certificate bytes by their content, turns them into certificate objects and adds them
 * to a store. LireFichierCertificats picks the reader from GenreFichierCertificats, and an empty
 * result becomes an error that names the file. The PEM and PKCS#12 readers hand their OpenSSL
 * objects to contexts that own them, with the key on one certificate at most.
 * ImporterFichierCertificats finishes this reading before its first Ajouter, so a wrong password
 * leaves the store untouched.
 */
#include "securite/certificats/ImportCertificats.h"

#include "plateforme/Exceptions.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <QFile>

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstring>

namespace {

// Gives the password to the PEM reader; never asks on the terminal.
int RappelMotDePasse(char* ATampon, int ATaille, int, void* AMotDePasse) {
  // The bytes are copied without a terminating zero, since the reader uses the returned length. A
  // password larger than the buffer gives -1, a failure, rather than being cut short.
  const QByteArray& MotDePasse = *static_cast<const QByteArray*>(AMotDePasse);
  if (MotDePasse.size() > ATaille) return -1;
  std::memcpy(ATampon, MotDePasse.constData(), std::size_t(MotDePasse.size()));
  return int(MotDePasse.size());
}

// The BIO reads AOctets in place without copying, so the bytes must outlive it.
PBIO BioLecture(const TBytes& AOctets) { return PBIO(BIO_new_mem_buf(AOctets.constData(), int(AOctets.size()))); }

// Takes ownership of both pointers, so callers release theirs; ACle may be null. The friendly name
// comes from the certificate's alias, where PKCS12_parse puts it.
PContexteCertificat Contexte(X509* ACertificat, EVP_PKEY* ACle) {
  auto Resultat = std::make_shared<TContexteCertificat>();
  Resultat->Certificat = ACertificat;
  Resultat->ClePrivee = ACle;
  int Longueur = 0;
  if (const unsigned char* Nom = X509_alias_get0(ACertificat, &Longueur))
    Resultat->NomConvivial = QString::fromUtf8(reinterpret_cast<const char*>(Nom), Longueur);
  return Resultat;
}

[[noreturn]] void Lever(const TChaineRessource& AModele, const String& ANom) {
  // Emptied first, so that a failed attempt's errors do not stay in the thread's queue and get
  // reported by a later call.
  OublierErreursOpenSsl();
  throw Exception(AModele.Chaine(), {ANom});
}

QList<IRef<ICertificat>> LirePkcs12(const TBytes& AOctets, const String& AMotDePasse, const String& ANom) {
  const auto* Lecture = reinterpret_cast<const unsigned char*>(AOctets.constData());
  const PPKCS12 P12(d2i_PKCS12(nullptr, &Lecture, long(AOctets.size())));
  if (!P12) Lever(ImportCertificats_RS_AucunCertificat, ANom);
  const QByteArray MotDePasse = AMotDePasse.toUtf8();
  // An empty password may have been written either way.
  const char* Utilise = MotDePasse.constData();
  // An empty string and a null password derive different MAC keys. A non-empty password gets one
  // try; an empty one gets a second try as null, and Utilise keeps the form that matched for
  // PKCS12_parse.
  if (PKCS12_verify_mac(P12.get(), Utilise, -1) != 1) {
    Utilise = nullptr;
    if (!MotDePasse.isEmpty() || PKCS12_verify_mac(P12.get(), nullptr, 0) != 1)
      Lever(ImportCertificats_RS_MotDePasseIncorrect, ANom);
  }
  EVP_PKEY* ClePrivee = nullptr;
  X509* Principal = nullptr;
  STACK_OF(X509)* Pile = nullptr;
  if (PKCS12_parse(P12.get(), Utilise, &ClePrivee, &Principal, &Pile) != 1)
    Lever(ImportCertificats_RS_MotDePasseIncorrect, ANom);
  // Wrapped at once, so that what is not handed to a context is freed on return or on an
  // exception.
  PEVP_PKEY Cle(ClePrivee);
  PX509 Certificat(Principal);
  const PPileX509 Autres(Pile);
  QList<IRef<ICertificat>> Resultat;
  if (Certificat) Resultat.append(CreerCertificat(Contexte(Certificat.release(), Cle.release())));
  // sk_X509_shift takes the certificate off the stack, so its context becomes the sole owner and
  // Autres frees just what remains.
  while (sk_X509_num(Autres.get()) > 0)
    Resultat.append(CreerCertificat(Contexte(sk_X509_shift(Autres.get()), nullptr)));
  return Resultat;
}

QList<IRef<ICertificat>> LirePem(const TBytes& AOctets, const String& AMotDePasse, const String& ANom) {
  QByteArray MotDePasse = AMotDePasse.toUtf8();
  PEVP_PKEY Cle;
  if (AOctets.contains("PRIVATE KEY-----")) {
    const PBIO Bio = BioLecture(AOctets);
    Cle.reset(PEM_read_bio_PrivateKey(Bio.get(), nullptr, RappelMotDePasse, &MotDePasse));
    // "ENCRYPTED" appears in the header of an enciphered PKCS#8 key and in the Proc-Type line of
    // the older form, so a failure there is put down to the password. An unenciphered key that
    // fails is reported as unreadable content.
    if (!Cle)
      Lever(AOctets.contains("ENCRYPTED") ? ImportCertificats_RS_MotDePasseIncorrect
                                          : ImportCertificats_RS_AucunCertificat,
            ANom);
  }
  std::vector<PX509> Certificats;
  // A second BIO starts again at the first byte: reading the key has consumed the first one, along
  // with any certificate placed before the key.
  const PBIO Bio = BioLecture(AOctets);
  while (X509* const Certificat = PEM_read_bio_X509(Bio.get(), nullptr, RappelMotDePasse, &MotDePasse))
    Certificats.emplace_back(Certificat);
  // The loop ends on a PEM error even at the normal end of the text, so the queue is emptied.
  OublierErreursOpenSsl();
  QList<IRef<ICertificat>> Resultat;
  for (PX509& Certificat : Certificats) {
    // Once released to a certificate, Cle is null and later ones fail this test. With certificates
    // A, B, C and B's key, the list becomes B, A, C.
    const bool AvecCle = Cle && X509_check_private_key(Certificat.get(), Cle.get()) == 1;
    OublierErreursOpenSsl();
    const IRef<ICertificat> Lu = CreerCertificat(Contexte(Certificat.release(), AvecCle ? Cle.release() : nullptr));
    if (AvecCle)
      Resultat.prepend(Lu);
    else
      Resultat.append(Lu);
  }
  return Resultat;
}

}  // namespace

TypeFichierCertificats GenreFichierCertificats(const TBytes& AOctets) {
  // The PEM marker alone decides, wherever it stands, so text with a key and no certificate is
  // also fcPem and is refused later for its empty result.
  if (AOctets.contains("-----BEGIN ")) return TypeFichierCertificats::fcPem;
  const auto* Debut = reinterpret_cast<const unsigned char*>(AOctets.constData());
  const unsigned char* Lecture = Debut;
  const PPKCS12 P12(d2i_PKCS12(nullptr, &Lecture, long(AOctets.size())));
  // A d2i function moves the pointer it is given, so each attempt starts from Debut.
  Lecture = Debut;
  const PX509 Certificat(P12 ? nullptr : d2i_X509(nullptr, &Lecture, long(AOctets.size())));
  OublierErreursOpenSsl();
  if (P12) return TypeFichierCertificats::fcPkcs12;
  return Certificat ? TypeFichierCertificats::fcDer : TypeFichierCertificats::fcInconnu;
}

QList<IRef<ICertificat>> LireFichierCertificats(const TBytes& AOctets, const String& AMotDePasse, const String& ANom) {
  QList<IRef<ICertificat>> Resultat;
  switch (GenreFichierCertificats(AOctets)) {
  case TypeFichierCertificats::fcPkcs12: Resultat = LirePkcs12(AOctets, AMotDePasse, ANom); break;
  case TypeFichierCertificats::fcPem: Resultat = LirePem(AOctets, AMotDePasse, ANom); break;
  case TypeFichierCertificats::fcDer: Resultat.append(ChargerCertificat(AOctets)); break;
  case TypeFichierCertificats::fcInconnu: break;
  }
  if (Resultat.isEmpty()) Lever(ImportCertificats_RS_AucunCertificat, ANom);
  return Resultat;
}

QList<IRef<ICertificat>> ImporterFichierCertificats(const String& AChemin, const String& AMotDePasse,
                                                    IMagasinCertificats& AMagasin) {
  QFile Fichier(AChemin);
  if (!Fichier.open(QIODevice::ReadOnly))
    throw Exception(ImportCertificats_RS_LectureImpossible.Chaine(), {AChemin, Fichier.errorString()});
  const QList<IRef<ICertificat>> Lus = LireFichierCertificats(Fichier.readAll(), AMotDePasse, AChemin);
  QList<IRef<ICertificat>> Stockes;
  // Ajouter raises on failure, which ends the loop with the earlier certificates already stored.
  // The empty rights text leaves the access that Ajouter gives the file.
  for (const IRef<ICertificat>& Certificat : Lus)
    Stockes.append(AMagasin.Ajouter(*Certificat, String()));
  return Stockes;
}
