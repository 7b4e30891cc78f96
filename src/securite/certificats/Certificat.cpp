#include "securite/certificats/Certificat.h"

#include "plateforme/Exceptions.h"
#include "securite/droits/DroitsWindows.h"
#include "securite/identifiants/Effacement.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/tls/MessageProtectionPolicy.h"
#include "securite/certificats/SignatureXml.h"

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

constexpr Int64 Secondes1601A1970 = 11644473600;
constexpr mode_t BitsLectureEcriture = 0666;

Int64 DateVers1601(const ASN1_TIME* ADate) {
  std::tm tm{};
  if (ASN1_TIME_to_tm(ADate, &tm) != 1)
    return 0;
  return (static_cast<Int64>(timegm(&tm)) + Secondes1601A1970) * 1000;
}

TBytes VersOctets(const ASN1_STRING* AChaine) {
  if (AChaine == nullptr)
    return {};
  return TBytes(reinterpret_cast<const char*>(ASN1_STRING_get0_data(AChaine)), ASN1_STRING_length(AChaine));
}

void AppliquerRemplissage(EVP_PKEY_CTX* AContexte, TypeRemplissageRsa ARemplissage) {
  if (EVP_PKEY_get_base_id(EVP_PKEY_CTX_get0_pkey(AContexte)) != EVP_PKEY_RSA)
    return;
  if (ARemplissage == TypeRemplissageRsa::rrPkcs1) {
    VerifierChiffrement(EVP_PKEY_CTX_set_rsa_padding(AContexte, RSA_PKCS1_PADDING) > 0, "EVP_PKEY_CTX_set_rsa_padding");
    return;
  }
  VerifierChiffrement(EVP_PKEY_CTX_set_rsa_padding(AContexte, RSA_PKCS1_OAEP_PADDING) > 0,
                      "EVP_PKEY_CTX_set_rsa_padding");
  const EVP_MD* md = TSingletonCacheHandlesBCrypt::Cache().Hachage(
      ARemplissage == TypeRemplissageRsa::rrOaepSha1 ? PH_SHA1 : PH_SHA256);
  VerifierChiffrement(EVP_PKEY_CTX_set_rsa_oaep_md(AContexte, md) > 0, "EVP_PKEY_CTX_set_rsa_oaep_md");
}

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
    VerifierClePrivee();
    SignerElementXml(ASignature, FContexte->ClePrivee, X509(), AMethodeSignature, AMethodeCanonisation);
  }
  void VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature, TPseudoHandle AAlgorithmeHachage) override;
  TBytes Chiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage) override;
  bool Dechiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage, TBytes& AClair) override;
  bool CorrespondAEmetteurEtNumeroSerie(const String& AEmetteur, const TBytes& ANumeroSerie) override;
  bool EstValideA(Int64 ADate) override { return GetDebutValidite() <= ADate && ADate < GetFinValidite(); }
  void VerifierPeriodeValidite() override {
    if (!EstValideA(MaintenantUtc1601()))
      throw Exception(Certificat_RS_HorsPeriodeValidite);
  }
  void VerifierClePrivee() override {
    if (!PossedeClePrivee())
      throw EExceptionChiffrement(Certificat_RS_ClePriveeInaccessible.Chaine() + ConseilProtectionPolicy());
  }

private:
  ::X509* X509() const { return FContexte->Certificat; }
  EVP_PKEY* ClePublique() const {
    EVP_PKEY* cle = X509_get0_pubkey(X509());
    if (cle == nullptr)
      throw EExceptionChiffrement(Certificat_RS_ClePubliqueInaccessible);
    return cle;
  }

  PContexteCertificat FContexte;
};

TypeUsagesEtendus TCertificat::GetUsagesEtendus() {
  TypeUsagesEtendus usages;
  const PEXTENDED_KEY_USAGE liste(
      static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(X509(), NID_ext_key_usage, nullptr, nullptr)));
  for (int i = 0; i < sk_ASN1_OBJECT_num(liste.get()); ++i) {
    char oid[80];
    OBJ_obj2txt(oid, sizeof oid, sk_ASN1_OBJECT_value(liste.get(), i), 1);
    if (qstrcmp(oid, "1.3.6.1.5.5.7.3.2") == 0)
      usages.Include(TypeUsageEtendu::ueAuthentificationClient);
    else if (qstrcmp(oid, "1.3.6.1.5.5.7.3.1") == 0)
      usages.Include(TypeUsageEtendu::ueAuthentificationServeur);
    else if (qstrcmp(oid, "1.3.6.1.4.1.311.20.2.2") == 0)
      usages.Include(TypeUsageEtendu::ueConnexionCarteAPuce);
  }
  return usages;
}

