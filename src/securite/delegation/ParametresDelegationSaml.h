#pragma once
// The settings of one SAML 2.0 identity provider: the URL of its metadata, the attribute that identifies a
// user, the direct-login and guest options, and what its metadata tell (single sign-on URL, attributes,
// signing certificates). They also write the service-provider side of a metadata document.

#include "securite/delegation/InterpreteurMetadataSaml.h"
#include "securite/delegation/ParametresDelegationAvecMetadata.h"

struct IParametresDelegationAuthentificationSaml : IParametresDelegationAuthentification {
  static constexpr TGUID IID = TGUID::De("{E41191BE-AC9F-4FDC-92BB-326E464729C6}");

  virtual QList<IRef<ICertificat>> GetCertificats() = 0;
  virtual TypeStatutContactServeur GetServeurContacte() = 0;
  virtual String GetUrlLogin() = 0;
  virtual QList<TypeClaim> GetClaims() = 0;
  virtual bool GetLoginDirect() = 0;
  virtual void SetLoginDirect(bool AValeur) = 0;
  virtual bool GetLoginDirectToutLeTemps() = 0;
  virtual void SetLoginDirectToutLeTemps(bool AValeur) = 0;
  virtual bool GetLoginDirectPasDeReponse() = 0;
  virtual void SetLoginDirectPasDeReponse(bool AValeur) = 0;
  virtual String GetIdentifiantUnique() = 0;
  virtual void SetIdentifiantUnique(const String& AValeur) = 0;
  virtual String GetURLMetadataServeur() = 0;
  // A new URL is handed to the file-update manager; an empty one forgets the metadata.
  virtual void SetURLMetadataServeur(const String& AUrl) = 0;

protected:
  ~IParametresDelegationAuthentificationSaml() = default;
};

class TParametresDelegationSaml final
    : public TParametresDelegationAvecMetadata<TParametresDelegationSaml, IParametresDelegationAuthentificationSaml> {
  NORVIK_CLASSE_PARAMETRES_DELEGATION(TParametresDelegationSaml, TParametresDelegationAuthentification);

  static constexpr char16_t CFormatFichier[] = u"saml_%s.xml";
  static constexpr char16_t CNomParDefaut[] = u"";

  TParametresDelegationSaml(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant,
                            const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                            const IRef<IDossierSpecial>& ADossier,
                            const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire,
                            const IRef<IFournisseurUrlSecondaires>& AFournisseurUrls);

  String GetUrlLogin() override { return FUrlLogin; }
  QList<TypeClaim> GetClaims() override { return FClaims; }
  bool GetLoginDirect() override { return FLoginDirect; }
  void SetLoginDirect(bool AValeur) override { FLoginDirect = AValeur; }
  bool GetLoginDirectToutLeTemps() override { return FLoginDirectToutLeTemps; }
  void SetLoginDirectToutLeTemps(bool AValeur) override { FLoginDirectToutLeTemps = AValeur; }
  bool GetLoginDirectPasDeReponse() override { return FLoginDirectPasDeReponse; }
  void SetLoginDirectPasDeReponse(bool AValeur) override { FLoginDirectPasDeReponse = AValeur; }
  String GetIdentifiantUnique() override { return FIdentifiantUnique; }
  void SetIdentifiantUnique(const String& AValeur) override { FIdentifiantUnique = AValeur; }
  String GetURLMetadataServeur() override { return FUrlMetadata; }
  void SetURLMetadataServeur(const String& AUrl) override;

  // Two consumer services (redirect, then POST) per service URL, numbered from 0, the first the default;
  // then the encryption key when ACertificat is given.
  void AlimenterMetadata(const IDOMNode& ANoeudPere, ICertificat* ACertificat) override;

  bool GetAccesInviteSansDelegation() override { return FAccesInvite; }
  void SetAccesInviteSansDelegation(bool AAcces) override { FAccesInvite = AAcces; }
  void CopierDepuis(IParametresDelegationAuthentification* ASource) override;
  void EcrireXML(const IDOMNode& ANoeud, bool AComplet) override;
  bool LireXML(const IDOMNode& ANoeud, Integer AVersion) override;
  // The common part, then the configuration; what the metadata tell does not travel.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TParametresDelegationSaml() override = default;

  void LireMetadata() override;

private:
  String FUrlLogin;
  String FIdentifiantUnique;
  String FUrlMetadata;
  QList<TypeClaim> FClaims;
  bool FLoginDirect = false;
  bool FLoginDirectToutLeTemps = false;
  bool FLoginDirectPasDeReponse = false;
  bool FAccesInvite = false;
};

// Declares the class so that such settings can be received.
void DeclarerMetaInfosParametresDelegationSaml();
