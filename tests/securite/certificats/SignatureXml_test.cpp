/*
 * Signs XML documents through a certificate and has the xmlsec1 program judge the result. SetUp
 * writes the certificate and its key as PEM files in a temporary folder; Signer fills a signature
 * template in memory, and Xmlsec1 runs the program on the document from that same folder. One test
 * has xmlsec1 verify our signature, another has it sign the same template so that both results can
 * be compared, and the last covers refusals.
 */
#include "securite/certificats/SignatureXml.h"

#include "support/CertificatsEssai.h"
#include "objets/xml/HandlesLibXml.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"
#include "plateforme/Exceptions.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/pem.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// An invoice with an enveloped signature still to be filled: %1 is the canonicalisation, %2 the
// signature method, %3 the key information. The empty URI designates the whole document, and the
// enveloped-signature transform takes the Signature element out of the digest; without it, writing
// the signature would change what was digested. There is no white space between the elements, so
// each one is the direct neighbour of the next.
constexpr char Modele[] =
    R"(<?xml version="1.0"?>)"
    R"(<Facture xmlns="urn:norvik:essai"><Montant>12,50</Montant>)"
    R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>)"
    R"(<CanonicalizationMethod Algorithm="%1"/><SignatureMethod Algorithm="%2"/>)"
    R"(<Reference URI=""><Transforms>)"
    R"(<Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/></Transforms>)"
    R"(<DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/><DigestValue/></Reference>)"
    R"(</SignedInfo><SignatureValue/>%3</Signature></Facture>)";

// The template with other methods and another key information than those the signer is given.
QByteArray ModeleAutresMethodes() {
  return QString::fromLatin1(Modele)
      .arg(u"http://www.w3.org/TR/2001/REC-xml-c14n-20010315"_s, u"http://www.w3.org/2000/09/xmldsig#rsa-sha1"_s,
           u"<KeyInfo><KeyName>ancienne</KeyName></KeyInfo>"_s)
      .toUtf8();
}

// Looks among the root's direct children, by local name and without regard to the namespace. Gives
// null when there is none.
xmlNode* ElementSignature(xmlDoc* ADocument) {
  for (xmlNode* Noeud = xmlDocGetRootElement(ADocument)->children; Noeud != nullptr; Noeud = Noeud->next)
    if (Noeud->type == XML_ELEMENT_NODE && xmlStrEqual(Noeud->name, BAD_CAST "Signature")) return Noeud;
  return nullptr;
}

// The buffer comes from libxml2's allocator, so it goes back through xmlFree once its bytes are
// copied.
QByteArray Texte(xmlDoc* ADocument) {
  xmlChar* Octets = nullptr;
  int Taille = 0;
  xmlDocDumpMemory(ADocument, &Octets, &Taille);
  QByteArray Texte(reinterpret_cast<const char*>(Octets), Taille);
  xmlFree(Octets);
  return Texte;
}

// Text of the first such element that has neither prefix nor attributes, or empty when none
// matches. Line breaks are removed because two signers may wrap the same base64 differently.
QByteArray Element(const QByteArray& AXml, const char* ANom) {
  const QRegularExpression Motif(u"<%1>([^<]*)</%1>"_s.arg(QString::fromLatin1(ANom)));
  return Motif.match(QString::fromUtf8(AXml)).captured(1).remove(u'\n').toUtf8();
}

class SignatureXml : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    TOptionsCertificatEssai Options;
    Options.Sujet = "C=FR,O=Norvik,CN=Signataire XML";
    FCertificat = CreerCertificat(CreerCertificatEssai(Options));
    // These files give xmlsec1 the same certificate and key that FCertificat signs with, under the
    // names used in its arguments.
    Ecrire(u"cert.pem"_s, [&](BIO* AFlux) { PEM_write_bio_X509(AFlux, FCertificat->GetContexte(false)->Certificat); });
    Ecrire(u"cle.pem"_s,
           [](BIO* AFlux) { PEM_write_bio_PrivateKey(AFlux, CleEssai(), nullptr, nullptr, 0, nullptr, nullptr); });
  }

  // The file is complete once this returns: releasing Flux flushes and closes it.
  void Ecrire(const QString& ANom, const std::function<void(BIO*)>& AEcriture) {
    const PBIO Flux(BIO_new_file(QFile::encodeName(FDossier.filePath(ANom)).constData(), "w"));
    AEcriture(Flux.get());
  }

  // SignerXml changes the parsed tree in place, so the document is turned back into text
  // afterwards.
  QByteArray Signer(const QByteArray& AModele) {
    const PxmlDoc Document(xmlReadMemory(AModele.constData(), static_cast<int>(AModele.size()), nullptr, nullptr, 0));
    FCertificat->SignerXml(ElementSignature(Document.get()), QString::fromUtf16(MethodeSignatureRsaSha256),
                           QString::fromUtf16(MethodeCanonisationExclusive));
    return Texte(Document.get());
  }

  // xmlsec1's exit code, the file written first.
  int Xmlsec1(const QStringList& AArguments, const QByteArray& ADocument, QByteArray* ASortie = nullptr) {
    QFile Fichier(FDossier.filePath(u"document.xml"_s));
    Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
    Fichier.write(ADocument);
    Fichier.close();
    QProcess Xmlsec;
    // Lets the arguments name cert.pem, cle.pem and document.xml without a path.
    Xmlsec.setWorkingDirectory(FDossier.path());
    Xmlsec.start(u"xmlsec1"_s, AArguments + QStringList{u"document.xml"_s});
    Xmlsec.waitForFinished(30000);
    if (ASortie != nullptr) *ASortie = Xmlsec.readAllStandardOutput();
    // After a crash the exit code means nothing, so -1 is returned instead.
    return Xmlsec.exitStatus() == QProcess::NormalExit ? Xmlsec.exitCode() : -1;
  }

  IRef<ICertificat> FCertificat;
};

}  // namespace

