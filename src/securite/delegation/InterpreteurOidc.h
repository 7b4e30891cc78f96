#pragma once
// Reads an OpenID Connect provider's discovery document (issuer, key-set, end-session and user-information
// URLs, supported claims) and its key set (signing and encryption certificates). The documents come from
// outside servers: a key of an unknown type or use, or whose certificate does not load, is left out.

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
inline constexpr TChaineRessource InterpreteurOidc_RS_Base64Incorrect{u"le certificat n'est pas du Base64 correct",
                                                                      u"InterpreteurOidc_RS_Base64Incorrect"};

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
  // the file cannot be read or is not a JSON object.
  static TypeResultatInterpretationWellKnown InterpreterWellKnown(const String& ANomFichier,
                                                                  const String& AUrlWellKnown);
  // The document's text: scs_Contacte for a JSON object, scs_Erreur with empty fields otherwise.
  static TypeResultatInterpretationWellKnown InterpreterWellKnownJson(const String& AStrJson);
  // The RSA and EC keys of use "sig" or "enc" that carry a certificate, in document order; a key without
  // "kid" ends the reading once taken. AIgnores, when given, receives why a key was left out.
  static QList<TypeJwk> InterpreterJwks(const String& AStrJson, QStringList* AIgnores = nullptr);
  // Empty with neither file nor URL, or when the file cannot be read.
  static QList<TypeJwk> InterpreterJwks(const String& ANomFichier, const String& AUrlJwks);
  // The certificate of the signing key whose "kid" is AKeyId ("" for the key without one); nil when the set
  // has none.
  static IRef<ICertificat> RechercherCertificatSignatureDansJwks(const String& AStrJson, const String& AKeyId);

private:
  // Keys whose "kid" is not AKeyId are skipped when one is sought. The key that matches is taken only for
  // AUtilisation, and ends the reading.
  static QList<TypeJwk> LireCles(const String& AStrJson, const String& AKeyId, TypeUseJwk AUtilisation,
                                 QStringList* AIgnores);
};
