/*
 * Collects service addresses and writes an encryption certificate into a metadata tree; both
 * functions work on their arguments and keep no state.
 */
#include "securite/delegation/AlimentationMetadata.h"

#include "objets/xml/XMLUtils.h"
#include "securite/delegation/LectureMetadata.h"

QStringList UrlsServiceDelegation(IInterface* AParametres, IFournisseurUrlSecondaires* AFournisseur) {
  QStringList Urls;
  // Settings without this extension add no address; with no supplier either, the list comes back
  // empty.
  if (const IRef<IUrlServiceDelegation> Extension = Interroger<IUrlServiceDelegation>(AParametres))
    Urls << Extension->GetUrlService();
  if (AFournisseur) Urls << AFournisseur->GetUrlsSecondaires();
  return Urls;
}

void AjouterCleChiffrement(const IDOMNode& ANoeudPere, ICertificat& ACertificat) {
  const String Metadata = QString::fromUtf16(CEspaceNomsMetadataSaml);
  const String Signature = QString::fromUtf16(CEspaceNomsSignatureXml);
  // KeyDescriptor belongs to the metadata namespace, KeyInfo and what it holds to the XML
  // signature one.
  const IDOMNode Cle = TXMLUtils::AjouterNoeudFilsNS(ANoeudPere, Metadata, u"KeyDescriptor"_s);
  TXMLUtils::AffecterAttributNS(Cle, Metadata, u"use"_s, u"encryption"_s);
  // The DOM declares each element's namespace on it: KeyInfo carries its own "xmlns".
  const IDOMNode Info = TXMLUtils::AjouterNoeudFilsNS(Cle, Signature, u"KeyInfo"_s);
  const IDOMNode Donnees = TXMLUtils::AjouterNoeudFilsNS(Info, Signature, u"X509Data"_s);
  const IDOMNode Certificat = TXMLUtils::AjouterNoeudFilsNS(Donnees, Signature, u"X509Certificate"_s);
  // Qt's Base64 has no line breaks, and no PEM header or footer is added.
  TXMLUtils::AffecterTexte(Certificat, QString::fromLatin1(OctetsCertificat(ACertificat).toBase64()));
}