// Our signature verifies with xmlsec1, with the given methods and our certificate as the only key
// information; a change of the signed content then fails.
TEST_F(SignatureXml, VerifieeParXmlsec1) {
  // The template asks for RSA-SHA1, inclusive canonicalisation and a key name, so the checks below
  // show that the signer's own parameters replace what was there.
  const QByteArray Signe = Signer(ModeleAutresMethodes());
  EXPECT_TRUE(Signe.contains(R"(<SignatureMethod Algorithm="http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"/>)"));
  EXPECT_TRUE(Signe.contains(R"(<CanonicalizationMethod Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/>)"));
  EXPECT_FALSE(Signe.contains("ancienne"));
  EXPECT_EQ(Signe.count("<X509Certificate>"), 1);
  unsigned char* Der = nullptr;
  const int Taille = i2d_X509(FCertificat->GetContexte(false)->Certificat, &Der);
  // The element holds the DER encoding of the certificate in base64, byte for byte what i2d_X509
  // gives.
  EXPECT_EQ(QByteArray::fromBase64(Element(Signe, "X509Certificate")),
            QByteArray(reinterpret_cast<char*>(Der), Taille));
  OPENSSL_free(Der);

  const QStringList Verifier{u"--verify"_s, u"--trusted-pem"_s, u"cert.pem"_s};
  // The intact document must pass first; otherwise the failure after the change below would prove
  // nothing.
  EXPECT_EQ(Xmlsec1(Verifier, Signe), 0);
  QByteArray Altere = Signe;
  Altere.replace("12,50", "99,50");
  EXPECT_NE(Xmlsec1(Verifier, Altere), 0);
}

// xmlsec1 signing the same template with the same key gives the same digest and signature: RSA PKCS#1 v1.5
// is deterministic, so both sides canonicalise, digest and sign alike.
TEST_F(SignatureXml, CommeXmlsec1) {
  // The methods are already those given to SignerXml, since xmlsec1 takes them from the template.
  // The empty X509Certificate is the place where it puts the certificate.
  const QByteArray LModele = QString::fromLatin1(Modele)
                                 .arg(QString::fromUtf16(MethodeCanonisationExclusive),
                                      QString::fromUtf16(MethodeSignatureRsaSha256),
                                      u"<KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo>"_s)
                                 .toUtf8();
  QByteArray ParXmlsec;
  // The certificate follows the key in the same argument, which ties the two together for xmlsec1.
  ASSERT_EQ(Xmlsec1({u"--sign"_s, u"--privkey-pem"_s, u"cle.pem,cert.pem"_s}, LModele, &ParXmlsec), 0);
  const QByteArray Signe = Signer(LModele);
  // Element returns an empty text when nothing matches, and two empty texts would compare equal
  // below.
  EXPECT_FALSE(Element(Signe, "SignatureValue").isEmpty());
  EXPECT_EQ(Element(Signe, "DigestValue"), Element(ParXmlsec, "DigestValue"));
  EXPECT_EQ(Element(Signe, "SignatureValue"), Element(ParXmlsec, "SignatureValue"));
  EXPECT_EQ(Xmlsec1({u"--verify"_s, u"--trusted-pem"_s, u"cert.pem"_s}, ParXmlsec), 0);
}

TEST_F(SignatureXml, Refus) {
  // The placeholders are left as they are: SignerXml receives both methods as parameters. The
  // refusals share this one tree, so the step that damages it comes last.
  const PxmlDoc Document(xmlReadMemory(Modele, static_cast<int>(qstrlen(Modele)), nullptr, nullptr, 0));
  xmlNode* Signature = ElementSignature(Document.get());
  // An unknown method is refused when xmlsec signs, hence a message naming xmlSecDSigCtxSign.
  EXPECT_LEVE(
      FCertificat->SignerXml(Signature, u"urn:methode:inconnue"_s, QString::fromUtf16(MethodeCanonisationExclusive)),
      EExceptionChiffrement, CommencePar(u"Signature impossible (xmlSecDSigCtxSign, 0x"_s));

  TOptionsCertificatEssai SansCle;
  SansCle.AvecClePrivee = false;
  EXPECT_THROW(CreerCertificat(CreerCertificatEssai(SansCle))
                   ->SignerXml(Signature, QString::fromUtf16(MethodeSignatureRsaSha256),
                               QString::fromUtf16(MethodeCanonisationExclusive)),
               EExceptionChiffrement);

  // SignedInfo is the first child of Signature. It must be unlinked before it is freed, or the
  // tree would keep a pointer to released memory and free it again with the document.
  xmlNode* InfoSignee = Signature->children;
  xmlUnlinkNode(InfoSignee);
  xmlFreeNode(InfoSignee);
  EXPECT_LEVE(FCertificat->SignerXml(Signature, QString::fromUtf16(MethodeSignatureRsaSha256),
                                     QString::fromUtf16(MethodeCanonisationExclusive)),
              EExceptionChiffrement,
              u"Signature XML impossible : l'élément SignedInfo manque au modèle de signature."_s);
}
