#include "securite/certificats/SignatureXml.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>

#include <memory>
#include <mutex>
#include <utility>

namespace {

// The first error xmlsec reported during the current call of this thread.
struct TErreurXmlSec {
  int Raison = 0;
  String Texte;
};
thread_local TErreurXmlSec ErreurXmlSec;

void NoterErreurXmlSec(const char*, int, const char* AFonction, const char*, const char*, int ARaison,
                       const char* AMessage) {
  if (ErreurXmlSec.Raison != 0)
    return;
  ErreurXmlSec.Raison = ARaison;
  ErreurXmlSec.Texte = QString::fromUtf8(AFonction) + u" : "_s + QString::fromUtf8(AMessage);
}

void Initialiser() {
  static std::once_flag fait;
  static const char* echec = nullptr;
  std::call_once(fait, [] {
    xmlInitParser();
    if (xmlSecInit() < 0)
      echec = "xmlSecInit";
    else if (xmlSecCryptoAppInit(nullptr) < 0)
      echec = "xmlSecCryptoAppInit";
    else if (xmlSecCryptoInit() < 0)
      echec = "xmlSecCryptoInit";
    // Set once initialised, which installs the default reporter that writes to the console.
    xmlSecErrorsSetCallback(NoterErreurXmlSec);
  });
  if (echec != nullptr)
    throw Exception(SignatureXml_RS_InitialisationImpossible.Chaine(), {QString::fromLatin1(echec)});
}

[[noreturn]] void LeverErreurXmlSec(const char* AFonction) {
  const TErreurXmlSec erreur = std::exchange(ErreurXmlSec, {});
  OublierErreursOpenSsl();
  throw EExceptionChiffrement(Format(ErreursOpenSsl_RS_SignatureImpossible.Chaine(),
                                     {erreur.Raison, erreur.Texte, QString::fromLatin1(AFonction)}));
}

void FixerMethode(xmlNodePtr AParent, const xmlChar* ANom, const String& AMethode) {
  xmlNodePtr noeud = xmlSecFindChild(AParent, ANom, xmlSecDSigNs);
  if (noeud == nullptr)
    throw EExceptionChiffrement(SignatureXml_RS_ElementManquant.Chaine(),
                                {QString::fromUtf8(reinterpret_cast<const char*>(ANom))});
  xmlSetProp(noeud, xmlSecAttrAlgorithm, reinterpret_cast<const xmlChar*>(AMethode.toUtf8().constData()));
}

// Only the signer's certificate goes into the key information.
void RemplacerInfoCle(xmlNodePtr ASignature) {
  if (xmlNodePtr ancienne = xmlSecFindChild(ASignature, xmlSecNodeKeyInfo, xmlSecDSigNs)) {
    xmlUnlinkNode(ancienne);
    xmlFreeNode(ancienne);
  }
  xmlNodePtr info = xmlSecTmplSignatureEnsureKeyInfo(ASignature, nullptr);
  xmlNodePtr donnees = info == nullptr ? nullptr : xmlSecTmplKeyInfoAddX509Data(info);
  if (donnees == nullptr || xmlSecTmplX509DataAddCertificate(donnees) == nullptr)
    LeverErreurXmlSec("xmlSecTmplKeyInfoAddX509Data");
}

using PContexteSignature = std::unique_ptr<xmlSecDSigCtx, TLiberePar<xmlSecDSigCtxDestroy>>;
using PCle = std::unique_ptr<xmlSecKey, TLiberePar<xmlSecKeyDestroy>>;
using PDonneesCle = std::unique_ptr<xmlSecKeyData, TLiberePar<xmlSecKeyDataDestroy>>;

// Each object is released from its handle once adopted by the next.
xmlSecKeyPtr CreerCle(EVP_PKEY* AClePrivee, X509* ACertificat) {
  EVP_PKEY_up_ref(AClePrivee);
  PEVP_PKEY clePrivee(AClePrivee);
  PDonneesCle valeur(xmlSecOpenSSLEvpKeyAdopt(clePrivee.get()));
  if (valeur == nullptr)
    LeverErreurXmlSec("xmlSecOpenSSLEvpKeyAdopt");
  clePrivee.release();
  PCle cle(xmlSecKeyCreate());
  if (cle == nullptr || xmlSecKeySetValue(cle.get(), valeur.get()) < 0)
    LeverErreurXmlSec("xmlSecKeySetValue");
  valeur.release();
  xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(cle.get(), xmlSecOpenSSLKeyDataX509Id);
  X509_up_ref(ACertificat);
  PX509 certificat(ACertificat);
  if (x509 == nullptr || xmlSecOpenSSLKeyDataX509AdoptCert(x509, certificat.get()) < 0)
    LeverErreurXmlSec("xmlSecOpenSSLKeyDataX509AdoptCert");
  certificat.release();
  return cle.release();
}

} // namespace

void SignerElementXml(xmlNode* ASignature, EVP_PKEY* AClePrivee, X509* ACertificat, const String& AMethodeSignature,
                      const String& AMethodeCanonisation) {
  Initialiser();
  ErreurXmlSec = {};
  xmlNodePtr infoSignee = xmlSecFindChild(ASignature, xmlSecNodeSignedInfo, xmlSecDSigNs);
  if (infoSignee == nullptr)
    throw EExceptionChiffrement(SignatureXml_RS_ElementManquant.Chaine(), {u"SignedInfo"_s});
  FixerMethode(infoSignee, xmlSecNodeCanonicalizationMethod, AMethodeCanonisation);
  FixerMethode(infoSignee, xmlSecNodeSignatureMethod, AMethodeSignature);
  RemplacerInfoCle(ASignature);
  const PContexteSignature contexte(xmlSecDSigCtxCreate(nullptr));
  if (!contexte)
    LeverErreurXmlSec("xmlSecDSigCtxCreate");
  contexte->signKey = CreerCle(AClePrivee, ACertificat);
  if (xmlSecDSigCtxSign(contexte.get(), ASignature) < 0)
    LeverErreurXmlSec("xmlSecDSigCtxSign");
}
