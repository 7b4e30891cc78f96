/*
 * Loads X.509 certificates from bytes and offers, over OpenSSL, their names, dates, usages and
 * fingerprints, along with signing, verifying, encrypting and decrypting. ChargerCertificat builds
 * a context that owns the OpenSSL objects, and CreerCertificat wraps it in a TCertificat;
 * duplicates share that context, whose destructor frees the objects. Dates are milliseconds since
 * 1601, in UTC, on both sides of a comparison. Operations with the private key call
 * VerifierClePrivee first, and failures raise, except that Dechiffrer returns false for data it
 * cannot decipher.
 */
#include "securite/certificats/Certificat.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Verification.h"
#include "securite/certificats/MessageProtectionPolicy.h"
#include "securite/certificats/SignatureXml.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/droits/DroitsWindows.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace {

// 134774 days of 86400 seconds separate 1 January 1601 from 1 January 1970.
constexpr Int64 Secondes1601A1970 = 11644473600;
// Keeps the read and write bits of owner, group and others, and drops the execute and special
// bits: 0750 becomes 0640.
constexpr mode_t BitsLectureEcriture = 0666;

// Milliseconds since 1601, or 0 when the date cannot be read. timegm takes the fields as UTC,
// where mktime would apply the local time zone. 1 January 1970 at midnight gives 11644473600000.
Int64 DateVers1601(const ASN1_TIME* ADate) {
  std::tm Tm{};
  if (ASN1_TIME_to_tm(ADate, &Tm) != 1) return 0;
  return (static_cast<Int64>(timegm(&Tm)) + Secondes1601A1970) * 1000;
}

// Copies the content, so the result does not depend on the life of the certificate. Null gives an
// empty array, which is how a certificate without a key identifier is reported.
TBytes VersOctets(const ASN1_STRING* AChaine) {
  if (AChaine == nullptr) return {};
  return TBytes(reinterpret_cast<const char*>(ASN1_STRING_get0_data(AChaine)), ASN1_STRING_length(AChaine));
}

// Needs a context already initialised to encrypt or decrypt. A key other than RSA has no such
// padding and leaves the context as it is.
void AppliquerRemplissage(EVP_PKEY_CTX* AContexte, TypeRemplissageRsa ARemplissage) {
  if (EVP_PKEY_get_base_id(EVP_PKEY_CTX_get0_pkey(AContexte)) != EVP_PKEY_RSA) return;
  if (ARemplissage == TypeRemplissageRsa::rrPkcs1) {
    // Tested with > 0 because OpenSSL reports failure by 0 or by a negative value.
    VerifierChiffrement(EVP_PKEY_CTX_set_rsa_padding(AContexte, RSA_PKCS1_PADDING) > 0, "EVP_PKEY_CTX_set_rsa_padding");
    return;
  }
  // OpenSSL wants the OAEP padding chosen before its hash is set. Both sides must use the same
  // hash, or decryption fails.
  VerifierChiffrement(EVP_PKEY_CTX_set_rsa_padding(AContexte, RSA_PKCS1_OAEP_PADDING) > 0,
                      "EVP_PKEY_CTX_set_rsa_padding");
  const EVP_MD* Md = TSingletonCacheHandlesBCrypt::Cache().Hachage(
      ARemplissage == TypeRemplissageRsa::rrOaepSha1 ? PH_SHA1 : PH_SHA256);
  VerifierChiffrement(EVP_PKEY_CTX_set_rsa_oaep_md(AContexte, Md) > 0, "EVP_PKEY_CTX_set_rsa_oaep_md");
}

// Holds a shared context and no other state. GetContexte(true) hands that context over and leaves
// the object without one: PossedeClePrivee then answers false, and the methods that read the
// certificate must no longer be called.
class TCertificat final : public TImplemente<TObjetInterfacable, ICertificat> {
  NORVIK_CLASSE(TCertificat, TObjetInterfacable);

  explicit TCertificat(PContexteCertificat AContexte) : TImplemente(true), FContexte(std::move(AContexte)) {}

