/*
 * Follows the two documents of an OIDC provider, the discovery document and the key set, through a
 * test manager that records requests and answers when told to. Setting the well-known URL requests
 * the first document; its answer fills the issuer and leads to the request for the second, whose
 * answer brings the keys. A test must write the file and put its path in Chemins before calling
 * Repondre. The remaining tests cover parameters without a manager and the XML and binary round
 * trips.
 */
#include "securite/delegation/ParametresDelegationOidc.h"

#include "OutilsDelegation.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const TGUID IdA = TGUID::De("{11111111-2222-3333-4444-555555555555}");

class ParametresDelegationOidc : public TEssaiDossierTemporaire {
protected:
  // The parameters receive the fixture's own manager, so what they declare and request can be read
  // in Gestionnaire. The /cache/ folder shows only in the declared paths; the answers use files
  // written by Ecrire.
  IRef<IParametresDelegationAuthentificationOidc> AvecGestionnaire() {
    return Creer<TParametresDelegationOidc>(IdA, u"OIDC"_s, TGUID{}, nullptr, Gestionnaire,
                                            Creer<TDossierEssai>(u"/cache/"_s));
  }

  // Returns the path to hand to the manager. The file is closed when Fichier goes out of scope, so
  // its content is on disk before anyone reads it. EXPECT is used because ASSERT cannot appear in
  // a function that returns a value.
  String Ecrire(const String& ANom, const String& AContenu) {
    const String LChemin = Chemin(ANom);
    QFile Fichier(LChemin);
    EXPECT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(AContenu.toUtf8());
    return LChemin;
  }

  IRef<TGestionnaireEssai> Gestionnaire = Creer<TGestionnaireEssai>();
};

TEST_F(ParametresDelegationOidc, DeuxDocumentsSuivis) {
  const IRef<IParametresDelegationAuthentificationOidc> Parametres = AvecGestionnaire();
  ASSERT_EQ(Gestionnaire->Declarations.size(), 2);
  EXPECT_EQ(Gestionnaire->Declarations[0],
            u"{11111111-2222-3333-4444-555555555555} /cache/oidc_{11111111-2222-3333-4444-555555555555}.json"_s);
  EXPECT_TRUE(
      Gestionnaire->Declarations[1].endsWith(u" /cache/oidc_jwks_{11111111-2222-3333-4444-555555555555}.json"_s));
  // The test does not choose the key set's identifier, so it takes it from the declaration, which
  // starts with it. A GUID in braces has 38 characters: 32 digits, 4 hyphens and 2 braces.
  const TGUID IdJwks = StringToGUID(Gestionnaire->Declarations[1].left(38));

  Parametres->SetURLWellKnown(u"https://login/.well-known/openid-configuration"_s);
  // Setting the same URL again must request nothing: a single update is recorded for the two
  // calls.
  Parametres->SetURLWellKnown(u"https://login/.well-known/openid-configuration"_s);
  EXPECT_EQ(Gestionnaire->MisesAJour, QList<TGUID>{IdA});
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_EnCours);

  // The discovery document names the key set, which is then asked for.
  Gestionnaire->Chemins[IdA] =
      Ecrire(u"d.json"_s, u"{\"issuer\": \"https://login\", \"jwks_uri\": \"https://login/certs\"}"_s);
  Gestionnaire->Repondre(IdA, true);
  EXPECT_EQ(Parametres->GetIssuer(), u"https://login"_s);
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_Contacte);
  // The address is registered under the key set's own identifier, not IdA, which keeps the two
  // answers apart.
  EXPECT_EQ(Gestionnaire->Urls.value(IdJwks), QStringList{u"https://login/certs"_s});
  Gestionnaire->Chemins[IdJwks] = Ecrire(
      u"k.json"_s, u"{\"keys\": [{\"kid\": \"k\", \"kty\": \"RSA\", \"use\": \"sig\", \"x5c\": [\"%1\"]}]}"_s.arg(
                       CertificatBase64("CN=cle")));
  // The keys are read even though the second argument is false here and true for the discovery
  // document.
  Gestionnaire->Repondre(IdJwks, false);
  ASSERT_EQ(Parametres->GetJwks().size(), 1);

  // The authorisation server as its token checker sees it, configured from the discovery document.
  const IRef<IConfigurationServeurAutorisationsOIDC> Serveur =
      Interroger<IConfigurationServeurAutorisationsOIDC>(Parametres.Get());
  ASSERT_TRUE(Serveur);
  EXPECT_EQ(Serveur->GetIssuer(), u"https://login"_s);
  EXPECT_EQ(Serveur->GetURLWellKnown(), u"https://login/.well-known/openid-configuration"_s);
  EXPECT_EQ(Serveur->GetJwksUri(), u"https://login/certs"_s);
  EXPECT_TRUE(Serveur->GetAvecDecouverte() && Serveur->GetVerifierSignature());
  EXPECT_TRUE(Serveur->GetIdClient().isEmpty() && Serveur->GetSecretClient().EnClair().isEmpty());
  // The source given as TGUID{} comes out as a full GUID text, not as an empty string.
  EXPECT_EQ(Serveur->GetIdSourceIdentifiantTexte(), u"{00000000-0000-0000-0000-000000000000}"_s);

  // Emptying the URL forgets what both documents brought, issuer and keys alike, and the status
  // returns to unknown.
  Parametres->SetURLWellKnown(String());
  EXPECT_TRUE(Parametres->GetIssuer().isEmpty());
  EXPECT_TRUE(Parametres->GetJwks().isEmpty());
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
}

