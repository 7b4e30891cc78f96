#pragma once
// One X.509 certificate with its keys. The certificate context is shared between the duplicates of a
// certificate, as a Windows context is reference-counted; a store's certificates know their file.
// Dates are milliseconds since 1 January 1601 UTC. A certificate object is used by one thread at a time.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"
#include "securite/certificats/NomDistinctif.h"

#include <QStringList>
#include <boost/describe/enum.hpp>
#include <memory>

struct x509_st;
struct evp_pkey_st;
struct _xmlNode;

inline constexpr TChaineRessource Certificat_RS_EmpreinteImpossible{
    u"Erreur d'évaluation de l'empreinte numérique d'un certificat [0x%0:.8x] : %1:s",
    u"Certificat_RS_EmpreinteImpossible"};
inline constexpr TChaineRessource Certificat_RS_FonctionnaliteNonImplementee{
    u"Fonctionnalité non implémentée", u"Certificat_RS_FonctionnaliteNonImplementee"};
inline constexpr TChaineRessource Certificat_RS_DroitsClePrivee{
    u"Impossible de modifier les droits du conteneur de la clé privée du certificat importé [0x%0:.8x] : %1:s",
    u"Certificat_RS_DroitsClePrivee"};
inline constexpr TChaineRessource Certificat_RS_HorsPeriodeValidite{
    u"Le certificat ne peut pas être utilisé hors de sa période de validité.", u"Certificat_RS_HorsPeriodeValidite"};
inline constexpr TChaineRessource Certificat_RS_ClePriveeInaccessible{
    u"Impossible d'accéder à la clé privée du certificat.", u"Certificat_RS_ClePriveeInaccessible"};
inline constexpr TChaineRessource Certificat_RS_ClePubliqueInaccessible{
    u"Impossible d'accéder à la clé publique du certificat.", u"Certificat_RS_ClePubliqueInaccessible"};
inline constexpr TChaineRessource Certificat_RS_ChargementImpossible{
    u"Impossible de charger le certificat [0x%0:.8x] : %1:s", u"Certificat_RS_ChargementImpossible"};

enum class TypeUsageEtendu : std::uint8_t {
  ueAuthentificationClient,
  ueAuthentificationServeur,
  ueConnexionCarteAPuce
};
BOOST_DESCRIBE_ENUM(TypeUsageEtendu, ueAuthentificationClient, ueAuthentificationServeur, ueConnexionCarteAPuce)
using TypeUsagesEtendus = TypeSet<TypeUsageEtendu>;

enum class TypeUsageCle : std::uint8_t {
  ucChiffrementSeul,
  ucSignatureCrl,
  ucSignatureCrlHorsLigne,
  ucSignatureCertificat,
  ucAccordCle,
  ucChiffrementDonnees,
  ucChiffrementCle,
  ucNonRepudiation,
  ucSignatureNumerique,
};
BOOST_DESCRIBE_ENUM(TypeUsageCle, ucChiffrementSeul, ucSignatureCrl, ucSignatureCrlHorsLigne, ucSignatureCertificat,
                    ucAccordCle, ucChiffrementDonnees, ucChiffrementCle, ucNonRepudiation, ucSignatureNumerique)
using TypeUsagesCle = TypeSet<TypeUsageCle>;

enum class TypeRemplissageRsa : std::uint8_t { rrPkcs1, rrOaepSha1, rrOaepSha256 };

// Properties of a context, by their Windows identifiers.
inline constexpr Cardinal PROPRIETE_EMPREINTE_SHA1 = 3;
inline constexpr Cardinal PROPRIETE_EMPREINTE_MD5 = 4;
inline constexpr Cardinal PROPRIETE_NOM_CONVIVIAL = 11;
inline constexpr Cardinal PROPRIETE_EMPREINTE_SHA256 = 107;

// The certificate context: owns the certificate and the private key, when there is one.
struct TContexteCertificat {
  x509_st* Certificat = nullptr;
  evp_pkey_st* ClePrivee = nullptr;
  String NomConvivial;
  // The store file holding it; empty when it belongs to no store.
  String Fichier;

