/*
 * Checks a certificate object end to end: names, extensions, digests, validity, RSA signing and
 * encryption, issuer matching, PEM loading and duplication. The tests build their certificates
 * with CreerCertificatEssai, wrap them with CreerCertificat, then compare the answers with
 * literals or with values computed apart through OpenSSL and HacherOctets. GetContexte(false)
 * gives a look at the context the object holds, and a test may even write to it; GetContexte(true)
 * takes it away from the object, which is why that call comes at the end of its test.
 */
#include "securite/certificats/Certificat.h"

#include "support/CertificatsEssai.h"
#include "support/Leve.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/Hachage.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>

namespace {

// A certificate rich in extensions, laid out to trip a careless reader: an IP address stands
// between two DNS names, and an OCSP address comes before the issuer's.
IRef<ICertificat> Complet() {
  TOptionsCertificatEssai Options;
  Options.Extensions = {
      {NID_ext_key_usage, "clientAuth,serverAuth"},
      {NID_key_usage, "digitalSignature,keyEncipherment"},
      {NID_subject_alt_name, "DNS:a.norvik.test,IP:127.0.0.1,DNS:b.norvik.test"},
      {NID_subject_key_identifier, "hash"},
      {NID_authority_key_identifier, "keyid:always"},
      {NID_info_access, "OCSP;URI:http://ocsp.norvik.test,caIssuers;URI:http://ca.norvik.test/ca.crt"},
  };
  return CreerCertificat(CreerCertificatEssai(Options));
}

}  // namespace

TEST(Certificat, NomsEtExtensions) {
  const IRef<ICertificat> Certificat = Complet();
  // The three forms keep the same order, country first, and differ in the label put before a
  // value: short name, dotted OID, or none.
  EXPECT_EQ(Certificat->GetNomSujet(TypeChaineNom::X500Name), u"C=FR, O=Norvik, CN=essai.norvik.test"_s);
  EXPECT_EQ(Certificat->GetNomEmetteur(TypeChaineNom::OidName),
            u"2.5.4.6=FR, 2.5.4.10=Norvik, 2.5.4.3=essai.norvik.test"_s);
  EXPECT_EQ(Certificat->GetNomSujet(TypeChaineNom::SimpleName), u"FR, Norvik, essai.norvik.test"_s);
  EXPECT_EQ(Certificat->GetUsagesEtendus(),
            TypeUsagesEtendus({TypeUsageEtendu::ueAuthentificationClient, TypeUsageEtendu::ueAuthentificationServeur}));
  EXPECT_EQ(Certificat->GetUsagesCle(),
            TypeUsagesCle({TypeUsageCle::ucSignatureNumerique, TypeUsageCle::ucChiffrementCle}));
  // The IP address listed between the two names is left out, and the order of the names is kept.
  EXPECT_EQ(Certificat->GetNomsDns(), QStringList({u"a.norvik.test"_s, u"b.norvik.test"_s}));
  // OpenSSL's "hash" form is a SHA-1 digest of the public key, hence 20 bytes.
  EXPECT_EQ(Certificat->GetIdentifiantCleSujet().size(), 20);
  // Subject and issuer are the same here, so both extensions identify one key.
  EXPECT_EQ(Certificat->GetIdentifiantCleAutorite(), Certificat->GetIdentifiantCleSujet());
  EXPECT_EQ(Certificat->GetUrlCertificatEmetteur(), u"http://ca.norvik.test/ca.crt"_s);
}

// Without the extensions: empty sets and texts, although every use would then be allowed.
TEST(Certificat, SansExtensions) {
  TOptionsCertificatEssai Options;
  Options.Extensions = {{NID_key_usage, "cRLSign"}};
  const IRef<ICertificat> Certificat = CreerCertificat(CreerCertificatEssai(Options));
  EXPECT_TRUE(Certificat->GetUsagesEtendus().EstVide());
  // One bit of the extension gives two members: cRLSign stands for CRL signing and for offline CRL
  // signing.
  EXPECT_EQ(Certificat->GetUsagesCle(),
            TypeUsagesCle({TypeUsageCle::ucSignatureCrl, TypeUsageCle::ucSignatureCrlHorsLigne}));
  EXPECT_TRUE(Certificat->GetNomsDns().isEmpty());
  EXPECT_TRUE(Certificat->GetIdentifiantCleAutorite().isEmpty());
  EXPECT_TRUE(Certificat->GetUrlCertificatEmetteur().isEmpty());
  EXPECT_TRUE(CreerCertificat(CreerCertificatEssai())->GetUsagesCle().EstVide());
}

