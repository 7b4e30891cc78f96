// The roots that a store of CreerMagasinConfiance trusts: those of the file that OpenSSL's default paths name
// (here the test's own, through SSL_CERT_FILE) and those of the ROOT stores.
#include "securite/certificats/ConfianceCertificats.h"

#include "securite/certificats/MagasinCertificats.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <openssl/x509_vfy.h>

#include <QFile>

#include <initializer_list>

namespace {

class ConfianceCertificats : public TEssaiEnvironnementPrive {
protected:
  // Replaces the file of roots; false when it cannot be written.
  bool EcrireRacines(std::initializer_list<const PContexteCertificat*> ARacines) const {
    const PBIO Tampon(BIO_new(BIO_s_mem()));
    for (const PContexteCertificat* Racine : ARacines)
      if (PEM_write_bio_X509(Tampon.get(), (*Racine)->Certificat) != 1) return false;
    char* Octets = nullptr;
    const long Taille = BIO_get_mem_data(Tampon.get(), &Octets);
    QFile Fichier(FFichierRacines);
    return Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && Fichier.write(Octets, Taille) == Taille;
  }

  const QString FFichierRacines = Chemin(u"racines.pem"_s);
  const TVariableEnvironnement FVariable{X509_get_default_cert_file_env(), QFile::encodeName(FFichierRacines)};
};

// True when a store made now verifies AFeuille.
bool EstDeConfiance(const PContexteCertificat& AFeuille) {
  const PX509_STORE Magasin(CreerMagasinConfiance());
  const PX509_STORE_CTX Verification(X509_STORE_CTX_new());
  return X509_STORE_CTX_init(Verification.get(), Magasin.get(), AFeuille->Certificat, nullptr) == 1 &&
         X509_verify_cert(Verification.get()) == 1;
}

}  // namespace

// Each store follows the file as it is when the store is made, and adds the ROOT stores' roots to it.
TEST_F(ConfianceCertificats, FichierDesRacinesSuiviEtMagasinsRoot) {
  const PContexteCertificat RacineA = CreerCertificatSigne(OptionsAutorite("Racine essai A"));
  const PContexteCertificat RacineB = CreerCertificatSigne(OptionsAutorite("Racine essai B, au nom plus long"));
  const PContexteCertificat RacineMagasin = CreerCertificatSigne(OptionsAutorite("Racine essai du magasin"));
  const PContexteCertificat FeuilleA = CreerCertificatSigne(OptionsServeur(), RacineA.get());
  const PContexteCertificat FeuilleB = CreerCertificatSigne(OptionsServeur(), RacineB.get());
  const PContexteCertificat FeuilleMagasin = CreerCertificatSigne(OptionsServeur(), RacineMagasin.get());

  ASSERT_TRUE(EcrireRacines({&RacineA}));
  EXPECT_TRUE(EstDeConfiance(FeuilleA));
  EXPECT_FALSE(EstDeConfiance(FeuilleB));

  ASSERT_TRUE(EcrireRacines({&RacineB}));
  EXPECT_FALSE(EstDeConfiance(FeuilleA));
  EXPECT_TRUE(EstDeConfiance(FeuilleB));

  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(RacineMagasin), {});
  EXPECT_TRUE(EstDeConfiance(FeuilleMagasin));
  EXPECT_TRUE(EstDeConfiance(FeuilleB));

  ASSERT_TRUE(QFile::remove(FFichierRacines));
  EXPECT_FALSE(EstDeConfiance(FeuilleB));
  EXPECT_TRUE(EstDeConfiance(FeuilleMagasin));
}
