/*
 * Checks the reading of OpenID Connect discovery documents and JSON key sets. Discovery gives a
 * status with the addresses and claims; a key set gives a list of usable keys, and optionally a
 * message for each key ignored. Searching by key id returns a single signing certificate or null.
 * Text that is not the expected JSON gives an empty result, but a certificate that does not load
 * throws.
 */
#include "securite/delegation/InterpreteurOidc.h"

#include "OutilsDelegation.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const char* const Decouverte = R"({
  "issuer": "https://login.exemple.fr/realms/ent",
  "authorization_endpoint": "https://login.exemple.fr/realms/ent/auth",
  "userinfo_endpoint": "https://login.exemple.fr/realms/ent/userinfo",
  "end_session_endpoint": "https://login.exemple.fr/realms/ent/logout",
  "jwks_uri": "https://login.exemple.fr/realms/ent/certs",
  "response_types_supported": ["code", "id_token"],
  "claims_supported": ["sub", "email", 7, "given_name"]
})";

// RSA and EC keys of both uses, a symmetric key, a key of unknown use, a key without certificate.
String JeuDeCles() {
  // Each ignored key has one flaw: "oct" has a use and a certificate but not the type, "rsa-autre"
  // only an unknown use, "rsa-nu" only a missing x5c. The first key's x5c holds two certificates,
  // to show which one is taken.
  return uR"({"keys": [
  {"kid": "rsa-sig", "kty": "RSA", "alg": "RS256", "use": "sig", "n": "0vx7", "e": "AQAB", "x5c": ["%1", "%2"]},
  {"kid": "ec-enc", "kty": "EC", "crv": "P-256", "use": "enc", "x": "f83O", "y": "x_FE", "x5c": ["%2"]},
  {"kid": "oct", "kty": "oct", "use": "sig", "k": "GawgguFyGrWKav7AX4VKUg", "x5c": ["%1"]},
  {"kid": "rsa-autre", "kty": "RSA", "use": "tls", "x5c": ["%1"]},
  {"kid": "rsa-nu", "kty": "RSA", "use": "sig", "n": "0vx7", "e": "AQAB"},
  {"kid": "ec-sig", "kty": "EC", "use": "sig", "x5c": ["%3"]}
]})"_s.arg(CertificatBase64("CN=cle-rsa"), CertificatBase64("CN=intermediaire"), CertificatBase64("CN=cle-ec"));
}

TEST(InterpreteurOidc, DocumentDeDecouverte) {
  const TypeResultatInterpretationWellKnown Resultat =
      TInterpreteurOidc::InterpreterWellKnownJson(QString::fromUtf8(Decouverte));
  EXPECT_EQ(Resultat.ServeurContacte, TypeStatutContactServeur::scs_Contacte);
  EXPECT_EQ(Resultat.Issuer, u"https://login.exemple.fr/realms/ent"_s);
  EXPECT_EQ(Resultat.JwksUri, u"https://login.exemple.fr/realms/ent/certs"_s);
  EXPECT_EQ(Resultat.UrlLogout, u"https://login.exemple.fr/realms/ent/logout"_s);
  EXPECT_EQ(Resultat.UserInfoEndPoint, u"https://login.exemple.fr/realms/ent/userinfo"_s);
  // The document lists four entries; the number 7 is skipped without an error, so given_name moves
  // from index 3 to index 2.
  ASSERT_EQ(Resultat.Claims.size(), 3);
  EXPECT_EQ(Resultat.Claims[2].Uri, u"given_name"_s);

  const TypeResultatInterpretationWellKnown SansClaims =
      TInterpreteurOidc::InterpreterWellKnownJson(u"{\"issuer\":\"i\"}"_s);
  EXPECT_EQ(SansClaims.ServeurContacte, TypeStatutContactServeur::scs_Contacte);
  EXPECT_TRUE(SansClaims.Claims.isEmpty());
  // An error page, an empty file, another JSON value: read, naming nothing.
  for (const String& Texte : {u"<html>Erreur 500</html>"_s, String(), u"[1, 2]"_s}) {
    // Unlike a missing file, which gives scs_Erreur, unusable text still counts as contacted.
    const TypeResultatInterpretationWellKnown Resultat2 = TInterpreteurOidc::InterpreterWellKnownJson(Texte);
    EXPECT_EQ(Resultat2.ServeurContacte, TypeStatutContactServeur::scs_Contacte) << Texte.toStdString();
    EXPECT_TRUE(Resultat2.Issuer.isEmpty());
    EXPECT_TRUE(Resultat2.JwksUri.isEmpty());
    EXPECT_TRUE(Resultat2.Claims.isEmpty());
  }
}

TEST(InterpreteurOidc, JeuDeCles) {
  QStringList Ignores;
  const QList<TypeJwk> Cles = TInterpreteurOidc::InterpreterJwks(JeuDeCles(), &Ignores);
  // Six keys go in: three are kept in document order and three are reported in Ignores.
  ASSERT_EQ(Cles.size(), 3);
  EXPECT_EQ(Cles[0].Kid, u"rsa-sig"_s);
  EXPECT_EQ(Cles[0].Utilisation, TypeUseJwk::UJ_SIGNATURE);
  // x5c is a chain, and its first certificate is the key's own; "intermediaire" is passed over.
  EXPECT_EQ(NomSujet(Cles[0].Certificat), u"cle-rsa"_s);
  EXPECT_EQ(Cles[1].Kid, u"ec-enc"_s);
  EXPECT_EQ(Cles[1].Utilisation, TypeUseJwk::UJ_ENCRYPT);
  EXPECT_EQ(NomSujet(Cles[2].Certificat), u"cle-ec"_s);
  EXPECT_EQ(Ignores, (QStringList{u"Clé « oct » du jeu de clés ignorée : type de clé inconnu"_s,
                                  u"Clé « rsa-autre » du jeu de clés ignorée : usage de clé inconnu"_s,
                                  u"Clé « rsa-nu » du jeu de clés ignorée : pas de certificat (x5c)"_s}));
}

