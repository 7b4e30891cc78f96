#include "securite/certificats/Certificat.h"

#include "support/CertificatsEssai.h"
#include "support/Leve.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/Hachage.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>

namespace {

IRef<ICertificat> Complet() {
  TOptionsCertificatEssai options;
  options.Extensions = {
      {NID_ext_key_usage, "clientAuth,serverAuth"},
      {NID_key_usage, "digitalSignature,keyEncipherment"},
      {NID_subject_alt_name, "DNS:a.norvik.test,IP:127.0.0.1,DNS:b.norvik.test"},
      {NID_subject_key_identifier, "hash"},
      {NID_authority_key_identifier, "keyid:always"},
      {NID_info_access, "OCSP;URI:http://ocsp.norvik.test,caIssuers;URI:http://ca.norvik.test/ca.crt"},
  };
  return CreerCertificat(CreerCertificatEssai(options));
}

} // namespace

TEST(Certificat, NomsEtExtensions) {
  const IRef<ICertificat> certificat = Complet();
  EXPECT_EQ(certificat->GetNomSujet(TypeChaineNom::X500Name), u"C=FR, O=Norvik, CN=essai.norvik.test"_s);
  EXPECT_EQ(certificat->GetNomEmetteur(TypeChaineNom::OidName),
            u"2.5.4.6=FR, 2.5.4.10=Norvik, 2.5.4.3=essai.norvik.test"_s);
  EXPECT_EQ(certificat->GetNomSujet(TypeChaineNom::SimpleName), u"FR, Norvik, essai.norvik.test"_s);
  EXPECT_EQ(certificat->GetUsagesEtendus(),
            TypeUsagesEtendus({TypeUsageEtendu::ueAuthentificationClient, TypeUsageEtendu::ueAuthentificationServeur}));
  EXPECT_EQ(certificat->GetUsagesCle(),
            TypeUsagesCle({TypeUsageCle::ucSignatureNumerique, TypeUsageCle::ucChiffrementCle}));
  EXPECT_EQ(certificat->GetNomsDns(), QStringList({u"a.norvik.test"_s, u"b.norvik.test"_s}));
  EXPECT_EQ(certificat->GetIdentifiantCleSujet().size(), 20);
  EXPECT_EQ(certificat->GetIdentifiantCleAutorite(), certificat->GetIdentifiantCleSujet());
  EXPECT_EQ(certificat->GetUrlCertificatEmetteur(), u"http://ca.norvik.test/ca.crt"_s);
}

// Without the extensions: empty sets and texts, although every use would then be allowed.
TEST(Certificat, SansExtensions) {
  TOptionsCertificatEssai options;
  options.Extensions = {{NID_key_usage, "cRLSign"}};
  const IRef<ICertificat> certificat = CreerCertificat(CreerCertificatEssai(options));
  EXPECT_TRUE(certificat->GetUsagesEtendus().EstVide());
  EXPECT_EQ(certificat->GetUsagesCle(),
            TypeUsagesCle({TypeUsageCle::ucSignatureCrl, TypeUsageCle::ucSignatureCrlHorsLigne}));
  EXPECT_TRUE(certificat->GetNomsDns().isEmpty());
  EXPECT_TRUE(certificat->GetIdentifiantCleAutorite().isEmpty());
  EXPECT_TRUE(certificat->GetUrlCertificatEmetteur().isEmpty());
  EXPECT_TRUE(CreerCertificat(CreerCertificatEssai())->GetUsagesCle().EstVide());
}

TEST(Certificat, EmpreintesEtProprietes) {
  const IRef<ICertificat> certificat = Complet();
  unsigned char* der = nullptr;
  const int longueur = i2d_X509(certificat->GetContexte(false)->Certificat, &der);
  const TBytes encode(reinterpret_cast<const char*>(der), longueur);
  OPENSSL_free(der);
  EXPECT_EQ(certificat->GetEmpreinte(PH_SHA1), HacherOctets(PH_SHA1, encode));
  EXPECT_EQ(certificat->GetEmpreinte(PH_SHA256), HacherOctets(PH_SHA256, encode));
  EXPECT_EQ(certificat->GetPropriete(PROPRIETE_EMPREINTE_MD5), HacherOctets(PH_MD5, encode));
  EXPECT_THROW(certificat->GetEmpreinte(PH_SHA384), ENotImplemented);
  EXPECT_TRUE(certificat->GetPropriete(PROPRIETE_NOM_CONVIVIAL).isEmpty());
  certificat->GetContexte(false)->NomConvivial = u"Né"_s;
  EXPECT_EQ(certificat->GetPropriete(PROPRIETE_NOM_CONVIVIAL), QByteArray("N\0\xE9\0\0\0", 6));
  EXPECT_TRUE(certificat->GetPropriete(999).isEmpty());
}

TEST(Certificat, PeriodeDeValidite) {
  const IRef<ICertificat> certificat = CreerCertificat(CreerCertificatEssai());
  const Int64 debut = certificat->GetDebutValidite();
  const Int64 fin = certificat->GetFinValidite();
  EXPECT_EQ(fin - debut, 86400 * 1000LL);
  EXPECT_NEAR(static_cast<double>(debut), static_cast<double>(MaintenantUtc1601()), 5000);
  EXPECT_TRUE(certificat->EstValideA(debut));
  EXPECT_FALSE(certificat->EstValideA(debut - 1));
  EXPECT_TRUE(certificat->EstValideA(fin - 1));
  EXPECT_FALSE(certificat->EstValideA(fin));
  EXPECT_NO_THROW(certificat->VerifierPeriodeValidite());

  TOptionsCertificatEssai expire;
  expire.DebutSecondes = -7200;
  expire.DureeSecondes = 3600;
  EXPECT_LEVE(CreerCertificat(CreerCertificatEssai(expire))->VerifierPeriodeValidite(), Exception,
              u"Le certificat ne peut pas être utilisé hors de sa période de validité."_s);
}

