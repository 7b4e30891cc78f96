#pragma once
// The settings of an EduConnect delegation. It goes through the maker's hub, reached as a CAS server: the
// deployment environment chooses the hub's address, which the settings' CAS part uses. The CAS part is
// built at construction by the factory by protocol (none in the console) and never written nor sent: each
// side rebuilds it from the environment.

#include "noyau/types/Type_EnvironnementDeploiement.h"
#include "securite/delegation/ParametresDelegationCas.h"

// The hub's address by environment.
inline constexpr char16_t CUrlHubEduConnectProduction[] = u"https://hub.norvik.fr/EduConnect/cas";
inline constexpr char16_t CUrlHubEduConnectPreProduction[] = u"https://hub-preprod.norvik.fr/EduConnect/cas";
inline constexpr char16_t CUrlHubEduConnectDeveloppement[] = u"https://hub-dev.norvik.fr/EduConnect/cas";

struct IParametresDelegationAuthentificationEduConnect : IParametresDelegationAuthentification {
  static constexpr TGUID IID = TGUID::De("{D229A0DA-B3E9-442A-A519-562734D9A81A}");

  // Nil when the factory had no CAS instantiator.
  virtual IRef<IParametresDelegationAuthentificationCAS> GetParametresCas() = 0;
  virtual QStringList GetUrlsServiceDeclarees() = 0;
  // A flag of the hosting program; always false in this program.
  virtual bool GetIndicateurHote() = 0;
  virtual bool GetPilote() = 0;
  virtual void SetPilote(bool APilote) = 0;
  virtual void AjouterUrlServiceDeclaree(const String& AUrl) = 0;
  virtual void SetUrlsServiceDeclarees(const QStringList& AUrls) = 0;

protected:
  ~IParametresDelegationAuthentificationEduConnect() = default;
};

class TParametresDelegationEduConnect final
    : public TParametresDelegationProtocole<IParametresDelegationAuthentificationEduConnect> {
  NORVIK_CLASSE_PARAMETRES_DELEGATION(TParametresDelegationEduConnect, TParametresDelegationAuthentification);

  TParametresDelegationEduConnect(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant,
                                  const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                                  TypeEnvironnementDeploiement AEnvironnement);

  static TParametresDelegationAuthentification* CreerVide();
  static IRef<IParametresDelegationAuthentification> CreerParametres(const TGUID& AId, const String& ANom,
                                                                     const TGUID& AIdSourceIdentifiant);

  // The test hub of the shared product options when they switch the test addresses on, else the
  // environment's hub.
  static String UrlHub(TypeEnvironnementDeploiement AEnvironnement);

  TypeEnvironnementDeploiement GetEnvironnement() const { return FEnvironnement; }
  IRef<IParametresDelegationAuthentificationCAS> GetParametresCas() override { return FParametresCas; }
  QStringList GetUrlsServiceDeclarees() override { return FUrlsServiceDeclarees; }
  bool GetIndicateurHote() override { return false; }
  bool GetPilote() override { return FPilote; }
  void SetPilote(bool APilote) override { FPilote = APilote; }
  void AjouterUrlServiceDeclaree(const String& AUrl) override { FUrlsServiceDeclarees << AUrl; }
  void SetUrlsServiceDeclarees(const QStringList& AUrls) override { FUrlsServiceDeclarees = AUrls; }

  // The CAS part gets the same identifier source.
  void Initialiser(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) override;
  void EcrireXML(const IDOMNode& ANoeud, bool AComplet) override;
  bool LireXML(const IDOMNode& ANoeud, Integer AVersion) override;
  // The common part, then the environment; the pilot flag and the declared URLs do not travel.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TParametresDelegationEduConnect() override = default;

private:
  void AppliquerUrlHub();

  TypeEnvironnementDeploiement FEnvironnement;
  IRef<IParametresDelegationAuthentificationCAS> FParametresCas;
  bool FPilote = false;
  QStringList FUrlsServiceDeclarees;
};

// Declares the class so that such settings can be received.
void DeclarerMetaInfosParametresDelegationEduConnect();
