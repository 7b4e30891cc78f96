#pragma once
// The thread that owns the process's live HTTP client configuration: it reads it from its parameter file,
// writes it back after every change, reloads it when another process changes the file, follows the machine's
// default proxy settings (every 50 s) and runs the detection and test treatments. Others see the
// configuration through copies that it refreshes under its lock; credentials never leave it in a copy.
//
// Treatments reach the thread through its closure queue and run on its own list, outside the lock, on a
// working copy of the configuration: they may call the change operations back, from the thread or from
// another one. The changes made meanwhile are replayed on the copy before it becomes the configuration.
//
// Every change operation takes the caller's copy last: a stale copy is refreshed and the change dropped
// (true); otherwise the change is applied and the copy refreshed (true when the configuration changed).

#include "http/configuration/TraitementConfigClientsHttp.h"
#include "noyau/threads/FileClosures.h"
#include "noyau/threads/ZvThread.h"
#include "plateforme/DescripteurPossede.h"

#include <QList>

#include <functional>
#include <mutex>
#include <vector>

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
  // Any thread. Dropped once the thread has ended: its waiter learns of the end from the thread.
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
  // Reads the machine's settings again and, when they are now ACopie, uses the system settings.
  bool AdopterConfigSysteme(const TypeInfoProxyHttp& ACopie, TypeConfigClientsHttp& AConfig);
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
  using TChangement = std::function<void(TypeConfigClientsHttp&)>;

  // AModification runs under the lock; it changes the configuration through Changer.
  template <class F>
  bool ModifierAvec(TypeConfigClientsHttp& AConfig, F AModification);
  bool Modifier(TypeConfigClientsHttp& AConfig, TChangement AChangement);
  // Under the lock: applied to the configuration and, while a working copy is out, kept for it.
  void Changer(const TChangement& AChangement);
  // Thread's own: ATravail runs outside the lock on a copy of the configuration, which then replaces it
  // with the changes made meanwhile replayed on it; also when ATravail raises, as a change in place would.
  // True when changes were replayed.
  bool TravaillerSurCopie(const TChangement& ATravail);
  void Reveiller() noexcept;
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
  TypeInfoProxyHttp FInfoProxyParDefautSysteme;
  std::mutex FSectionCritique;
  // Under the lock: a working copy is out, and the changes made since it was taken.
  bool FCopieSortie = false;
  std::vector<TChangement> FChangementsPendantCopie;
  // The thread's own: the treatments that run at each pass until done.
  QList<IRef<ITraitementConfigClientsHttp>> FTraitementsEnCours;
  std::atomic<bool> FArretDemande{false};
  // The thread's own, while it runs.
  IRef<IPersistanceParametresApplicatifPartages> FPersistance;
  // Its wake-up writes FEvenement; the closures left unrun hold treatments.
  TFileClosures FTravaux;
};
