/*
 * Common ground of the XML metadata readers. A local copy is read whole and passed as bytes to the
 * reader's callback, which in turn uses the helpers here to set HTML pages aside, load the XML for
 * XPath and collect certificates and claims. The helpers report bad content by raising, and the
 * local-copy routine turns an Exception into a status.
 */
#include "securite/delegation/LectureMetadata.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

bool EstPageHtml(const TBytes& AOctets) {
  static const QRegularExpression Debut(u"^\\x{FEFF}?\\s*<(!doctype\\s+html|html)[\\s>/]"_s,
                                        QRegularExpression::CaseInsensitiveOption);
  // The cut at 1024 bytes may split a UTF-8 character, which does not matter to a pattern anchored
  // at the start.
  return Debut.match(QString::fromUtf8(AOctets.left(1024))).hasMatch();
}

IDOMDocument ChargerMetadata(const TBytes& AOctets, const TypeEspacesNoms& AEspaces) {
  const IDOMDocument Document = IDOMDocument::DepuisOctets(AOctets);
  QStringList Declarations;
  // Gives for instance xmlns:m="urn:oasis:names:tc:SAML:2.0:metadata"; the declarations are then
  // joined by spaces.
  for (const auto& [Prefixe, EspaceNoms] : AEspaces)
    Declarations << Format(u"xmlns:%0:s=\"%1:s\""_s, {Prefixe, EspaceNoms});
  Document.SetSelectionNamespaces(Declarations.join(u' '));
  return Document;
}

QList<IRef<ICertificat>> LireCertificatsSignature(const IDOMNode& ANoeud, const String& AXPath) {
  QList<IRef<ICertificat>> Certificats;
  int Numero = 0;
  for (const IDOMNode& Texte : ANoeud.selectNodes(AXPath)) {
    ++Numero;
    String Base64 = Texte.nodeValue();
    // Certificates are often wrapped over several lines, and the strict decoding below would stop
    // at the first line break.
    Base64.remove(QRegularExpression(u"\\s"_s));
    const auto Decodage = QByteArray::fromBase64Encoding(Base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty text decodes without error, hence its own test. Numero counts from 1 for the
    // message.
    if (!Decodage || Base64.isEmpty()) throw Exception(LectureMetadata_RS_Base64Incorrect_D, {Numero});
    Certificats << ChargerCertificat(*Decodage);
  }
  return Certificats;
}

void TrierClaimsParDescription(QList<TypeClaim>& AClaims) {
  // Stable, so that claims with equal descriptions, empty ones included, keep the document's
  // order.
  std::stable_sort(AClaims.begin(), AClaims.end(), [](const TypeClaim& A, const TypeClaim& B) {
    return A.Description.compare(B.Description, Qt::CaseSensitive) < 0;
  });
}

TypeStatutContactServeur LireDocumentLocal(const String& ANomFichier, const String& AUrl,
                                           const std::function<TypeStatutContactServeur(const TBytes&)>& ALire,
                                           const std::function<void()>& AEffacer) {
  if (ANomFichier.isEmpty() && AUrl.isEmpty()) return TypeStatutContactServeur::scs_Inconnu;
  QFile Fichier(ANomFichier);
  if (ANomFichier.isEmpty() || !Fichier.open(QIODevice::ReadOnly)) return TypeStatutContactServeur::scs_Erreur;
  const TBytes Octets = Fichier.readAll();
  if (Fichier.error() != QFileDevice::NoError) return TypeStatutContactServeur::scs_Erreur;
  try {
    // An exception not derived from Exception passes on to the caller, without AEffacer being
    // called.
    return ALire(Octets);
  } catch (const Exception&) {
    AEffacer();
    return TypeStatutContactServeur::scs_Erreur;
  }
}
