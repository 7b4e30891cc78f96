#pragma once
// The settings of a protocol whose provider publishes a metadata document (SAML, WS-Federation): the local
// copy that the hosting program's file-update manager keeps, the signing certificates and the contact
// status read from it, the service addresses written into our side of the document. C is the protocol's
// class, which reads its document (LireMetadata) and names its file and default name:
//   static constexpr char16_t CFormatFichier[];  // from the Id ("%s": the GUID text with its braces)
//   static constexpr char16_t CNomParDefaut[];   // the name of settings created without one

#include "securite/delegation/AlimentationMetadata.h"
#include "securite/delegation/DocumentFournisseur.h"
#include "securite/delegation/ParametresDelegationAuthentification.h"

template <class C, Interface... I>
class TParametresDelegationAvecMetadata : public TParametresDelegationProtocole<IAlimentationMetadata, I...> {
  using TBase = TParametresDelegationProtocole<IAlimentationMetadata, I...>;

public:
  // Subscribed to the manager, and the document declared to it when there is a folder and an Id.
  TParametresDelegationAvecMetadata(TypeDelegationAuthentification AProtocole, const TGUID& AId, const String& ANom,
                                    const TGUID& AIdSourceIdentifiant,
                                    const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                                    const IRef<IDossierSpecial>& ADossier,
                                    const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire,
                                    const IRef<IFournisseurUrlSecondaires>& AFournisseurUrls)
      : TBase(AAccesseur),
        FMetadata(
            AGestionnaire, ADossier, C::CFormatFichier, [this] { return this->GetId(); },
            [this](bool ALire) { SurReponse(ALire); }),
        FFournisseurUrls(AFournisseurUrls) {
    this->SetProtocole(AProtocole);
    TParametresDelegationAuthentification::Initialiser(AId, ANom, AIdSourceIdentifiant);
    FMetadata.Declarer(AId);
  }

  // Settings that arrive serialised: no Id yet, no manager, no folder.
  static TParametresDelegationAuthentification* CreerVide() {
    return ::Creer<C>(TGUID{}, String(), TGUID{}, nullptr, nullptr, nullptr, nullptr);
  }
  // Settings of the factory by protocol, without accessor, manager nor folder (the console sets none).
  static IRef<IParametresDelegationAuthentification> CreerParametres(const TGUID& AId, const String& ANom,
                                                                     const TGUID& AIdSourceIdentifiant) {
    const String Nom = ANom.isEmpty() ? QString::fromUtf16(C::CNomParDefaut) : ANom;
    return ::Creer<C>(AId, Nom, AIdSourceIdentifiant, nullptr, nullptr, nullptr, nullptr)->CommeParametres();
  }

  QList<IRef<ICertificat>> GetCertificats() override { return FCertificats; }
  TypeStatutContactServeur GetServeurContacte() override { return FStatut; }

protected:
  ~TParametresDelegationAvecMetadata() override = default;

  // Takes the login address, claims, certificates and status from the local copy (none: scs_Inconnu without
  // URL, scs_Erreur with one).
  virtual void LireMetadata() = 0;

  // A new URL: handed to the manager, which fetches it; an empty one removes the document's URLs.
  void DemanderMetadata(const String& AUrl) {
    if (FMetadata.DemanderUrl(AUrl)) FStatut = TypeStatutContactServeur::scs_EnCours;
  }
  // Once the URL is stored: without one, the metadata are forgotten.
  void OublierMetadataSansUrl(const String& AUrl) {
    if (!AUrl.isEmpty()) return;
    FMetadata.EffacerChemin();
    LireMetadata();
  }
  // Read settings: the manager gets the URL, and the copy it has is read.
  void AffecterUrlMetadata(const String& AUrl) {
    if (FMetadata.AffecterUrl(AUrl)) LireMetadata();
  }
  // Copied settings (the document declared again first, with DeclarerMetadata): the document fetched
  // again under our Id, then read.
  void DeclarerMetadata() { FMetadata.Declarer(this->GetId()); }
  void RechargerMetadata(const String& AUrl) {
    FMetadata.Recharger(AUrl);
    LireMetadata();
  }
  void RetirerMetadata() { FMetadata.Retirer(); }
  const String& CheminMetadata() const { return FMetadata.Chemin(); }
  // The hosting program's service addresses, first the one of the settings' extension.
  QStringList UrlsService() { return UrlsServiceDelegation(this->CommeParametres(), FFournisseurUrls.Get()); }

  QList<IRef<ICertificat>> FCertificats;
  TypeStatutContactServeur FStatut = TypeStatutContactServeur::scs_Inconnu;

private:
  // The manager examined the document: read it again when it is new or changed.
  void SurReponse(bool ALire) {
    if (ALire)
      LireMetadata();
    else
      FStatut = TypeStatutContactServeur::scs_Contacte;
  }

  TDocumentFournisseur FMetadata;
  IRef<IFournisseurUrlSecondaires> FFournisseurUrls;
};