TEST(Certificat, SignatureEtChiffrement) {
  const IRef<ICertificat> certificat = CreerCertificat(CreerCertificatEssai());
  const TBytes donnees = "données signées";
  const TBytes signature = certificat->Signer(donnees, PH_SHA256);
  EXPECT_EQ(signature.size(), 256);
  EXPECT_NO_THROW(certificat->VerifierSignature(donnees, signature, PH_SHA256));
  EXPECT_THROW(certificat->VerifierSignature("autres données", signature, PH_SHA256), EExceptionChiffrement);
  EXPECT_THROW(certificat->VerifierSignature(donnees, signature, PH_SHA1), EExceptionChiffrement);

  for (const TypeRemplissageRsa remplissage :
       {TypeRemplissageRsa::rrPkcs1, TypeRemplissageRsa::rrOaepSha1, TypeRemplissageRsa::rrOaepSha256}) {
    const TBytes chiffre = certificat->Chiffrer("clé de session", remplissage);
    TBytes clair;
    EXPECT_TRUE(certificat->Dechiffrer(chiffre, remplissage, clair));
    EXPECT_EQ(clair, QByteArray("clé de session"));
    TBytes abime = chiffre;
    abime[10] = static_cast<char>(abime[10] ^ 1);
    EXPECT_FALSE(certificat->Dechiffrer(abime, TypeRemplissageRsa::rrOaepSha256, clair));
    EXPECT_TRUE(clair.isEmpty());
  }
}

TEST(Certificat, SansClePrivee) {
  TOptionsCertificatEssai options;
  options.AvecClePrivee = false;
  const IRef<ICertificat> certificat = CreerCertificat(CreerCertificatEssai(options));
  EXPECT_FALSE(certificat->PossedeClePrivee());
  EXPECT_LEVE(certificat->Signer("x", PH_SHA256), EExceptionChiffrement,
              u"Impossible d'accéder à la clé privée du certificat."_s);
  TBytes clair;
  EXPECT_THROW(certificat->Dechiffrer("x", TypeRemplissageRsa::rrPkcs1, clair), EExceptionChiffrement);
  EXPECT_EQ(certificat->Chiffrer("x", TypeRemplissageRsa::rrPkcs1).size(), 256);
}

// The serial is given least significant byte first; missing high-order bytes count as zeros.
TEST(Certificat, EmetteurEtNumeroDeSerie) {
  const IRef<ICertificat> certificat = CreerCertificat(CreerCertificatEssai());
  const String emetteur = certificat->GetNomEmetteur(TypeChaineNom::X500Name);
  EXPECT_TRUE(certificat->CorrespondAEmetteurEtNumeroSerie(emetteur, QByteArray("\x02\x01")));
  EXPECT_TRUE(certificat->CorrespondAEmetteurEtNumeroSerie(u"C=fr,  O=NORVIK, CN=\"essai.norvik.test\""_s,
                                                           QByteArray("\x02\x01")));
  EXPECT_FALSE(certificat->CorrespondAEmetteurEtNumeroSerie(emetteur, QByteArray("\x02\x01\x00", 3)));
  EXPECT_FALSE(certificat->CorrespondAEmetteurEtNumeroSerie(emetteur, QByteArray("\x01\x02")));
  EXPECT_FALSE(
      certificat->CorrespondAEmetteurEtNumeroSerie(u"CN=essai.norvik.test, O=Norvik, C=FR"_s, QByteArray("\x02\x01")));
  EXPECT_FALSE(certificat->CorrespondAEmetteurEtNumeroSerie(u"pas un nom"_s, QByteArray("\x02\x01")));

  TOptionsCertificatEssai petit;
  petit.Serie = 0x05;
  const IRef<ICertificat> court = CreerCertificat(CreerCertificatEssai(petit));
  EXPECT_TRUE(court->CorrespondAEmetteurEtNumeroSerie(emetteur, QByteArray("\x05")));
}

TEST(Certificat, ChargementEtDuplication) {
  const IRef<ICertificat> certificat = Complet();
  BIO* flux = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(flux, certificat->GetContexte(false)->Certificat);
  char* donnees = nullptr;
  const long longueur = BIO_get_mem_data(flux, &donnees);
  const TBytes pem(donnees, longueur);
  BIO_free(flux);

  const IRef<ICertificat> charge = ChargerCertificat(pem);
  EXPECT_EQ(charge->GetEmpreinte(PH_SHA1), certificat->GetEmpreinte(PH_SHA1));
  EXPECT_FALSE(charge->PossedeClePrivee());
  EXPECT_LEVE(ChargerCertificat("pas un certificat"), Exception,
              CommencePar(u"Impossible de charger le certificat [0x"_s));

  const IRef<ICertificat> copie = Dupliquer(*certificat);
  EXPECT_EQ(copie->GetContexte(false), certificat->GetContexte(false));
  const PContexteCertificat contexte = certificat->GetContexte(true);
  EXPECT_EQ(certificat->GetContexte(false), nullptr);
  EXPECT_EQ(copie->GetContexte(false), contexte);
}