  String GetNomSujet(TypeChaineNom AType) override { return NomVersTexte(X509_get_subject_name(X509()), AType); }
  String GetNomEmetteur(TypeChaineNom AType) override { return NomVersTexte(X509_get_issuer_name(X509()), AType); }
  TypeUsagesEtendus GetUsagesEtendus() override;
  bool PossedeClePrivee() override { return FContexte && FContexte->ClePrivee != nullptr; }
  TypeUsagesCle GetUsagesCle() override;
  Int64 GetDebutValidite() override { return DateVers1601(X509_get0_notBefore(X509())); }
  Int64 GetFinValidite() override { return DateVers1601(X509_get0_notAfter(X509())); }
  TBytes GetEmpreinte(TPseudoHandle AAlgorithme) override;
  String GetNomConvivial() override { return FContexte->NomConvivial; }
  QStringList GetNomsDns() override;
  TBytes GetIdentifiantCleSujet() override { return VersOctets(X509_get0_subject_key_id(X509())); }
  TBytes GetIdentifiantCleAutorite() override { return VersOctets(X509_get0_authority_key_id(X509())); }
  String GetUrlCertificatEmetteur() override;
  PContexteCertificat GetContexte(bool AAbandonner) override {
    return AAbandonner ? std::exchange(FContexte, nullptr) : FContexte;
  }
  TBytes GetPropriete(Cardinal AIdentifiant) override;
  void SetDroitsClePrivee(const String& ASddl) override;
  TBytes Signer(const TBytes& ADonnees, TPseudoHandle AAlgorithmeHachage) override;
  void SignerXml(_xmlNode* ASignature, const String& AMethodeSignature, const String& AMethodeCanonisation) override {
    // Checked before the key is passed on, so that a missing key raises its own message.
    VerifierClePrivee();
    SignerElementXml(ASignature, FContexte->ClePrivee, X509(), AMethodeSignature, AMethodeCanonisation);
  }
  void VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature, TPseudoHandle AAlgorithmeHachage) override;
  TBytes Chiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage) override;
  bool Dechiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage, TBytes& AClair) override;
  bool CorrespondAEmetteurEtNumeroSerie(const String& AEmetteur, const TBytes& ANumeroSerie) override;
  // The start is included and the end is not: with an end of 1000, 999 is valid and 1000 is not.
  // ADate must be in milliseconds since 1601, as MaintenantUtc1601 gives it.
  bool EstValideA(Int64 ADate) override { return GetDebutValidite() <= ADate && ADate < GetFinValidite(); }
  void VerifierPeriodeValidite() override {
    if (!EstValideA(MaintenantUtc1601())) throw Exception(Certificat_RS_HorsPeriodeValidite);
  }
  void VerifierClePrivee() override {
    if (!PossedeClePrivee())
      throw EExceptionChiffrement(Certificat_RS_ClePriveeInaccessible.Chaine() + ConseilProtectionPolicy());
  }

private:
  ::X509* X509() const { return FContexte->Certificat; }
  // The key still belongs to the certificate: callers must neither free it nor keep it longer than
  // the context.
  EVP_PKEY* ClePublique() const {
    EVP_PKEY* Cle = X509_get0_pubkey(X509());
    if (Cle == nullptr) throw EExceptionChiffrement(Certificat_RS_ClePubliqueInaccessible);
    return Cle;
  }

  // Shared with the duplicates and with callers of GetContexte(false); the certificate and its key
  // are freed with the last reference.
  PContexteCertificat FContexte;
};

TypeUsagesEtendus TCertificat::GetUsagesEtendus() {
  TypeUsagesEtendus Usages;
  // Null when the certificate has no such extension. OpenSSL then counts -1 elements, so the loop
  // does not run and the set stays empty.
  const PEXTENDED_KEY_USAGE Liste(
      static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(X509(), NID_ext_key_usage, nullptr, nullptr)));
  for (int I = 0; I < sk_ASN1_OBJECT_num(Liste.get()); ++I) {
    char Oid[80];
    // The final 1 asks for the dotted number; without it OpenSSL would write the name of a known
    // usage and the comparisons below would fail.
    OBJ_obj2txt(Oid, sizeof Oid, sk_ASN1_OBJECT_value(Liste.get(), I), 1);
    if (qstrcmp(Oid, "1.3.6.1.5.5.7.3.2") == 0)
      Usages.Include(TypeUsageEtendu::ueAuthentificationClient);
    else if (qstrcmp(Oid, "1.3.6.1.5.5.7.3.1") == 0)
      Usages.Include(TypeUsageEtendu::ueAuthentificationServeur);
    else if (qstrcmp(Oid, "1.3.6.1.4.1.311.20.2.2") == 0)
      Usages.Include(TypeUsageEtendu::ueConnexionCarteAPuce);
  }
  return Usages;
}

