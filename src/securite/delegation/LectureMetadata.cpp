#include "securite/delegation/LectureMetadata.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

IDOMDocument ChargerMetadata(const TBytes& AOctets, const TypeEspacesNoms& AEspaces) {
  const IDOMDocument Document = IDOMDocument::DepuisOctets(AOctets);
  const IDOMElement Racine = Document.documentElement();
  if (Racine.namespaceURI() != QString::fromUtf16(CEspaceNomsMetadataSaml) ||
      (Racine.localName() != u"EntityDescriptor"_s && Racine.localName() != u"EntitiesDescriptor"_s))
    throw Exception(LectureMetadata_RS_RacineIncorrecte_S, {Racine.nodeName()});
  QStringList Declarations;
  for (const auto& [Prefixe, EspaceNoms] : AEspaces)
    Declarations << Format(u"xmlns:%0:s=\"%1:s\""_s, {Prefixe, EspaceNoms});
  Document.SetSelectionNamespaces(Declarations.join(u' '));
  return Document;
}

QList<IRef<ICertificat>> LireCertificatsSignature(const IDOMNode& ANoeud, const String& AXPath, QStringList& AIgnores) {
  QList<IRef<ICertificat>> Certificats;
  int Numero = 0;
  for (const IDOMNode& Texte : ANoeud.selectNodes(AXPath)) {
    ++Numero;
    String Base64 = Texte.nodeValue();
    Base64.remove(QRegularExpression(u"\\s"_s));
    const auto Decodage = QByteArray::fromBase64Encoding(Base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    try {
      if (!Decodage || Base64.isEmpty()) throw Exception(LectureMetadata_RS_Base64Incorrect);
      Certificats << ChargerCertificat(*Decodage);
    } catch (const Exception& E) {
      AIgnores << Format(LectureMetadata_RS_CertificatIgnore_DS, {Numero, E.Message()});
    }
  }
  return Certificats;
}

void TrierClaimsParDescription(QList<TypeClaim>& AClaims) {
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
    return ALire(Octets);
  } catch (const Exception&) {
    AEffacer();
    return TypeStatutContactServeur::scs_Erreur;
  }
}
