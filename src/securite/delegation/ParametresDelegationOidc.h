#pragma once
// The settings of one OpenID Connect provider: the URL of its discovery document, the configuration model,
// the direct-login options and the first-connection rules, and what its discovery document and key set
// tell. Both documents are local files that the hosting program's file-update manager keeps up to date.

#include "securite/delegation/DocumentFournisseur.h"
#include "securite/delegation/I_ConfigurationServeurAutorisationsOIDC.h"
#include "securite/delegation/InterpreteurOidc.h"
#include "securite/delegation/ParametresDelegationAuthentification.h"
#include "securite/delegation/ReconnaissancePremiereConnexion.h"

struct IParametresDelegationAuthentificationOidc : IParametresDelegationAuthentification {
  static constexpr TGUID IID = TGUID::De("{C5A786DD-99BE-40FF-B655-5C91090FB161}");

  virtual QList<TypeClaim> GetClaims() = 0;
  // Always "sub".
  virtual String GetClaimIdentifiant() = 0;
  virtual String GetIssuer() = 0;
  virtual QList<TypeJwk> GetJwks() = 0;
  virtual TypeStatutContactServeur GetServeurContacte() = 0;
  virtual String GetJwksUri() = 0;
  virtual String GetUrlLogout() = 0;
  virtual String GetURLWellKnown() = 0;
  // A new URL is handed to the file-update manager; an empty one forgets both documents.
  virtual void SetURLWellKnown(const String& AUrl) = 0;
  virtual String GetUserInfoEndPoint() = 0;
  virtual Cardinal GetIDModeleConfig() = 0;
  virtual void SetIDModeleConfig(Cardinal AValeur) = 0;
  virtual IRef<IReconnaissancePremiereConnexion> GetReconnaissancePremiereConnexion() = 0;
  virtual void SetReconnaissancePremiereConnexion(const IRef<IReconnaissancePremiereConnexion>& AReconnaissance) = 0;
  virtual bool GetLoginDirect() = 0;
  virtual void SetLoginDirect(bool AValeur) = 0;
  virtual bool GetLoginDirectToutLeTemps() = 0;
  virtual void SetLoginDirectToutLeTemps(bool AValeur) = 0;
  virtual bool GetLoginDirectPasDeReponse() = 0;
  virtual void SetLoginDirectPasDeReponse(bool AValeur) = 0;

protected:
  ~IParametresDelegationAuthentificationOidc() = default;
};

class TParametresDelegationOidc final : public TParametresDelegationProtocole<IParametresDelegationAuthentificationOidc,
                                                                              IConfigurationServeurAutorisationsOIDC> {
  NORVIK_CLASSE_PARAMETRES_DELEGATION(TParametresDelegationOidc, TParametresDelegationAuthentification);

  TParametresDelegationOidc(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant,
                            const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                            const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire,
                            const IRef<IDossierSpecial>& ADossier);

  static TParametresDelegationAuthentification* CreerVide();
  static IRef<IParametresDelegationAuthentification> CreerParametres(const TGUID& AId, const String& ANom,
                                                                     const TGUID& AIdSourceIdentifiant);

  QList<TypeClaim> GetClaims() override { return FClaims; }
  String GetClaimIdentifiant() override { return u"sub"_s; }
  String GetIssuer() override { return FIssuer; }
  QList<TypeJwk> GetJwks() override { return FJwks; }
  TypeStatutContactServeur GetServeurContacte() override { return FStatut; }
  String GetJwksUri() override { return FJwksUri; }
  String GetUrlLogout() override { return FUrlLogout; }
  String GetURLWellKnown() override { return FUrlWellKnown; }
  void SetURLWellKnown(const String& AUrl) override;
  String GetUserInfoEndPoint() override { return FUserInfoEndPoint; }
  Cardinal GetIDModeleConfig() override { return FIDModeleConfig; }
  void SetIDModeleConfig(Cardinal AValeur) override { FIDModeleConfig = AValeur; }
  IRef<IReconnaissancePremiereConnexion> GetReconnaissancePremiereConnexion() override { return FReconnaissance; }
  void SetReconnaissancePremiereConnexion(const IRef<IReconnaissancePremiereConnexion>& AReconnaissance) override {
    FReconnaissance = AReconnaissance;
  }
  bool GetLoginDirect() override { return FLoginDirect; }
  void SetLoginDirect(bool AValeur) override { FLoginDirect = AValeur; }
  bool GetLoginDirectToutLeTemps() override { return FLoginDirectToutLeTemps; }
  void SetLoginDirectToutLeTemps(bool AValeur) override { FLoginDirectToutLeTemps = AValeur; }
  bool GetLoginDirectPasDeReponse() override { return FLoginDirectPasDeReponse; }
  void SetLoginDirectPasDeReponse(bool AValeur) override { FLoginDirectPasDeReponse = AValeur; }

  // The server configured from the discovery document: no address, client nor secret of its own.
  bool GetAvecDecouverte() override { return true; }
  String GetUrlAutorisation() override { return {}; }
  String GetUrlJeton() override { return {}; }
  TypeMotDePasseOffusque GetSecretClient() override { return TypeMotDePasseOffusque::Create(String()); }
  String GetIdClient() override { return {}; }
  bool GetVerifierSignature() override { return true; }
  String GetIdSourceIdentifiantTexte() override;
  void Actualiser() override {}
  void Reinitialiser() override {}

  // The common test, then the configuration model.
  bool EstEgal(IParametresDelegationAuthentification* AAutre) override;
  // Shares the source's first-connection rules.
  void CopierDepuis(IParametresDelegationAuthentification* ASource) override;
  void EcrireXML(const IDOMNode& ANoeud, bool AComplet) override;
  bool LireXML(const IDOMNode& ANoeud, Integer AVersion) override;
  // The common part, the URL, the model, the three flags, then the first-connection rules.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TParametresDelegationOidc() override = default;

private:
  void DeclarerDocuments();
  void LireDecouverte();
  void LireJwks();

  String FIssuer;
  String FJwksUri;
  String FUrlLogout;
  String FUrlWellKnown;
  String FUserInfoEndPoint;
  TDocumentFournisseur FDecouverte;
  TDocumentFournisseur FDocumentJwks;
  TypeStatutContactServeur FStatut = TypeStatutContactServeur::scs_Inconnu;
  QList<TypeClaim> FClaims;
  QList<TypeJwk> FJwks;
  TGUID FIdFichierJwks;
  Cardinal FIDModeleConfig = 0;
  IRef<IReconnaissancePremiereConnexion> FReconnaissance;
  bool FLoginDirect = false;
  bool FLoginDirectToutLeTemps = false;
  bool FLoginDirectPasDeReponse = false;
};

// Declares the class so that such settings can be received.
void DeclarerMetaInfosParametresDelegationOidc();