TypeUsagesCle TCertificat::GetUsagesCle() {
  TypeUsagesCle Usages;
  const PASN1_BIT_STRING Bits(static_cast<ASN1_BIT_STRING*>(X509_get_ext_d2i(X509(), NID_key_usage, nullptr, nullptr)));
  // An absent extension and one without a known bit both give an empty set, so a caller cannot
  // tell them apart here.
  if (Bits == nullptr) return Usages;
  // Only the first byte is read, and an empty bit string counts as 0.
  const Byte Premier = ASN1_STRING_length(Bits.get()) > 0 ? ASN1_STRING_get0_data(Bits.get())[0] : 0;
  // The encoding numbers bits from the highest, so the first usage is 0x80. A first byte of 0xA0
  // is 0x80 + 0x20 and gives ucSignatureNumerique and ucChiffrementCle. 0x02 appears twice because
  // one bit gives two members.
  const std::pair<Byte, TypeUsageCle> Correspondances[] = {
      {0x01, TypeUsageCle::ucChiffrementSeul},
      {0x02, TypeUsageCle::ucSignatureCrl},
      {0x02, TypeUsageCle::ucSignatureCrlHorsLigne},
      {0x04, TypeUsageCle::ucSignatureCertificat},
      {0x08, TypeUsageCle::ucAccordCle},
      {0x10, TypeUsageCle::ucChiffrementDonnees},
      {0x20, TypeUsageCle::ucChiffrementCle},
      {0x40, TypeUsageCle::ucNonRepudiation},
      {0x80, TypeUsageCle::ucSignatureNumerique},
  };
  for (const auto& [Bit, Usage] : Correspondances)
    if ((Premier & Bit) != 0) Usages.Include(Usage);
  return Usages;
}

TBytes TCertificat::GetEmpreinte(TPseudoHandle AAlgorithme) {
  // Refused before the hash is looked up: only these three fingerprints are offered.
  if (AAlgorithme != PH_SHA1 && AAlgorithme != PH_SHA256 && AAlgorithme != PH_MD5)
    throw ENotImplemented(Certificat_RS_FonctionnaliteNonImplementee);
  const EVP_MD* Md = TSingletonCacheHandlesBCrypt::Cache().Hachage(AAlgorithme);
  // Sized for the longest digest OpenSSL makes, then cut to the real length: 20 bytes for SHA-1,
  // 32 for SHA-256.
  TBytes Empreinte(EVP_MAX_MD_SIZE, Qt::Uninitialized);
  unsigned int Taille = 0;
  if (X509_digest(X509(), Md, reinterpret_cast<unsigned char*>(Empreinte.data()), &Taille) != 1)
    LeverErreurOpenSsl(Certificat_RS_EmpreinteImpossible, "X509_digest");
  Empreinte.truncate(static_cast<qsizetype>(Taille));
  return Empreinte;
}

QStringList TCertificat::GetNomsDns() {
  QStringList Noms;
  // This pointer owns the decoded list, so the names are copied out before it is freed on return.
  // Without the extension the loop does not run and the list is empty.
  const PGENERAL_NAMES Alternatifs(
      static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(X509(), NID_subject_alt_name, nullptr, nullptr)));
  for (int I = 0; I < sk_GENERAL_NAME_num(Alternatifs.get()); ++I) {
    const GENERAL_NAME* Nom = sk_GENERAL_NAME_value(Alternatifs.get(), I);
    // The union d is read through dNSName only after the type is checked; other kinds of names,
    // such as addresses, are skipped.
    if (Nom->type == GEN_DNS) Noms.append(QString::fromUtf8(VersOctets(Nom->d.dNSName)));
  }
  return Noms;
}

String TCertificat::GetUrlCertificatEmetteur() {
  String Url;
  const PAUTHORITY_INFO_ACCESS Acces(
      static_cast<AUTHORITY_INFO_ACCESS*>(X509_get_ext_d2i(X509(), NID_info_access, nullptr, nullptr)));
  // Stops at the first issuer address that is not empty; the result is empty when there is none.
  for (int I = 0; I < sk_ACCESS_DESCRIPTION_num(Acces.get()) && Url.isEmpty(); ++I) {
    const ACCESS_DESCRIPTION* Description = sk_ACCESS_DESCRIPTION_value(Acces.get(), I);
    // The location is a union too: its address may be read only when its type is GEN_URI.
    if (OBJ_obj2nid(Description->method) == NID_ad_ca_issuers && Description->location->type == GEN_URI)
      Url = QString::fromUtf8(VersOctets(Description->location->d.uniformResourceIdentifier));
  }
  return Url;
}