TypeUsagesCle TCertificat::GetUsagesCle() {
  TypeUsagesCle usages;
  const PASN1_BIT_STRING bits(static_cast<ASN1_BIT_STRING*>(X509_get_ext_d2i(X509(), NID_key_usage, nullptr, nullptr)));
  if (bits == nullptr)
    return usages;
  const Byte premier = ASN1_STRING_length(bits.get()) > 0 ? ASN1_STRING_get0_data(bits.get())[0] : 0;
  const std::pair<Byte, TypeUsageCle> correspondances[] = {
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
  for (const auto& [bit, usage] : correspondances)
    if ((premier & bit) != 0)
      usages.Include(usage);
  return usages;
}

TBytes TCertificat::GetEmpreinte(TPseudoHandle AAlgorithme) {
  if (AAlgorithme != PH_SHA1 && AAlgorithme != PH_SHA256 && AAlgorithme != PH_MD5)
    throw ENotImplemented(Certificat_RS_FonctionnaliteNonImplementee);
  const EVP_MD* md = TSingletonCacheHandlesBCrypt::Cache().Hachage(AAlgorithme);
  TBytes empreinte(EVP_MAX_MD_SIZE, Qt::Uninitialized);
  unsigned int taille = 0;
  if (X509_digest(X509(), md, reinterpret_cast<unsigned char*>(empreinte.data()), &taille) != 1)
    LeverErreurOpenSsl(Certificat_RS_EmpreinteImpossible, "X509_digest");
  empreinte.truncate(static_cast<qsizetype>(taille));
  return empreinte;
}

QStringList TCertificat::GetNomsDns() {
  QStringList noms;
  const PGENERAL_NAMES alternatifs(
      static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(X509(), NID_subject_alt_name, nullptr, nullptr)));
  for (int i = 0; i < sk_GENERAL_NAME_num(alternatifs.get()); ++i) {
    const GENERAL_NAME* nom = sk_GENERAL_NAME_value(alternatifs.get(), i);
    if (nom->type == GEN_DNS)
      noms.append(QString::fromUtf8(VersOctets(nom->d.dNSName)));
  }
  return noms;
}

String TCertificat::GetUrlCertificatEmetteur() {
  String url;
  const PAUTHORITY_INFO_ACCESS acces(
      static_cast<AUTHORITY_INFO_ACCESS*>(X509_get_ext_d2i(X509(), NID_info_access, nullptr, nullptr)));
  for (int i = 0; i < sk_ACCESS_DESCRIPTION_num(acces.get()) && url.isEmpty(); ++i) {
    const ACCESS_DESCRIPTION* description = sk_ACCESS_DESCRIPTION_value(acces.get(), i);
    if (OBJ_obj2nid(description->method) == NID_ad_ca_issuers && description->location->type == GEN_URI)
      url = QString::fromUtf8(VersOctets(description->location->d.uniformResourceIdentifier));
  }
  return url;
}

TBytes TCertificat::GetPropriete(Cardinal AIdentifiant) {
  switch (AIdentifiant) {
  case PROPRIETE_EMPREINTE_SHA1:
    return GetEmpreinte(PH_SHA1);
  case PROPRIETE_EMPREINTE_MD5:
    return GetEmpreinte(PH_MD5);
  case PROPRIETE_EMPREINTE_SHA256:
    return GetEmpreinte(PH_SHA256);
  case PROPRIETE_NOM_CONVIVIAL:
    if (FContexte->NomConvivial.isEmpty())
      return {};
    return TBytes(reinterpret_cast<const char*>(FContexte->NomConvivial.utf16()),
                  (FContexte->NomConvivial.size() + 1) * 2);
  default:
    return {};
  }
}