// Documents the manager fetched that are not what was asked for: an error page in place of the discovery
// document is read as naming nothing; a key whose certificate does not load stops the key set's reading with
// its error.
TEST_F(ParametresDelegationOidc, DocumentsInattendusDuGestionnaire) {
  const IRef<IParametresDelegationAuthentificationOidc> Parametres = AvecGestionnaire();
  // value(1) gives an empty string when there is no second declaration, where an index would be
  // out of range.
  const TGUID IdJwks = StringToGUID(Gestionnaire->Declarations.value(1).left(38));
  Parametres->SetURLWellKnown(u"https://login/.well-known/openid-configuration"_s);
  Gestionnaire->Chemins[IdA] = Ecrire(u"d.html"_s, u"<!DOCTYPE html><html><body>Maintenance</body></html>"_s);
  Gestionnaire->Repondre(IdA, true);
  // The status says that a document arrived, not that it held anything useful.
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_Contacte);
  EXPECT_TRUE(Parametres->GetIssuer().isEmpty());
  EXPECT_TRUE(Parametres->GetClaims().isEmpty());

  // A proper discovery document has to come first, since it is what names the key set.
  Gestionnaire->Chemins[IdA] =
      Ecrire(u"d.json"_s, u"{\"issuer\": \"https://login\", \"jwks_uri\": \"https://login/certs\"}"_s);
  Gestionnaire->Repondre(IdA, true);
  // AAAA is well-formed Base64 but gives only three bytes, so the failure comes from loading the
  // certificate and not from decoding the text.
  Gestionnaire->Chemins[IdJwks] =
      Ecrire(u"k.json"_s, u"{\"keys\": [{\"kid\": \"k\", \"kty\": \"RSA\", \"use\": \"sig\", \"x5c\": [\"AAAA\"]}]}"_s);
  // The error passes through Repondre up to the caller, and no key is kept.
  EXPECT_LEVE(Gestionnaire->Repondre(IdJwks, true), Exception, CommencePar(u"Impossible de charger le certificat"_s));
  EXPECT_TRUE(Parametres->GetJwks().isEmpty());
}

TEST_F(ParametresDelegationOidc, SansGestionnaireNiDossier) {
  const IRef<IParametresDelegationAuthentificationOidc> Parametres =
      Interroger<IParametresDelegationAuthentificationOidc>(
          TParametresDelegationOidc::CreerParametres(IdA, u"OIDC"_s, TGUID{}));
  // With no manager to ask, the status stays unknown instead of moving to in progress.
  Parametres->SetURLWellKnown(u"https://login/.well-known/openid-configuration"_s);
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
  EXPECT_EQ(Parametres->GetClaimIdentifiant(), u"sub"_s);
}

TEST_F(ParametresDelegationOidc, AllersRetours) {
  const IRef<IParametresDelegationAuthentificationOidc> Parametres =
      Interroger<IParametresDelegationAuthentificationOidc>(
          TParametresDelegationOidc::CreerParametres(IdA, u"OIDC"_s, TGUID{}));
  Parametres->SetURLWellKnown(u"https://login/.well-known/openid-configuration"_s);
  Parametres->SetIDModeleConfig(12);
  Parametres->SetLoginDirectToutLeTemps(true);
  // Changed in place through the getter; the binary copy must carry this nested object too.
  Parametres->GetReconnaissancePremiereConnexion()->SetModePremiereConnexion(TypeModePremiereConnexion::mpcDoubleAuth);
  const String Texte = TexteXml(*Parametres);
  EXPECT_TRUE(Texte.contains(u"<IDModeleConfig>12</IDModeleConfig><URLWellKnown>"_s));
  // The two flags are separate: SetLoginDirectToutLeTemps(true) leaves LoginDirect at false.
  EXPECT_TRUE(Texte.contains(u"</IdentifiantIntegrateur><LoginDirect>false</LoginDirect>"_s));
  // The target is created with an empty name, so the name is not already there by construction.
  VerifierAllerRetourXml(*Parametres, *TParametresDelegationOidc::CreerParametres(IdA, String(), TGUID{}));
  const IRef<IParametresDelegationAuthentificationOidc> Lu =
      VerifierAllerRetourBinaire<IParametresDelegationAuthentificationOidc>(Parametres.Get());
  ASSERT_TRUE(Lu);
  EXPECT_TRUE(Lu->EstEgal(Parametres.Get()));
  EXPECT_TRUE(Lu->GetLoginDirectToutLeTemps());
  EXPECT_EQ(Lu->GetReconnaissancePremiereConnexion()->GetModePremiereConnexion(),
            TypeModePremiereConnexion::mpcDoubleAuth);
  // Changing 12 to 13 alone must break the equality, which shows that the comparison above was not
  // true by default.
  Lu->SetIDModeleConfig(13);
  EXPECT_FALSE(Lu->EstEgal(Parametres.Get()));
}

}  // namespace
