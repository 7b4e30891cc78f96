/*
 * Reads the two JSON documents of an OpenID Connect provider, either from text or from a local
 * copy whose text is then handed to the same reader. The discovery document gives a result with a
 * contact status, while the key set gives only a list, so that an unreadable file and a set
 * without usable keys look alike there. Listing the signing and encryption keys and searching for
 * one signing certificate share a single loop, steered by the key id sought. Nothing is kept
 * between calls.
 */
#include "securite/delegation/InterpreteurOidc.h"

#include "objets/json/JSONUtilitaire.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <boost/json.hpp>

#include <QFile>

namespace {

// The whole file as text, or false.
bool LireFichier(const String& ANomFichier, String& ATexte) {
  QFile Fichier(ANomFichier);
  if (ANomFichier.isEmpty() || !Fichier.open(QIODevice::ReadOnly)) return false;
  const TBytes Octets = Fichier.readAll();
  // readAll returns what it could read even when it fails midway, so the error is checked
  // afterwards; ATexte is written only for a complete read.
  if (Fichier.error() != QFileDevice::NoError) return false;
  ATexte = QString::fromUtf8(Octets);
  return true;
}

// Only the text comes back, without a sign of whether the member was found. The key reader needs
// no more: an empty type or use matches none of the accepted values and leaves the key out.
String Chaine(const boost::json::object& AObjet, const char16_t* ANom) {
  String Valeur;
  TJSONUtilitaire::GetStringNative(&AObjet, QString::fromUtf16(ANom), Valeur);
  return Valeur;
}

}  // namespace

TypeResultatInterpretationWellKnown TInterpreteurOidc::InterpreterWellKnown(const String& ANomFichier,
                                                                            const String& AUrlWellKnown) {
  TypeResultatInterpretationWellKnown Resultat;
  // With neither name the status keeps its initial scs_Inconnu. With a URL but no file name,
  // LireFichier refuses the empty name and the status becomes scs_Erreur.
  if (ANomFichier.isEmpty() && AUrlWellKnown.isEmpty()) return Resultat;
  String Texte;
  if (!LireFichier(ANomFichier, Texte)) {
    Resultat.ServeurContacte = TypeStatutContactServeur::scs_Erreur;
    return Resultat;
  }
  return InterpreterWellKnownJson(Texte);
}

TypeResultatInterpretationWellKnown TInterpreteurOidc::InterpreterWellKnownJson(const String& AStrJson) {
  TypeResultatInterpretationWellKnown Resultat;
  Resultat.ServeurContacte = TypeStatutContactServeur::scs_Contacte;
  const std::unique_ptr<boost::json::object> Document = TJSONUtilitaire::Parse(AStrJson);
  // An error page or an empty file was read all the same: it names nothing.
  if (!Document) return Resultat;
  Resultat.Issuer = Chaine(*Document, u"issuer");
  Resultat.JwksUri = Chaine(*Document, u"jwks_uri");
  Resultat.UrlLogout = Chaine(*Document, u"end_session_endpoint");
  Resultat.UserInfoEndPoint = Chaine(*Document, u"userinfo_endpoint");
  const boost::json::array* Claims = nullptr;
  // The list holds claim names only, so each description stays empty; entries that are not strings
  // are passed over.
  if (TJSONUtilitaire::GetTableau(Document.get(), u"claims_supported"_s, Claims)) {
    for (const boost::json::value& Claim : *Claims)
      if (const boost::json::string* Texte = Claim.if_string())
        Resultat.Claims << TypeClaim{QString::fromUtf8(Texte->data(), static_cast<qsizetype>(Texte->size())), String()};
  }
  return Resultat;
}

QList<TypeJwk> TInterpreteurOidc::InterpreterJwks(const String& AStrJson, QStringList* AIgnores) {
  return LireCles(AStrJson, String(), TypeUseJwk::UJ_SIGNATURE, AIgnores);
}

