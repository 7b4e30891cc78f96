#pragma once
// What the tests of the error reports share: a trusted root in the system store, a local HTTPS server's
// certificate signed by it and another signed by an unknown root, the application's HTTP sessions, and the
// sending run to its end.

#include "application/ServicesApplication.h"
#include "http/rapports/ServiceRapportErreur.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "objets/options/OptionsCommunProduits.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/PairsEssai.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

class TEssaiRapportsErreur : public TEssaiEnvironnementPrive {
protected:
  ~TEssaiRapportsErreur() override { OptionsCommunProduits().RapportErreurTest = {}; }

  void SetUp() override {
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai rapports"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    const PContexteCertificat Inconnue = CreerCertificatSigne(OptionsAutorite("Racine inconnue"));
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Inconnue.get()), Chemin(u"inconnu.pem"_s),
              Chemin(u"cle-inconnue.pem"_s));
  }

  // Sends AContenu to AUrl through the test address, then runs the idle services until the request has ended.
  void Envoyer(const String& AUrl, const TypeContenuRapportErreur& AContenu) {
    OptionsCommunProduits().RapportErreurTest = {true, AUrl};
    TServiceRapportErreur* const Service = Creer<TServiceRapportErreur>(FSessions.Get());
    const IRef<IServiceNorvik> Reference(Service);
    Service->Envoyer(AContenu);
    const QDeadlineTimer Echeance(20000);
    while (Service->EstActif() && !Echeance.hasExpired()) {
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
      QThread::msleep(10);
    }
    EXPECT_FALSE(Service->EstActif());
    EXPECT_FALSE(TServicesApplication::Enlever(Reference.Get()));
  }

  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
};
