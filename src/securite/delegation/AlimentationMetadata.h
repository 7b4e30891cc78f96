#pragma once
// The service-provider side of a metadata document that SAML and WS-Federation settings write for their
// provider: the addresses at which the hosting program receives the answers, and its encryption key.

#include "noyau/interfaces/I_FournisseurUrlSecondaires.h"
#include "objets/xml/DomXml.h"
#include "plateforme/Interface.h"
#include "securite/certificats/Certificat.h"

#include <QStringList>

struct IAlimentationMetadata : IInterface {
  static constexpr TGUID IID = TGUID::De("{95790E88-8988-4D33-9A19-89BA1295CBE9}");
  // ACertificat may be nil: no key is then written.
  virtual void AlimenterMetadata(const IDOMNode& ANoeudPere, ICertificat* ACertificat) = 0;

protected:
  ~IAlimentationMetadata() = default;
};

// The hosting program's main service address, added to the settings as an extension under this GUID.
struct IUrlServiceDelegation : IInterface {
  static constexpr TGUID IID = TGUID::De("{0EC6ABB1-AE45-4AC1-8534-7987916F9B6F}");
  virtual String GetUrlService() = 0;

protected:
  ~IUrlServiceDelegation() = default;
};

// The extension's address first, when AParametres carries one, then those of AFournisseur (may be nil).
QStringList UrlsServiceDelegation(IInterface* AParametres, IFournisseurUrlSecondaires* AFournisseur);

// Appends to ANoeudPere a "KeyDescriptor" for encryption holding the certificate in Base64.
void AjouterCleChiffrement(const IDOMNode& ANoeudPere, ICertificat& ACertificat);
