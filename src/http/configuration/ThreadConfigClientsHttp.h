#pragma once
// The thread that owns the process's live HTTP client configuration: it reads it from its parameter file,
// writes it back after every change, reloads it when another process changes the file, follows the machine's
// default proxy settings (every 50 s) and runs the detection and test treatments. Others see the
// configuration through copies that it refreshes under its lock; credentials never leave it in a copy.
//
// Every change operation takes the caller's copy last: a stale copy is refreshed and the change dropped
// (true); otherwise the change is applied and the copy refreshed (true when the configuration changed).

#include "http/configuration/TraitementConfigClientsHttp.h"
#include "noyau/threads/ZvThread.h"
#include "plateforme/DescripteurPossede.h"

#include <QList>

#include <mutex>

inline constexpr TChaineRessource ConfigClientsHttp_RS_ServeurAvecBarre{
    u"Un nom de serveur ne doit pas contenir le caractère \"/\"", u"ConfigClientsHttp_RS_ServeurAvecBarre"};

// The machine's proxy settings are read again this often, in milliseconds.
inline constexpr Int64 DelaiVerificationConfigSystemeMs = 50000;

struct IPersistanceParametresApplicatifPartages;

class TThreadConfigClientsHttp final : public TZvThread {
public:
  // ANomDossierFichierConfig ends with "/" and must exist when the thread starts. Created suspended.
  TThreadConfigClientsHttp(const String& ANomDossierFichierConfig, const String& AUserAgent);
  ~TThreadConfigClientsHttp() override;

  void SignalerEvenement();
  void AjouterTraitement(const IRef<ITraitementConfigClientsHttp>& ATraitement);
  // The thread ends once every queued treatment is done.
  void DemanderArret();
  // With AVerifierConfigSysteme, reads the machine's proxy settings first. True when AConfig was refreshed.
  bool VerifierChangementConfig(TypeConfigClientsHttp& AConfig, bool AVerifierConfigSysteme);

  bool SetAnciennesVersionsTLS(bool AAnciennesVersionsTLS, TypeConfigClientsHttp& AConfig);
  bool SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre, TypeConfigClientsHttp& AConfig);
  bool SetProxyHttpNorvik(const String& AProxy, TypeConfigClientsHttp& AConfig);
  bool SetProxyHttpsNorvik(const String& AProxy, TypeConfigClientsHttp& AConfig);
  bool SetTabExceptionsProxiesNorvik(const QStringList& ATabExceptions, TypeConfigClientsHttp& AConfig);
  bool SetUrlConfigProxies(const String& AUrl, TypeConfigClientsHttp& AConfig);
  // Server names with "/" are refused (Exception ConfigClientsHttp_RS_ServeurAvecBarre) before anything.
  bool AjouterProxyConnu(const String& AProxy, TypeConfigClientsHttp& AConfig);
  bool RenommerProxyConnu(const String& AAvant, const String& AApres, TypeConfigClientsHttp& AConfig);
  bool SupprimerTabProxiesConnus(const QStringList& ATabProxies, TypeConfigClientsHttp& AConfig);
  bool AjouterExceptionProxiesConnue(const String& AException, TypeConfigClientsHttp& AConfig);
  bool RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres, TypeConfigClientsHttp& AConfig);
  bool SupprimerTabExceptionsProxiesConnues(const QStringList& ATabExceptions, TypeConfigClientsHttp& AConfig);
  bool AjouterUrlConfigProxiesConnue(const String& AUrl, TypeConfigClientsHttp& AConfig);
  bool RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres, TypeConfigClientsHttp& AConfig);
  bool SupprimerTabUrlConfigProxiesConnues(const QStringList& ATabUrl, TypeConfigClientsHttp& AConfig);
  bool AjouterUrlTest(const String& AUrl, TypeConfigClientsHttp& AConfig);
  bool RenommerUrlTest(const String& AAvant, const String& AApres, TypeConfigClientsHttp& AConfig);
  bool SupprimerTabUrlTest(const QStringList& ATabUrl, TypeConfigClientsHttp& AConfig);
  // Writes the own settings as the machine's default (which needs the rights on the machine's store), then
  // uses the system settings.
  bool CopierConfigNorvikVersConfigSysteme(TypeConfigClientsHttp& AConfig);
  bool AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition,
                                       TypeConfigClientsHttp& AConfig);

  bool TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema, Cardinal& ASchemaRetenu,
                           TypeInfoAuthHttp& AInfoAuth);
  void SetInfoAuthProxy(const String& AProxy, const TypeInfoAuthHttp& AInfoAuth);
  QStringList GetTabProxiesAvecInfoAuth();
  void SupprimerInfoAuthDeProxies(const QStringList& ATabProxies);

  // The file's path.
  String NomFichier() const;

protected:
  void Execute() override;

private:
  template <class F>
  bool Modifier(TypeConfigClientsHttp& AConfig, F AModification);
  static void VerifierNomServeur(const String& ANom);
  static bool RafraichirCopie(const TypeConfigClientsHttp& ASource, TypeConfigClientsHttp& ACopie);
  void VerifierConfigSysteme();
  void SupprimerServeursAvecBarre();
  void Relire();
  // One pass over the treatments; true when the loop must end.
  bool TraiterEvenement();

  friend class TTraitementModifExterneConfigClientsHttp;

  TypeConfigClientsHttp FConfig;
  TDescripteurPossede FEvenement;
  const String FNomDossierASurveiller;
  Integer FRevisionDerniereEcriture = 0;
  QList<IRef<ITraitementConfigClientsHttp>> FTraitementsEnCours;
  TypeInfoProxyHttp FInfoProxyParDefautSysteme;
  std::recursive_mutex FSectionCritique;
  std::atomic<bool> FArretDemande{false};
  // The thread's own, while it runs.
  IRef<IPersistanceParametresApplicatifPartages> FPersistance;
};