TBytes TCertificat::GetPropriete(Cardinal AIdentifiant) {
  switch (AIdentifiant) {
  case PROPRIETE_EMPREINTE_SHA1: return GetEmpreinte(PH_SHA1);
  case PROPRIETE_EMPREINTE_MD5: return GetEmpreinte(PH_MD5);
  case PROPRIETE_EMPREINTE_SHA256: return GetEmpreinte(PH_SHA256);
  case PROPRIETE_NOM_CONVIVIAL:
    if (FContexte->NomConvivial.isEmpty()) return {};
    // Stored as UTF-16 with its final zero, hence size + 1 units of 2 bytes: a name of 3 units
    // takes 8 bytes. The constructor copies them.
    return TBytes(reinterpret_cast<const char*>(FContexte->NomConvivial.utf16()),
                  (FContexte->NomConvivial.size() + 1) * 2);
  default: return {};
  }
}

// Turns the SDDL text into a file mode and applies it to the file that holds the private key.
// Raises when there is no private key, no file, or when chmod fails.
void TCertificat::SetDroitsClePrivee(const String& ASddl) {
  VerifierClePrivee();
  const IRef<IDroitsWindows> Droits = CreerDroitsWindows(ASddl, false);
  const mode_t Mode = Droits->GetDescripteurSecurite()->Mode & BitsLectureEcriture;
  // Stays ENOENT when the context names no file, so that case raises like a missing file instead
  // of passing for a success.
  int Code = ENOENT;
  if (!FContexte->Fichier.isEmpty())
    Code = ::chmod(QFile::encodeName(FContexte->Fichier).constData(), Mode) == 0 ? 0 : errno;
  if (Code != 0) throw Exception(Certificat_RS_DroitsClePrivee.Chaine(), {Code, SysErrorMessage(Code)});
}

TBytes TCertificat::Signer(const TBytes& ADonnees, TPseudoHandle AAlgorithmeHachage) {
  VerifierClePrivee();
  const EVP_MD* Md = TSingletonCacheHandlesBCrypt::Cache().Hachage(AAlgorithmeHachage);
  const PEVP_MD_CTX Contexte(EVP_MD_CTX_new());
  const auto* Donnees = reinterpret_cast<const unsigned char*>(ADonnees.constData());
  std::size_t Taille = 0;
  // The order matters: the context must exist, then be initialised with hash and key, before the
  // call without a buffer can give the largest size of a signature.
  const bool Pret = Contexte && EVP_DigestSignInit(Contexte.get(), nullptr, Md, nullptr, FContexte->ClePrivee) == 1 &&
                    EVP_DigestSign(Contexte.get(), nullptr, &Taille, Donnees, ADonnees.size()) == 1;
  if (!Pret) LeverErreurOpenSsl(ErreursOpenSsl_RS_SignatureImpossible, "EVP_DigestSign", true);
  TBytes Signature(static_cast<qsizetype>(Taille), Qt::Uninitialized);
  const std::size_t Attendu = Taille;
  // Taille goes in as the room available and comes out as the length written, which may be
  // smaller: ECDSA signatures vary in length.
  if (EVP_DigestSign(Contexte.get(), reinterpret_cast<unsigned char*>(Signature.data()), &Taille, Donnees,
                     ADonnees.size()) != 1)
    LeverErreurOpenSsl(ErreursOpenSsl_RS_SignatureImpossible, "EVP_DigestSign", true);
  // Checked before truncate, which leaves a shorter array unchanged and so would hide a length
  // beyond the buffer.
  if (Taille > Attendu) LeverEchecChiffrement();
  Signature.truncate(static_cast<qsizetype>(Taille));
  return Signature;
}

// Returns normally only for a valid signature. A mismatch and an OpenSSL failure both raise, so
// callers have no result to test.
void TCertificat::VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                                    TPseudoHandle AAlgorithmeHachage) {
  EVP_PKEY* Cle = ClePublique();
  const EVP_MD* Md = TSingletonCacheHandlesBCrypt::Cache().Hachage(AAlgorithmeHachage);
  const PEVP_MD_CTX Contexte(EVP_MD_CTX_new());
  // Compared with 1 exactly: OpenSSL gives 0 for a mismatch and may give a negative value for
  // other errors, which a plain truth test would accept.
  const bool Valide = Contexte && EVP_DigestVerifyInit(Contexte.get(), nullptr, Md, nullptr, Cle) == 1 &&
                      EVP_DigestVerify(Contexte.get(), reinterpret_cast<const unsigned char*>(ASignature.constData()),
                                       ASignature.size(), reinterpret_cast<const unsigned char*>(ADonnees.constData()),
                                       ADonnees.size()) == 1;
  if (!Valide) LeverErreurOpenSsl(ErreursOpenSsl_RS_VerificationSignature, "EVP_DigestVerify", true);
}

