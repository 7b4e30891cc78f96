/*
 * Completes a Signature template and has xmlsec sign it in place. SignerElementXml initialises the
 * library, sets the two methods, rebuilds the key information, then gives the context a key that
 * joins the private key and the certificate. xmlsec reports its errors through a callback that
 * stores them per thread, and LeverErreurXmlSec turns the stored one into an exception. The
 * template is edited before signing, so a later failure leaves it modified.
 */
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
  // 0 means that nothing is noted yet; NoterErreurXmlSec tests it to keep the first error.
  int Raison = 0;
  String Texte;
};
thread_local TErreurXmlSec ErreurXmlSec;

void NoterErreurXmlSec(const char*, int, const char* AFonction, const char*, const char*, int ARaison,
                       const char* AMessage) {
  // xmlsec reports again at each level as a failure travels up its calls, so the first report is
  // the nearest to the cause.
  if (ErreurXmlSec.Raison != 0) return;
  ErreurXmlSec.Raison = ARaison;
  ErreurXmlSec.Texte = QString::fromUtf8(AFonction) + u" : "_s + QString::fromUtf8(AMessage);
}

void Initialiser() {
  static std::once_flag Fait;
  static const char* Echec = nullptr;
  // Echec is written only inside call_once, so threads that return from it can read it without a
  // lock. A failed initialisation is not tried again: each later call raises the same error.
  std::call_once(Fait, [] {
    xmlInitParser();
    if (xmlSecInit() < 0)
      Echec = "xmlSecInit";
    else if (xmlSecCryptoAppInit(nullptr) < 0)
      Echec = "xmlSecCryptoAppInit";
    else if (xmlSecCryptoInit() < 0)
      Echec = "xmlSecCryptoInit";
    // Set once initialised, which installs the default reporter that writes to the console.
    xmlSecErrorsSetCallback(NoterErreurXmlSec);
  });
  if (Echec != nullptr)
    throw Exception(SignatureXml_RS_InitialisationImpossible.Chaine(), {QString::fromLatin1(Echec)});
}

[[noreturn]] void LeverErreurXmlSec(const char* AFonction) {
  // Takes the noted error and empties the slot in one step, so that the next call on this thread
  // starts with none.
  const TErreurXmlSec Erreur = std::exchange(ErreurXmlSec, {});
  OublierErreursOpenSsl();
  throw EExceptionChiffrement(Format(ErreursOpenSsl_RS_SignatureImpossible.Chaine(),
                                     {Erreur.Raison, Erreur.Texte, QString::fromLatin1(AFonction)}));
}

void FixerMethode(xmlNodePtr AParent, const xmlChar* ANom, const String& AMethode) {
  // Looks only at direct children in the XML signature namespace, so the template must already
  // hold the element; it is not created here.
  xmlNodePtr Noeud = xmlSecFindChild(AParent, ANom, xmlSecDSigNs);
  if (Noeud == nullptr)
    throw EExceptionChiffrement(SignatureXml_RS_ElementManquant.Chaine(),
                                {QString::fromUtf8(reinterpret_cast<const char*>(ANom))});
  // xmlSetProp copies the value, so the temporary UTF-8 buffer only has to last for this
  // statement. An existing Algorithm attribute is overwritten.
  xmlSetProp(Noeud, xmlSecAttrAlgorithm, reinterpret_cast<const xmlChar*>(AMethode.toUtf8().constData()));
}

// Only the signer's certificate goes into the key information.
void RemplacerInfoCle(xmlNodePtr ASignature) {
  if (xmlNodePtr Ancienne = xmlSecFindChild(ASignature, xmlSecNodeKeyInfo, xmlSecDSigNs)) {
    // Unlinking must come before freeing, or the parent would keep a pointer to a destroyed node.
    xmlUnlinkNode(Ancienne);
    xmlFreeNode(Ancienne);
  }
  xmlNodePtr Info = xmlSecTmplSignatureEnsureKeyInfo(ASignature, nullptr);
  xmlNodePtr Donnees = Info == nullptr ? nullptr : xmlSecTmplKeyInfoAddX509Data(Info);
  // Adds an empty certificate element; xmlsec fills it while signing, from the certificate that
  // CreerCle attaches to the key.
  if (Donnees == nullptr || xmlSecTmplX509DataAddCertificate(Donnees) == nullptr)
    LeverErreurXmlSec("xmlSecTmplKeyInfoAddX509Data");
}