void TCertificat::SetDroitsClePrivee(const String& ASddl) {
  VerifierClePrivee();
  const IRef<IDroitsWindows> droits = CreerDroitsWindows(ASddl, false);
  const mode_t mode = droits->GetDescripteurSecurite()->Mode & BitsLectureEcriture;
  int code = ENOENT;
  if (!FContexte->Fichier.isEmpty())
    code = ::chmod(QFile::encodeName(FContexte->Fichier).constData(), mode) == 0 ? 0 : errno;
  if (code != 0)
    throw Exception(Certificat_RS_DroitsClePrivee.Chaine(), {code, SysErrorMessage(code)});
}

TBytes TCertificat::Signer(const TBytes& ADonnees, TPseudoHandle AAlgorithmeHachage) {
  VerifierClePrivee();
  const EVP_MD* md = TSingletonCacheHandlesBCrypt::Cache().Hachage(AAlgorithmeHachage);
  const PEVP_MD_CTX contexte(EVP_MD_CTX_new());
  const auto* donnees = reinterpret_cast<const unsigned char*>(ADonnees.constData());
  std::size_t taille = 0;
  const bool pret = contexte && EVP_DigestSignInit(contexte.get(), nullptr, md, nullptr, FContexte->ClePrivee) == 1 &&
                    EVP_DigestSign(contexte.get(), nullptr, &taille, donnees, ADonnees.size()) == 1;
  if (!pret)
    LeverErreurOpenSsl(ErreursOpenSsl_RS_SignatureImpossible, "EVP_DigestSign", true);
  TBytes signature(static_cast<qsizetype>(taille), Qt::Uninitialized);
  const std::size_t attendu = taille;
  if (EVP_DigestSign(contexte.get(), reinterpret_cast<unsigned char*>(signature.data()), &taille, donnees,
                     ADonnees.size()) != 1)
    LeverErreurOpenSsl(ErreursOpenSsl_RS_SignatureImpossible, "EVP_DigestSign", true);
  if (taille > attendu)
    LeverEchecChiffrement();
  signature.truncate(static_cast<qsizetype>(taille));
  return signature;
}

void TCertificat::VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                                    TPseudoHandle AAlgorithmeHachage) {
  EVP_PKEY* cle = ClePublique();
  const EVP_MD* md = TSingletonCacheHandlesBCrypt::Cache().Hachage(AAlgorithmeHachage);
  const PEVP_MD_CTX contexte(EVP_MD_CTX_new());
  const bool valide = contexte && EVP_DigestVerifyInit(contexte.get(), nullptr, md, nullptr, cle) == 1 &&
                      EVP_DigestVerify(contexte.get(), reinterpret_cast<const unsigned char*>(ASignature.constData()),
                                       ASignature.size(), reinterpret_cast<const unsigned char*>(ADonnees.constData()),
                                       ADonnees.size()) == 1;
  if (!valide)
    LeverErreurOpenSsl(ErreursOpenSsl_RS_VerificationSignature, "EVP_DigestVerify", true);
}

TBytes TCertificat::Chiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage) {
  const PEVP_PKEY_CTX contexte(EVP_PKEY_CTX_new_from_pkey(nullptr, ClePublique(), nullptr));
  VerifierChiffrement(contexte && EVP_PKEY_encrypt_init(contexte.get()) == 1, "EVP_PKEY_encrypt_init");
  AppliquerRemplissage(contexte.get(), ARemplissage);
  const auto* entree = reinterpret_cast<const unsigned char*>(AOctets.constData());
  std::size_t taille = 0;
  VerifierChiffrement(EVP_PKEY_encrypt(contexte.get(), nullptr, &taille, entree, AOctets.size()) == 1,
                      "EVP_PKEY_encrypt");
  TBytes chiffre(static_cast<qsizetype>(taille), Qt::Uninitialized);
  const std::size_t attendu = taille;
  VerifierChiffrement(EVP_PKEY_encrypt(contexte.get(), reinterpret_cast<unsigned char*>(chiffre.data()), &taille,
                                       entree, AOctets.size()) == 1,
                      "EVP_PKEY_encrypt");
  if (taille != attendu)
    LeverEchecChiffrement();
  return chiffre;
}