// Needs only the public key. With RSA the data must fit in one block: a 2048-bit key has 256
// bytes, of which PKCS#1 padding takes 11, so 245 remain; OAEP with SHA-256 leaves 190. Longer
// input raises.
TBytes TCertificat::Chiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage) {
  const PEVP_PKEY_CTX Contexte(EVP_PKEY_CTX_new_from_pkey(nullptr, ClePublique(), nullptr));
  VerifierChiffrement(Contexte && EVP_PKEY_encrypt_init(Contexte.get()) == 1, "EVP_PKEY_encrypt_init");
  AppliquerRemplissage(Contexte.get(), ARemplissage);
  const auto* Entree = reinterpret_cast<const unsigned char*>(AOctets.constData());
  std::size_t Taille = 0;
  // Without an output buffer the call only gives the size to allocate.
  VerifierChiffrement(EVP_PKEY_encrypt(Contexte.get(), nullptr, &Taille, Entree, AOctets.size()) == 1,
                      "EVP_PKEY_encrypt");
  TBytes Chiffre(static_cast<qsizetype>(Taille), Qt::Uninitialized);
  const std::size_t Attendu = Taille;
  VerifierChiffrement(EVP_PKEY_encrypt(Contexte.get(), reinterpret_cast<unsigned char*>(Chiffre.data()), &Taille,
                                       Entree, AOctets.size()) == 1,
                      "EVP_PKEY_encrypt");
  // An RSA result is as long as the modulus, so the two sizes must agree; any difference is
  // treated as a failure.
  if (Taille != Attendu) LeverEchecChiffrement();
  return Chiffre;
}

// Returns false, with AClair emptied, when the data does not decipher. A missing private key or a
// context that cannot be prepared raises instead.
bool TCertificat::Dechiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage, TBytes& AClair) {
  // Done before the key check, so that an exception does not leave an earlier clear text with the
  // caller.
  EffacerOctets(AClair);
  VerifierClePrivee();
  const PEVP_PKEY_CTX Contexte(EVP_PKEY_CTX_new_from_pkey(nullptr, FContexte->ClePrivee, nullptr));
  VerifierChiffrement(Contexte && EVP_PKEY_decrypt_init(Contexte.get()) == 1, "EVP_PKEY_decrypt_init");
  AppliquerRemplissage(Contexte.get(), ARemplissage);
  const auto* Entree = reinterpret_cast<const unsigned char*>(AOctets.constData());
  std::size_t Taille = 0;
  if (EVP_PKEY_decrypt(Contexte.get(), nullptr, &Taille, Entree, AOctets.size()) == 1) {
    // The first call gives an upper bound, 256 bytes for a 2048-bit RSA key; the second sets
    // Taille to the real length and the array is cut to it.
    AClair.resize(static_cast<qsizetype>(Taille));
    if (EVP_PKEY_decrypt(Contexte.get(), reinterpret_cast<unsigned char*>(AClair.data()), &Taille, Entree,
                         AOctets.size()) == 1) {
      AClair.truncate(static_cast<qsizetype>(Taille));
      return true;
    }
  }
  // The failure is reported by the result alone, so its errors leave the OpenSSL queue and cannot
  // be taken for those of a later call.
  OublierErreursOpenSsl();
  // The second call may have failed after the buffer was resized, so it is cleared again.
  EffacerOctets(AClair);
  return false;
}

bool TCertificat::CorrespondAEmetteurEtNumeroSerie(const String& AEmetteur, const TBytes& ANumeroSerie) {
  const PX509_NAME Emetteur(TexteVersNom(AEmetteur, false));
  // A name that cannot be parsed matches nothing: the null test comes first, as Emetteur is handed
  // on to the comparison.
  return Emetteur != nullptr && CorrespondAEmetteurEtSerie(*FContexte, Emetteur.get(), ANumeroSerie);
}

}  // namespace

// Both functions accept null, so a context without a private key, as ChargerCertificat makes it,
// needs no test.
TContexteCertificat::~TContexteCertificat() {
  EVP_PKEY_free(ClePrivee);
  X509_free(Certificat);
}

IRef<ICertificat> CreerCertificat(const PContexteCertificat& AContexte) {
  return IRef<ICertificat>(Creer<TCertificat>(AContexte));
}