using PContexteSignature = std::unique_ptr<xmlSecDSigCtx, TLiberePar<xmlSecDSigCtxDestroy>>;
using PCle = std::unique_ptr<xmlSecKey, TLiberePar<xmlSecKeyDestroy>>;
using PDonneesCle = std::unique_ptr<xmlSecKeyData, TLiberePar<xmlSecKeyDataDestroy>>;

// Each object is released from its handle once adopted by the next.
xmlSecKeyPtr CreerCle(EVP_PKEY* AClePrivee, X509* ACertificat) {
  // The adoption below takes over one reference, so an extra one is taken first and the caller's
  // own stays valid. Until the release, ClePrivee gives it back if the adoption fails.
  EVP_PKEY_up_ref(AClePrivee);
  PEVP_PKEY ClePrivee(AClePrivee);
  PDonneesCle Valeur(xmlSecOpenSSLEvpKeyAdopt(ClePrivee.get()));
  if (Valeur == nullptr) LeverErreurXmlSec("xmlSecOpenSSLEvpKeyAdopt");
  ClePrivee.release();
  PCle Cle(xmlSecKeyCreate());
  if (Cle == nullptr || xmlSecKeySetValue(Cle.get(), Valeur.get()) < 0) LeverErreurXmlSec("xmlSecKeySetValue");
  // The key now owns the value; keeping it in the handle as well would free it twice.
  Valeur.release();
  // The X.509 data belongs to the key, hence the bare pointer. The certificate follows the same
  // pattern as the private key: take a reference, adopt, then release.
  xmlSecKeyDataPtr X509 = xmlSecKeyEnsureData(Cle.get(), xmlSecOpenSSLKeyDataX509Id);
  X509_up_ref(ACertificat);
  PX509 Certificat(ACertificat);
  if (X509 == nullptr || xmlSecOpenSSLKeyDataX509AdoptCert(X509, Certificat.get()) < 0)
    LeverErreurXmlSec("xmlSecOpenSSLKeyDataX509AdoptCert");
  Certificat.release();
  return Cle.release();
}

}  // namespace

void SignerElementXml(xmlNode* ASignature, EVP_PKEY* AClePrivee, X509* ACertificat, const String& AMethodeSignature,
                      const String& AMethodeCanonisation) {
  Initialiser();
  // An earlier call on this thread may have left an error noted without raising it; since the
  // first error wins, it would hide the cause of a failure here.
  ErreurXmlSec = {};
  xmlNodePtr InfoSignee = xmlSecFindChild(ASignature, xmlSecNodeSignedInfo, xmlSecDSigNs);
  if (InfoSignee == nullptr) throw EExceptionChiffrement(SignatureXml_RS_ElementManquant.Chaine(), {u"SignedInfo"_s});
  FixerMethode(InfoSignee, xmlSecNodeCanonicalizationMethod, AMethodeCanonisation);
  FixerMethode(InfoSignee, xmlSecNodeSignatureMethod, AMethodeSignature);
  RemplacerInfoCle(ASignature);
  const PContexteSignature Contexte(xmlSecDSigCtxCreate(nullptr));
  if (!Contexte) LeverErreurXmlSec("xmlSecDSigCtxCreate");
  // The context owns signKey and destroys it with itself, so the key needs no handle here, even
  // when signing fails.
  Contexte->signKey = CreerCle(AClePrivee, ACertificat);
  if (xmlSecDSigCtxSign(Contexte.get(), ASignature) < 0) LeverErreurXmlSec("xmlSecDSigCtxSign");
}