bool TCertificat::Dechiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage, TBytes& AClair) {
  EffacerOctets(AClair);
  VerifierClePrivee();
  const PEVP_PKEY_CTX contexte(EVP_PKEY_CTX_new_from_pkey(nullptr, FContexte->ClePrivee, nullptr));
  VerifierChiffrement(contexte && EVP_PKEY_decrypt_init(contexte.get()) == 1, "EVP_PKEY_decrypt_init");
  AppliquerRemplissage(contexte.get(), ARemplissage);
  const auto* entree = reinterpret_cast<const unsigned char*>(AOctets.constData());
  std::size_t taille = 0;
  if (EVP_PKEY_decrypt(contexte.get(), nullptr, &taille, entree, AOctets.size()) == 1) {
    AClair.resize(static_cast<qsizetype>(taille));
    if (EVP_PKEY_decrypt(contexte.get(), reinterpret_cast<unsigned char*>(AClair.data()), &taille, entree,
                         AOctets.size()) == 1) {
      AClair.truncate(static_cast<qsizetype>(taille));
      return true;
    }
  }
  OublierErreursOpenSsl();
  EffacerOctets(AClair);
  return false;
}

bool TCertificat::CorrespondAEmetteurEtNumeroSerie(const String& AEmetteur, const TBytes& ANumeroSerie) {
  const PX509_NAME emetteur(TexteVersNom(AEmetteur, false));
  return emetteur != nullptr && CorrespondAEmetteurEtSerie(*FContexte, emetteur.get(), ANumeroSerie);
}

} // namespace

TContexteCertificat::~TContexteCertificat() {
  EVP_PKEY_free(ClePrivee);
  X509_free(Certificat);
}

IRef<ICertificat> CreerCertificat(const PContexteCertificat& AContexte) {
  return IRef<ICertificat>(Creer<TCertificat>(AContexte));
}

IRef<ICertificat> ChargerCertificat(const TBytes& AOctets) {
  const auto* debut = reinterpret_cast<const unsigned char*>(AOctets.constData());
  const unsigned char* lecture = debut;
  PX509 certificat(d2i_X509(nullptr, &lecture, AOctets.size()));
  if (certificat == nullptr) {
    const PBIO flux(BIO_new_mem_buf(AOctets.constData(), static_cast<int>(AOctets.size())));
    certificat.reset(PEM_read_bio_X509(flux.get(), nullptr, nullptr, nullptr));
  }
  if (certificat == nullptr) {
    lecture = debut;
    const PPKCS7 pkcs7(d2i_PKCS7(nullptr, &lecture, AOctets.size()));
    if (pkcs7 != nullptr && PKCS7_type_is_signed(pkcs7.get()) && sk_X509_num(pkcs7->d.sign->cert) > 0) {
      certificat.reset(sk_X509_value(pkcs7->d.sign->cert, 0));
      X509_up_ref(certificat.get());
    }
  }
  if (certificat == nullptr)
    LeverErreurOpenSsl(Certificat_RS_ChargementImpossible, "d2i_X509");
  OublierErreursOpenSsl();
  auto contexte = std::make_shared<TContexteCertificat>();
  contexte->Certificat = certificat.release();
  return CreerCertificat(contexte);
}

bool CorrespondAEmetteurEtSerie(const TContexteCertificat& AContexte, const X509_NAME* AEmetteur,
                                const TBytes& ANumeroSerie) {
  TBytes serie = VersOctets(X509_get0_serialNumber(AContexte.Certificat));
  std::reverse(serie.begin(), serie.end());
  if (ANumeroSerie.size() > serie.size())
    return false;
  TBytes donne = ANumeroSerie;
  donne.append(serie.size() - ANumeroSerie.size(), '\0');
  return donne == serie && X509_NAME_cmp(AEmetteur, X509_get_issuer_name(AContexte.Certificat)) == 0;
}

IRef<ICertificat> Dupliquer(ICertificat& ACertificat) { return CreerCertificat(ACertificat.GetContexte(false)); }

Int64 MaintenantUtc1601() { return QDateTime::currentMSecsSinceEpoch() + Secondes1601A1970 * 1000; }
