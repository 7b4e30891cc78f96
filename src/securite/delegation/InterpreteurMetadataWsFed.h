#pragma once
// Reads a WS-Federation provider's federation metadata: the passive requestor endpoint of its security
// token service (the login URL), the claims it offers and its signing certificates. The entity may be the
// root or sit in an EntitiesDescriptor; the descriptor's type is recognised whatever prefix its document
// gives the federation namespace.

#include "securite/delegation/LectureMetadata.h"
#include "securite/delegation/ParamAuthWsFed.h"

inline constexpr TChaineRessource InterpreteurMetadataWsFed_RS_ClaimSansUri{
    u"Type de claim des métadonnées WS-Federation sans « Uri »", u"InterpreteurMetadataWsFed_RS_ClaimSansUri"};

class TInterpreteurMetadataWsFed final {
public:
  TInterpreteurMetadataWsFed() = delete;

  struct TResultatInterpretation {
    // Only UrlLogin and Claims are filled.
    TypeParamAuthWsFed ParamAuthWsFed;
    TypeStatutContactServeur ServeurWsFedContacte = TypeStatutContactServeur::scs_Inconnu;
    QList<IRef<ICertificat>> CertificatsSignature;
  };

  // The local copy ANomFichier of the document at AUrlMetadata (see LireDocumentLocal).
  static TResultatInterpretation Interpreter(const String& ANomFichier, const String& AUrlMetadata);
  // The document's bytes: scs_Contacte once read, also without a token service descriptor (a document of
  // another kind, an HTML page among them). Raises for bytes that are not XML, for a signing certificate that
  // cannot be loaded and for an offered claim type without "Uri".
  static TResultatInterpretation InterpreterOctets(const TBytes& AOctets);
};
