#pragma once
// Reads a SAML 2.0 identity provider's metadata: its single sign-on URL (redirect binding), the attributes
// it offers and its signing certificates. The first identity-provider descriptor that announces SAML 2.0
// is read, whether its entity is the root or sits in an EntitiesDescriptor.

#include "securite/delegation/LectureMetadata.h"

inline constexpr TChaineRessource InterpreteurMetadataSaml_RS_AttributIncomplet{
    u"Attribut des métadonnées SAML sans « Name » ou « FriendlyName »",
    u"InterpreteurMetadataSaml_RS_AttributIncomplet"};

class TInterpreteurMetadataSaml final {
public:
  TInterpreteurMetadataSaml() = delete;

  struct TResultatInterpretation {
    String UrlLogin;
    QList<TypeClaim> Claims;
    TypeStatutContactServeur ServeurWsFedContacte = TypeStatutContactServeur::scs_Inconnu;
    QList<IRef<ICertificat>> CertificatsSignature;
  };

  // The local copy ANomFichier of the document at AUrlMetadata (see LireDocumentLocal).
  static TResultatInterpretation Interpreter(const String& ANomFichier, const String& AUrlMetadata);
  // The document's bytes: scs_Contacte once read, also without a SAML 2.0 descriptor (a document of another
  // kind, an HTML page among them). Raises for bytes that are not XML, for a signing certificate that cannot
  // be loaded and for an attribute without "Name" or "FriendlyName".
  static TResultatInterpretation InterpreterOctets(const TBytes& AOctets);
};