  TContexteCertificat() = default;
  TContexteCertificat(const TContexteCertificat&) = delete;
  TContexteCertificat& operator=(const TContexteCertificat&) = delete;
  ~TContexteCertificat();
};
using PContexteCertificat = std::shared_ptr<TContexteCertificat>;

struct ICertificat : IInterface {
  static constexpr TGUID IID = TGUID::De("{4B874E05-3674-4486-A202-ED29CC1A5BA1}");

  virtual String GetNomSujet(TypeChaineNom AType) = 0;
  virtual String GetNomEmetteur(TypeChaineNom AType) = 0;
  // From the certificate's extension only: empty without it, although every use is then allowed.
  virtual TypeUsagesEtendus GetUsagesEtendus() = 0;
  virtual bool PossedeClePrivee() = 0;
  virtual TypeUsagesCle GetUsagesCle() = 0;
  virtual Int64 GetDebutValidite() = 0;
  virtual Int64 GetFinValidite() = 0;
  // PH_SHA1, PH_SHA256 or PH_MD5; another algorithm raises Certificat_RS_FonctionnaliteNonImplementee.
  virtual TBytes GetEmpreinte(TPseudoHandle AAlgorithme) = 0;
  virtual String GetNomConvivial() = 0;
  virtual QStringList GetNomsDns() = 0;
  virtual TBytes GetIdentifiantCleSujet() = 0;
  virtual TBytes GetIdentifiantCleAutorite() = 0;
  virtual String GetUrlCertificatEmetteur() = 0;
  // With AAbandonner the object forgets the context and the caller keeps it.
  virtual PContexteCertificat GetContexte(bool AAbandonner) = 0;
  // The property's bytes (PROPRIETE_*; the friendly name in UTF-16 LE with its terminating zero), empty
  // when absent.
  virtual TBytes GetPropriete(Cardinal AIdentifiant) = 0;
  // Applies the rights of ASddl to the file that holds the private key.
  virtual void SetDroitsClePrivee(const String& ASddl) = 0;
  // PKCS#1 v1.5 for an RSA key; requires the private key.
  virtual TBytes Signer(const TBytes& ADonnees, TPseudoHandle AAlgorithmeHachage) = 0;
  // Signs in place the Signature element of an xmlsec template with the given method identifiers
  // (SignatureXml.h), its key information holding this certificate alone; requires the private key.
  virtual void SignerXml(_xmlNode* ASignature, const String& AMethodeSignature, const String& AMethodeCanonisation) = 0;
  // Raises EExceptionChiffrement when the signature does not match.
  virtual void VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                                 TPseudoHandle AAlgorithmeHachage) = 0;
  virtual TBytes Chiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage) = 0;
  // False with an empty AClair when the bytes do not decrypt; requires the private key.
  virtual bool Dechiffrer(const TBytes& AOctets, TypeRemplissageRsa ARemplissage, TBytes& AClair) = 0;
  // ANumeroSerie has its least significant byte first; missing high-order bytes count as zeros.
  virtual bool CorrespondAEmetteurEtNumeroSerie(const String& AEmetteur, const TBytes& ANumeroSerie) = 0;
  virtual bool EstValideA(Int64 ADate) = 0;
  virtual void VerifierPeriodeValidite() = 0;
  virtual void VerifierClePrivee() = 0;

protected:
  ~ICertificat() = default;
};

// Over AContexte, shared with its other holders.
IRef<ICertificat> CreerCertificat(const PContexteCertificat& AContexte);
// From DER or PEM X.509 bytes, or the first certificate of PKCS#7 bytes; raises
// Certificat_RS_ChargementImpossible.
IRef<ICertificat> ChargerCertificat(const TBytes& AOctets);
// The certificate's DER encoding.
TBytes OctetsCertificat(ICertificat& ACertificat);
// Whether the context's certificate has that issuer and serial (least significant byte first).
bool CorrespondAEmetteurEtSerie(const TContexteCertificat& AContexte, const X509_name_st* AEmetteur,
                                const TBytes& ANumeroSerie);
// A new certificate object on the same context (an interface cannot name its own reference type).
IRef<ICertificat> Dupliquer(ICertificat& ACertificat);
// Milliseconds since 1601 of the current UTC time.
Int64 MaintenantUtc1601();
