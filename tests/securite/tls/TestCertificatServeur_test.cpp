/*
 * Checks what a certificate must satisfy to serve TLS: presence, server role, private key,
 * validity dates and a chain up to a trusted root. VerifierCertificatServeur judges the
 * certificate alone, and TesterCertificatServeurTLS tries it in a handshake under a given name.
 * The fixture installs only the root, so the certificate issued by the intermediate fails on its
 * chain until a test adds that intermediate.
 */
#include "securite/tls/TestCertificatServeur.h"

#include "noyau/dates/ZvTickCount.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Exceptions.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// A root in the machine's "ROOT" store, an intermediate authority and server certificates.
class TestCertificatServeur : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    FRacine = CreerCertificatSigne(OptionsAutorite("Racine essai"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(FRacine), {});
    FIntermediaire = CreerCertificatSigne(OptionsAutorite("Intermédiaire essai"), FRacine.get());
    FServeur = CreerCertificatSigne(OptionsServeur(), FIntermediaire.get());
  }

  // Puts a validity bound, given in milliseconds, into the form used by the refusal message.
  static QString DateLocale(Int64 AMillisecondes) {
    return DateTimeToStr(MillisecondesUtcVersDateTime(AMillisecondes, false));
  }

  PContexteCertificat FRacine;
  PContexteCertificat FIntermediaire;
  PContexteCertificat FServeur;
};

const QString ChaineIncomplete =
    u"Le certificat ne convient pas car le certificat racine ou un certificat intermédiaire est manquant."_s;

}  // namespace

// The intermediate is in no store here, so these certificates lack a complete chain as well;
// getting the other messages shows that role, key and dates are examined before the chain.
TEST_F(TestCertificatServeur, ConditionsDansLOrdre) {
  EXPECT_LEVE(VerifierCertificatServeur(nullptr), Exception, u"Le certificat est introuvable."_s);
  EXPECT_LEVE(VerifierCertificatServeur(CreerCertificat(FIntermediaire)), Exception,
              u"Le certificat ne convient pas car il n'a pas pour rôle de garantir l'identité d'un serveur distant."_s);
  const PContexteCertificat SansCle = CreerCertificatSigne(OptionsServeur(), FIntermediaire.get());
  // Clears the field while freeing the key, so that releasing the certificate later does not free
  // it a second time.
  EVP_PKEY_free(std::exchange(SansCle->ClePrivee, nullptr));
  EXPECT_LEVE(VerifierCertificatServeur(CreerCertificat(SansCle)), Exception,
              u"Le certificat ne convient pas car il n'y a pas de clé privée associée."_s);

  // Begins 86400 s from now and lasts 86400 s: valid from tomorrow until the day after.
  const IRef<ICertificat> Demain =
      CreerCertificat(CreerCertificatSigne(OptionsServeur("localhost", 86400, 86400), FIntermediaire.get()));
  EXPECT_LEVE(VerifierCertificatServeur(Demain), Exception,
              u"Le certificat n'est valide que du %1 au %2."_s.arg(DateLocale(Demain->GetDebutValidite()),
                                                                   DateLocale(Demain->GetFinValidite())));
}

// The chain is built through the machine's "CA" store and must reach a trusted root; nothing is installed.
TEST_F(TestCertificatServeur, Chaine) {
  const IRef<ICertificat> Serveur = CreerCertificat(FServeur);
  EXPECT_LEVE(VerifierCertificatServeur(Serveur), Exception, CommencePar(ChaineIncomplete));
  const IRef<IMagasinCertificats> Autorites = OuvrirMagasinSysteme(u"CA"_s, true);
  // The failed check must not have added the missing intermediate by itself.
  EXPECT_TRUE(Autorites->GetCertificats().isEmpty());

  Autorites->Ajouter(*CreerCertificat(FIntermediaire), {});
  EXPECT_NO_THROW(VerifierCertificatServeur(Serveur));
  EXPECT_EQ(Autorites->GetCertificats().size(), 1);

  // A self-signed server certificate passes the other checks, but is neither trusted nor installed.
  const IRef<ICertificat> AutoSigne = CreerCertificat(CreerCertificatSigne(OptionsServeur()));
  EXPECT_LEVE(VerifierCertificatServeur(AutoSigne), Exception, CommencePar(ChaineIncomplete));
  EXPECT_TRUE(OuvrirMagasinSysteme(u"ROOT"_s, true)->ChercherParEmpreinte(AutoSigne->GetEmpreinte(PH_SHA1)) == nullptr);
}

TEST_F(TestCertificatServeur, EchangeEnMemoire) {
  // Issued directly by the installed root, so the handshake does not depend on the intermediate;
  // only the name differs between the two calls.
  const IRef<ICertificat> Direct = CreerCertificat(CreerCertificatSigne(OptionsServeur(), FRacine.get()));
  EXPECT_NO_THROW(TesterCertificatServeurTLS(u"localhost"_s, Direct));
  EXPECT_LEVE(TesterCertificatServeurTLS(u"ailleurs.norvik.test"_s, Direct), Exception,
              CommencePar(u"Impossible de sécuriser l'échange avec TLS (0x"_s));
}