IRef<ICertificat> TInterpreteurOidc::RechercherCertificatSignatureDansJwks(const String& AStrJson,
                                                                           const String& AKeyId) {
  // The id is compared again because a search for "" makes LireCles return the named keys it met
  // before the unnamed one; without the test the first of them would be taken.
  for (const TypeJwk& Cle : LireCles(AStrJson, AKeyId, TypeUseJwk::UJ_SIGNATURE, nullptr))
    if (Cle.Kid == AKeyId) return Cle.Certificat;
  return nullptr;
}

QList<TypeJwk> TInterpreteurOidc::LireCles(const String& AStrJson, const String& AKeyId, TypeUseJwk AUtilisation,
                                           QStringList* AIgnores) {
  QList<TypeJwk> Cles;
  const std::unique_ptr<boost::json::object> Document = TJSONUtilitaire::Parse(AStrJson);
  const boost::json::array* Tableau = nullptr;
  // Text that is no JSON object, or has no "keys" array, gives an empty list and adds no reason to
  // AIgnores.
  if (!Document || !TJSONUtilitaire::GetTableau(Document.get(), u"keys"_s, Tableau)) return Cles;
  const auto Ignorer = [&](const String& AKid, const TChaineRessource& ARaison) {
    if (AIgnores) *AIgnores << Format(InterpreteurOidc_RS_CleIgnoree_SS, {AKid, ARaison.Chaine()});
  };
  for (const boost::json::value& Valeur : *Tableau) {
    const boost::json::object* Cle = Valeur.if_object();
    if (!Cle) continue;
    const String Kid = Chaine(*Cle, u"kid");
    // Without a sought key id, only a key without one matches: it is the provider's one key of that use.
    const bool Correspond = Kid == AKeyId;
    // Example: for "k2" sought as a signing key among k1 (sig), k2 (enc) and k2 (sig), this line
    // skips k1, the test of the use below passes over the second key, and the third is taken and
    // ends the loop.
    if (!AKeyId.isEmpty() && !Correspond) continue;
    const String Type = Chaine(*Cle, u"kty");
    if (Type != u"RSA"_s && Type != u"EC"_s) {
      Ignorer(Kid, InterpreteurOidc_RS_TypeInconnu);
      continue;
    }
    const String Usage = Chaine(*Cle, u"use");
    TypeJwk Jwk;
    Jwk.Kid = Kid;
    if (Usage == u"sig"_s) {
      Jwk.Utilisation = TypeUseJwk::UJ_SIGNATURE;
    } else if (Usage == u"enc"_s) {
      Jwk.Utilisation = TypeUseJwk::UJ_ENCRYPT;
    } else {
      Ignorer(Kid, InterpreteurOidc_RS_UsageInconnu);
      continue;
    }
    if (Correspond && Jwk.Utilisation != AUtilisation) continue;
    const boost::json::array* Chaine5c = nullptr;
    // The test for an empty array must precede front(), which needs at least one element.
    if (!TJSONUtilitaire::GetTableau(Cle, u"x5c"_s, Chaine5c) || Chaine5c->empty()) {
      Ignorer(Kid, InterpreteurOidc_RS_SansCertificat);
      continue;
    }
    // A certificate that does not decode or load ends the reading with the loader's error.
    const boost::json::string* Premier = Chaine5c->front().if_string();
    // In a JWK the first x5c entry is the certificate of the key itself; those after it are its
    // chain and are not read. An entry that is not a string goes to the loader as empty bytes.
    const QByteArray Base64 = Premier ? QByteArray(Premier->data(), static_cast<qsizetype>(Premier->size()))
                                      : QByteArray();
    Jwk.Certificat = ChargerCertificat(QByteArray::fromBase64(Base64));
    Cles << Jwk;
    if (Correspond) break;
  }
  return Cles;
}

QList<TypeJwk> TInterpreteurOidc::InterpreterJwks(const String& ANomFichier, const String& AUrlJwks) {
  String Texte;
  if ((ANomFichier.isEmpty() && AUrlJwks.isEmpty()) || !LireFichier(ANomFichier, Texte)) return {};
  // With one argument this calls the overload that takes JSON text; two strings would select this
  // file overload again.
  return InterpreterJwks(Texte);
}