// Tries a DER certificate, then PEM, then a DER PKCS#7 signed message, whose first certificate is
// taken. Raises when none of the three can be read. The result has no private key.
IRef<ICertificat> ChargerCertificat(const TBytes& AOctets) {
  const auto* Debut = reinterpret_cast<const unsigned char*>(AOctets.constData());
  // The d2i functions move the pointer they are given, so Debut keeps the start for the PKCS#7
  // attempt.
  const unsigned char* Lecture = Debut;
  PX509 Certificat(d2i_X509(nullptr, &Lecture, AOctets.size()));
  if (Certificat == nullptr) {
    // The BIO reads AOctets in place without copying, so the array must stay alive and unchanged
    // while it is used.
    const PBIO Flux(BIO_new_mem_buf(AOctets.constData(), static_cast<int>(AOctets.size())));
    Certificat.reset(PEM_read_bio_X509(Flux.get(), nullptr, nullptr, nullptr));
  }
  if (Certificat == nullptr) {
    Lecture = Debut;
    const PPKCS7 Pkcs7(d2i_PKCS7(nullptr, &Lecture, AOctets.size()));
    // The type is checked before d.sign, which is a member of a union. An absent certificate list
    // counts as -1 and is refused as well.
    if (Pkcs7 != nullptr && PKCS7_type_is_signed(Pkcs7.get()) && sk_X509_num(Pkcs7->d.sign->cert) > 0) {
      Certificat.reset(sk_X509_value(Pkcs7->d.sign->cert, 0));
      // The certificate still belongs to the PKCS#7 structure, freed at the end of this block; the
      // extra reference keeps it alive and avoids a second free.
      X509_up_ref(Certificat.get());
    }
  }
  if (Certificat == nullptr) LeverErreurOpenSsl(Certificat_RS_ChargementImpossible, "d2i_X509");
  // Failed attempts leave errors in the queue even when a later one succeeds. They are dropped
  // only here, so that the exception above can still use them.
  OublierErreursOpenSsl();
  auto Contexte = std::make_shared<TContexteCertificat>();
  // Ownership passes to the context once it exists; until then Certificat would free the
  // certificate on an exception.
  Contexte->Certificat = Certificat.release();
  return CreerCertificat(Contexte);
}

TBytes OctetsCertificat(ICertificat& ACertificat) {
  const PContexteCertificat Contexte = ACertificat.GetContexte(false);
  // With a null output, i2d_X509 only returns the length of the DER encoding.
  const int Taille = i2d_X509(Contexte->Certificat, nullptr);
  // A certificate held in memory always encodes.
  NORVIK_VERIFIER(Taille > 0);
  TBytes Octets(Taille, '\0');
  // i2d_X509 moves this pointer past what it writes, so it works on a copy of the buffer's
  // address.
  auto* Ecriture = reinterpret_cast<unsigned char*>(Octets.data());
  i2d_X509(Contexte->Certificat, &Ecriture);
  return Octets;
}

// ANumeroSerie has its lowest byte first, while OpenSSL keeps the highest first, hence the
// reversal. Serial 0x0102 is stored as 01 02 and reversed to 02 01, which matches a given 02 01.
bool CorrespondAEmetteurEtSerie(const TContexteCertificat& AContexte, const X509_NAME* AEmetteur,
                                const TBytes& ANumeroSerie) {
  TBytes Serie = VersOctets(X509_get0_serialNumber(AContexte.Certificat));
  std::reverse(Serie.begin(), Serie.end());
  if (ANumeroSerie.size() > Serie.size()) return false;
  TBytes Donne = ANumeroSerie;
  // Zeros appended at the high end do not change the value: a lone 02 becomes 02 00 and differs
  // from 02 01. A number longer than the serial has already been refused, so the count is not
  // negative.
  Donne.append(Serie.size() - ANumeroSerie.size(), '\0');
  return Donne == Serie && X509_NAME_cmp(AEmetteur, X509_get_issuer_name(AContexte.Certificat)) == 0;
}

// Copies the reference, not the certificate: both objects use the same context, and abandoning it
// in one leaves the other intact.
IRef<ICertificat> Dupliquer(ICertificat& ACertificat) { return CreerCertificat(ACertificat.GetContexte(false)); }

// The same unit and origin as DateVers1601, so that EstValideA can compare the two directly.
Int64 MaintenantUtc1601() { return QDateTime::currentMSecsSinceEpoch() + Secondes1601A1970 * 1000; }