TEST(InterpreteurOidc, CleSansIdentifiant) {
  const String Certificat = CertificatBase64("CN=unique");
  // Without "kid", an encryption key is skipped and a signing key ends the reading.
  const QList<TypeJwk> Cles = TInterpreteurOidc::InterpreterJwks(
      uR"({"keys": [{"kty": "RSA", "use": "enc", "x5c": ["%1"]}, {"kty": "RSA", "use": "sig", "x5c": ["%1"]},
      {"kid": "apres", "kty": "RSA", "use": "sig", "x5c": ["%1"]}]})"_s.arg(Certificat));
  // The signing key without "kid" is itself kept, then reading stops, so "apres" is absent
  // although it is a complete key. The encryption key before it leaves no entry.
  ASSERT_EQ(Cles.size(), 1);
  EXPECT_TRUE(Cles[0].Kid.isEmpty());
  EXPECT_EQ(Cles[0].Utilisation, TypeUseJwk::UJ_SIGNATURE);
}

// The key id path: only the key of that "kid" counts, and only for signing.
TEST(InterpreteurOidc, CertificatSignatureParIdentifiant) {
  // The subject of the certificate found, "" for none.
  const auto Sujet = [](const String& AJson, const String& AKid) {
    // The search returns null when nothing fits, so the pointer is tested before its subject is
    // read.
    const IRef<ICertificat> Certificat = TInterpreteurOidc::RechercherCertificatSignatureDansJwks(AJson, AKid);
    return Certificat ? NomSujet(Certificat) : String();
  };
  const String Cles = JeuDeCles();
  EXPECT_EQ(Sujet(Cles, u"ec-sig"_s), u"cle-ec"_s);
  EXPECT_EQ(Sujet(Cles, u"rsa-sig"_s), u"cle-rsa"_s);
  // "ec-enc" exists with a certificate but is for encryption, and the empty id finds nothing
  // because each key in this set has a "kid".
  for (const String& Kid : {u"ec-enc"_s, u"rsa-nu"_s, u"oct"_s, u"inconnue"_s, String()})
    EXPECT_EQ(Sujet(Cles, Kid), String()) << Kid.toStdString();
  EXPECT_EQ(Sujet(u"<html/>"_s, u"ec-sig"_s), String());
  const String SansKid = uR"({"keys": [{"kid": "a", "kty": "RSA", "use": "sig", "x5c": ["%1"]},
      {"kty": "EC", "use": "sig", "x5c": ["%2"]}]})"_s.arg(CertificatBase64("CN=a"), CertificatBase64("CN=seule"));
  // An empty id does match a key that has no "kid": key "a" is passed over and the second one is
  // returned.
  EXPECT_EQ(Sujet(SansKid, String()), u"seule"_s);
}

// A certificate that does not load, whatever its text, ends the reading with the loader's error, even after a
// good key.
TEST(InterpreteurOidc, CertificatIllisibleArreteLaLecture) {
  // The values go between the brackets of x5c as raw JSON, so they carry their own quotes; the
  // last is a number instead of a string. All three are expected to end in the same loader error.
  for (const String& X5c : {u"\"AAAA\""_s, u"\"!!\""_s, u"3"_s}) {
    const String Jeu = uR"({"keys": [{"kid": "bon", "kty": "RSA", "use": "sig", "x5c": ["%1"]},
        {"kid": "a", "kty": "RSA", "use": "sig", "x5c": [%2]}]})"_s.arg(CertificatBase64("CN=bon"), X5c);
    EXPECT_LEVE(TInterpreteurOidc::InterpreterJwks(Jeu), Exception,
                CommencePar(u"Impossible de charger le certificat"_s))
        << X5c.toStdString();
  }
  // A "keys" that is not an array, or text that is not JSON, gives an empty list without an
  // exception.
  EXPECT_TRUE(TInterpreteurOidc::InterpreterJwks(u"{\"keys\": 3}"_s).isEmpty());
  EXPECT_TRUE(TInterpreteurOidc::InterpreterJwks(u"pas du JSON"_s).isEmpty());
}

class InterpreteurOidcFichier : public TEssaiDossierTemporaire {};

TEST_F(InterpreteurOidcFichier, Fichiers) {
  const String LChemin = Chemin(u"oidc.json"_s);
  QFile Fichier(LChemin);
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
  Fichier.write(Decouverte);
  // The file must be closed, and so flushed, before it is read again through its path.
  Fichier.close();
  EXPECT_EQ(TInterpreteurOidc::InterpreterWellKnown(LChemin, u"https://u"_s).ServeurContacte,
            TypeStatutContactServeur::scs_Contacte);
  EXPECT_EQ(TInterpreteurOidc::InterpreterWellKnown(Chemin(u"absent"_s), u"https://u"_s).ServeurContacte,
            TypeStatutContactServeur::scs_Erreur);
  EXPECT_EQ(TInterpreteurOidc::InterpreterWellKnown(String(), String()).ServeurContacte,
            TypeStatutContactServeur::scs_Inconnu);
  // With two strings the arguments are a path and an address, not JSON text. This call returns no
  // status, so a missing file shows only as an empty list.
  EXPECT_TRUE(TInterpreteurOidc::InterpreterJwks(Chemin(u"absent"_s), u"https://u"_s).isEmpty());
}

}  // namespace