TEST(Certificat, EmpreintesEtProprietes) {
  const IRef<ICertificat> Certificat = Complet();
  unsigned char* Der = nullptr;
  // With a null Der, i2d_X509 allocates the buffer itself. Encode takes a copy, so the buffer can
  // be released before the digests are compared.
  const int Longueur = i2d_X509(Certificat->GetContexte(false)->Certificat, &Der);
  const TBytes Encode(reinterpret_cast<const char*>(Der), Longueur);
  OPENSSL_free(Der);
  EXPECT_EQ(Certificat->GetEmpreinte(PH_SHA1), HacherOctets(PH_SHA1, Encode));
  EXPECT_EQ(Certificat->GetEmpreinte(PH_SHA256), HacherOctets(PH_SHA256, Encode));
  EXPECT_EQ(Certificat->GetPropriete(PROPRIETE_EMPREINTE_MD5), HacherOctets(PH_MD5, Encode));
  // An algorithm without a fingerprint throws, whereas a property without a value, below, comes
  // back empty.
  EXPECT_THROW(Certificat->GetEmpreinte(PH_SHA384), ENotImplemented);
  EXPECT_TRUE(Certificat->GetPropriete(PROPRIETE_NOM_CONVIVIAL).isEmpty());
  // The friendly name belongs to the context and not to the signed X.509 data, so it can be set
  // after creation.
  Certificat->GetContexte(false)->NomConvivial = u"Né"_s;
  // The name comes out in UTF-16, low byte first, with its final null: 4E 00, E9 00, 00 00, six
  // bytes. The length must be given because the literal contains nulls.
  EXPECT_EQ(Certificat->GetPropriete(PROPRIETE_NOM_CONVIVIAL), QByteArray("N\0\xE9\0\0\0", 6));
  EXPECT_TRUE(Certificat->GetPropriete(999).isEmpty());
}

TEST(Certificat, PeriodeDeValidite) {
  const IRef<ICertificat> Certificat = CreerCertificat(CreerCertificatEssai());
  const Int64 Debut = Certificat->GetDebutValidite();
  const Int64 Fin = Certificat->GetFinValidite();
  // Times count in milliseconds: one day is 86400 * 1000.
  EXPECT_EQ(Fin - Debut, 86400 * 1000LL);
  EXPECT_NEAR(static_cast<double>(Debut), static_cast<double>(MaintenantUtc1601()), 5000);
  EXPECT_TRUE(Certificat->EstValideA(Debut));
  // The period is half open: its first millisecond is valid, the one at Fin no longer is.
  EXPECT_FALSE(Certificat->EstValideA(Debut - 1));
  EXPECT_TRUE(Certificat->EstValideA(Fin - 1));
  EXPECT_FALSE(Certificat->EstValideA(Fin));
  EXPECT_NO_THROW(Certificat->VerifierPeriodeValidite());

  TOptionsCertificatEssai Expire;
  // Begins two hours ago and lasts one, so it ended an hour before the check.
  Expire.DebutSecondes = -7200;
  Expire.DureeSecondes = 3600;
  EXPECT_LEVE(CreerCertificat(CreerCertificatEssai(Expire))->VerifierPeriodeValidite(), Exception,
              u"Le certificat ne peut pas être utilisé hors de sa période de validité."_s);
}

TEST(Certificat, SignatureEtChiffrement) {
  const IRef<ICertificat> Certificat = CreerCertificat(CreerCertificatEssai());
  const TBytes Donnees = "données signées";
  const TBytes Signature = Certificat->Signer(Donnees, PH_SHA256);
  // An RSA signature is as long as the modulus: 256 bytes for a 2048-bit key.
  EXPECT_EQ(Signature.size(), 256);
  EXPECT_NO_THROW(Certificat->VerifierSignature(Donnees, Signature, PH_SHA256));
  EXPECT_THROW(Certificat->VerifierSignature("autres données", Signature, PH_SHA256), EExceptionChiffrement);
  // Right data and right signature still fail when the digest named is not the one used to sign.
  EXPECT_THROW(Certificat->VerifierSignature(Donnees, Signature, PH_SHA1), EExceptionChiffrement);

  for (const TypeRemplissageRsa Remplissage :
       {TypeRemplissageRsa::rrPkcs1, TypeRemplissageRsa::rrOaepSha1, TypeRemplissageRsa::rrOaepSha256}) {
    const TBytes Chiffre = Certificat->Chiffrer("clé de session", Remplissage);
    TBytes Clair;
    EXPECT_TRUE(Certificat->Dechiffrer(Chiffre, Remplissage, Clair));
    EXPECT_EQ(Clair, QByteArray("clé de session"));
    TBytes Abime = Chiffre;
    Abime[10] = static_cast<char>(Abime[10] ^ 1);
    // The padding is fixed to OAEP here, not taken from the loop. OAEP checks its block against a
    // hash, so one flipped bit is detected, while a damaged PKCS#1 v1.5 block may still yield some
    // bytes in OpenSSL.
    EXPECT_FALSE(Certificat->Dechiffrer(Abime, TypeRemplissageRsa::rrOaepSha256, Clair));
    // Clair still held the text of the successful call above, so this shows that a failure clears
    // it.
    EXPECT_TRUE(Clair.isEmpty());
  }
}

