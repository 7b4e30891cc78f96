#pragma once
// Reads an OpenID Connect provider's discovery document (issuer, key-set, end-session and user-information
// URLs, supported claims) and its key set (signing and encryption certificates). The documents come from
// outside servers: a key of an unknown type or use, or without certificate, is left out; a certificate that
// does not load ends the reading of the key set with the loader's error.

#include "noyau/types/Type_Claim.h"
#include "noyau/types/Type_StatutContactServeur.h"
#include "plateforme/ChaineRessource.h"
#include "securite/identifiants/Type_JWK.h"

#include <QList>
#include <QStringList>

inline constexpr TChaineRessource InterpreteurOidc_RS_CleIgnoree_SS{u"Clé « %s » du jeu de clés ignorée : %s",
                                                                    u"InterpreteurOidc_RS_CleIgnoree_SS"};
inline constexpr TChaineRessource InterpreteurOidc_RS_TypeInconnu{u"type de clé inconnu",
                                                                  u"InterpreteurOidc_RS_TypeInconnu"};
inline constexpr TChaineRessource InterpreteurOidc_RS_UsageInconnu{u"usage de clé inconnu",
                                                                   u"InterpreteurOidc_RS_UsageInconnu"};
inline constexpr TChaineRessource InterpreteurOidc_RS_SansCertificat{u"pas de certificat (x5c)",
                                                                     u"InterpreteurOidc_RS_SansCertificat"};

struct TypeResultatInterpretationWellKnown {
  String Issuer;
  String JwksUri;
  String UrlLogout;
  String UserInfoEndPoint;
  QList<TypeClaim> Claims;
  TypeStatutContactServeur ServeurContacte = TypeStatutContactServeur::scs_Inconnu;
};

class TInterpreteurOidc final {
public:
  TInterpreteurOidc() = delete;

  // The local copy ANomFichier of the document at AUrlWellKnown: scs_Inconnu with neither, scs_Erreur when
  // the file cannot be read.
  static TypeResultatInterpretationWellKnown InterpreterWellKnown(const String& ANomFichier,
                                                                  const String& AUrlWellKnown);
  // The document's text: scs_Contacte, with empty fields and no claims when it is no JSON object.
  static TypeResultatInterpretationWellKnown InterpreterWellKnownJson(const String& AStrJson);
  // The RSA and EC keys of use "sig" or "enc" that carry a certificate, in document order; a key without
  // "kid" ends the reading once taken. AIgnores, when given, receives why a key was left out. Raises the
  // certificate loader's error for a certificate that does not decode or load.
  static QList<TypeJwk> InterpreterJwks(const String& AStrJson, QStringList* AIgnores = nullptr);
  // Empty with neither file nor URL, or when the file cannot be read; raises as the text's reading.
  static QList<TypeJwk> InterpreterJwks(const String& ANomFichier, const String& AUrlJwks);
  // The certificate of the signing key whose "kid" is AKeyId ("" for the key without one); nil when the set
  // has none. Raises when that key's certificate does not load.
  static IRef<ICertificat> RechercherCertificatSignatureDansJwks(const String& AStrJson, const String& AKeyId);

private:
  // Keys whose "kid" is not AKeyId are skipped when one is sought. The key that matches is taken only for
  // AUtilisation, and ends the reading.
  static QList<TypeJwk> LireCles(const String& AStrJson, const String& AKeyId, TypeUseJwk AUtilisation,
                                 QStringList* AIgnores);
};