TEST(Certificat, SansClePrivee) {
  TOptionsCertificatEssai Options;
  Options.AvecClePrivee = false;
  const IRef<ICertificat> Certificat = CreerCertificat(CreerCertificatEssai(Options));
  EXPECT_FALSE(Certificat->PossedeClePrivee());
  EXPECT_LEVE(Certificat->Signer("x", PH_SHA256), EExceptionChiffrement,
              u"Impossible d'accéder à la clé privée du certificat."_s);
  TBytes Clair;
  // A missing key throws; the false result of Dechiffrer is kept for a ciphertext that does not
  // decrypt.
  EXPECT_THROW(Certificat->Dechiffrer("x", TypeRemplissageRsa::rrPkcs1, Clair), EExceptionChiffrement);
  // Encrypting needs the public key alone, and one byte still gives a full 256-byte block.
  EXPECT_EQ(Certificat->Chiffrer("x", TypeRemplissageRsa::rrPkcs1).size(), 256);
}

// The serial is given least significant byte first; missing high-order bytes count as zeros.
TEST(Certificat, EmetteurEtNumeroDeSerie) {
  const IRef<ICertificat> Certificat = CreerCertificat(CreerCertificatEssai());
  const String Emetteur = Certificat->GetNomEmetteur(TypeChaineNom::X500Name);
  // Bytes 02 01, low byte first, stand for the serial 0x0102.
  EXPECT_TRUE(Certificat->CorrespondAEmetteurEtNumeroSerie(Emetteur, QByteArray("\x02\x01")));
  // Case, extra spaces and quotes around a value do not count in the comparison of names.
  EXPECT_TRUE(Certificat->CorrespondAEmetteurEtNumeroSerie(u"C=fr,  O=NORVIK, CN=\"essai.norvik.test\""_s,
                                                           QByteArray("\x02\x01")));
  // A serial longer than the certificate's is refused even if the extra high byte is zero. The
  // length 3 keeps that zero in the array.
  EXPECT_FALSE(Certificat->CorrespondAEmetteurEtNumeroSerie(Emetteur, QByteArray("\x02\x01\x00", 3)));
  EXPECT_FALSE(Certificat->CorrespondAEmetteurEtNumeroSerie(Emetteur, QByteArray("\x01\x02")));
  // The order of the name's parts counts here, unlike in the store's search by issuer and serial.
  EXPECT_FALSE(
      Certificat->CorrespondAEmetteurEtNumeroSerie(u"CN=essai.norvik.test, O=Norvik, C=FR"_s, QByteArray("\x02\x01")));
  EXPECT_FALSE(Certificat->CorrespondAEmetteurEtNumeroSerie(u"pas un nom"_s, QByteArray("\x02\x01")));

  TOptionsCertificatEssai Petit;
  Petit.Serie = 0x05;
  const IRef<ICertificat> Court = CreerCertificat(CreerCertificatEssai(Petit));
  EXPECT_TRUE(Court->CorrespondAEmetteurEtNumeroSerie(Emetteur, QByteArray("\x05")));
}

TEST(Certificat, ChargementEtDuplication) {
  const IRef<ICertificat> Certificat = Complet();
  BIO* Flux = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(Flux, Certificat->GetContexte(false)->Certificat);
  char* Donnees = nullptr;
  // The pointer obtained here belongs to the BIO, so Pem must copy the bytes before BIO_free.
  const long Longueur = BIO_get_mem_data(Flux, &Donnees);
  const TBytes Pem(Donnees, Longueur);
  BIO_free(Flux);

  const IRef<ICertificat> Charge = ChargerCertificat(Pem);
  EXPECT_EQ(Charge->GetEmpreinte(PH_SHA1), Certificat->GetEmpreinte(PH_SHA1));
  // The PEM text carried the certificate alone, so the private key of the source does not follow.
  EXPECT_FALSE(Charge->PossedeClePrivee());
  EXPECT_LEVE(ChargerCertificat("pas un certificat"), Exception,
              CommencePar(u"Impossible de charger le certificat [0x"_s));

  const IRef<ICertificat> Copie = Dupliquer(*Certificat);
  // A duplicate shares the context itself: the two pointers are equal, not merely their contents.
  EXPECT_EQ(Copie->GetContexte(false), Certificat->GetContexte(false));
  // Detaching empties this object alone; the duplicate goes on holding the same context.
  const PContexteCertificat Contexte = Certificat->GetContexte(true);
  EXPECT_EQ(Certificat->GetContexte(false), nullptr);
  EXPECT_EQ(Copie->GetContexte(false), Contexte);
}
