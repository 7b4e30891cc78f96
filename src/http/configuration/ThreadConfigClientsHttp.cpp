#include "http/configuration/ThreadConfigClientsHttp.h"

#include "application/PersistanceParametresApplicatif.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/fichiers/DroitsDossierPartage.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/ExceptionSysteme.h"

#include <QFile>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

// The loop wakes at least this often to follow the machine's settings.
constexpr int DelaiAttenteBoucleMs = 10000;

class TTraitementModifExterneConfigClientsHttp final
    : public TImplemente<TObjetInterfacable, ITraitementModifExternePersistanceApplicatif> {
  NORVIK_CLASSE(TTraitementModifExterneConfigClientsHttp, TObjetInterfacable);

  explicit TTraitementModifExterneConfigClientsHttp(TThreadConfigClientsHttp* AThread)
      : TImplemente(true), FThread(AThread) {}

  void SurModificationExterne(IPersistanceParametresApplicatif* APersistance, bool) override {
    APersistance->LireFichier();
    FThread->Relire();
    FThread->ReveillerControleur();
  }

private:
  TThreadConfigClientsHttp* FThread;
};

TThreadConfigClientsHttp::TThreadConfigClientsHttp(const String& ANomDossierFichierConfig, const String& AUserAgent)
    : TZvThread(nullptr, true), FNomDossierASurveiller(ANomDossierFichierConfig) {
  FEvenement = TDescripteurPossede(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!FEvenement) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"CreateEvent"_s);
  const TypeRestrictionsApiWindows& Restrictions = RestrictionsApi();
  FConfig.SetUserAgent(AUserAgent);
  FConfig.SetUtiliserVersionsTLSDuSysteme(Restrictions.UtiliserVersionsTLSDuSysteme);
  FConfig.SetSansSupportTls1_3(Restrictions.WinhttpSansSupportTls1_3);
  FConfig.SetTabExceptionsProxiesConnues({u"127.0.0.1"_s, u"localhost"_s, u"<local>"_s});
  FConfig.SetTabUrlTest({u"https://www.debian.org/"_s, u"https://www.wikipedia.org/"_s});
}

TThreadConfigClientsHttp::~TThreadConfigClientsHttp() {
  DemanderArret();
  WaitFor();
}

String TThreadConfigClientsHttp::NomFichier() const {
  return FNomDossierASurveiller + NomFichierConfigClientsHttp.toString();
}

void TThreadConfigClientsHttp::SignalerEvenement() {
  const uint64_t Un = 1;
  if (::write(FEvenement.Get(), &Un, sizeof(Un)) < 0 && errno != EAGAIN)
    throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"SetEvent"_s);
}

void TThreadConfigClientsHttp::AjouterTraitement(const IRef<ITraitementConfigClientsHttp>& ATraitement) {
  {
    const std::lock_guard Verrou(FSectionCritique);
    FTraitementsEnCours.append(ATraitement);
  }
  SignalerEvenement();
}

void TThreadConfigClientsHttp::DemanderArret() {
  FArretDemande = true;
  SignalerEvenement();
}

bool TThreadConfigClientsHttp::RafraichirCopie(const TypeConfigClientsHttp& ASource, TypeConfigClientsHttp& ACopie) {
  if (ACopie.GetRevision() == ASource.GetRevision()) return false;
  ACopie = ASource.Dupliquer();
  return true;
}

bool TThreadConfigClientsHttp::VerifierChangementConfig(TypeConfigClientsHttp& AConfig, bool AVerifierConfigSysteme) {
  const std::lock_guard Verrou(FSectionCritique);
  if (AVerifierConfigSysteme) VerifierConfigSysteme();
  return RafraichirCopie(FConfig, AConfig);
}

template <class F>
bool TThreadConfigClientsHttp::Modifier(TypeConfigClientsHttp& AConfig, F AModification) {
  bool Resultat;
  {
    const std::lock_guard Verrou(FSectionCritique);
    if (AConfig.GetRevision() != FConfig.GetRevision()) {
      RafraichirCopie(FConfig, AConfig);
      Resultat = true;
    } else {
      AModification();
      Resultat = RafraichirCopie(FConfig, AConfig);
    }
  }
  SignalerEvenement();
  return Resultat;
}

void TThreadConfigClientsHttp::VerifierNomServeur(const String& ANom) {
  if (ANom.contains(u'/')) throw Exception(ConfigClientsHttp_RS_ServeurAvecBarre);
}

bool TThreadConfigClientsHttp::SetAnciennesVersionsTLS(bool AAnciennesVersionsTLS, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.SetAnciennesVersionsTLS(AAnciennesVersionsTLS); });
}

bool TThreadConfigClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre,
                                                   TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.SetGenreConfigProxy(AGenre); });
}

bool TThreadConfigClientsHttp::SetProxyHttpNorvik(const String& AProxy, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.SetProxyHttpNorvik(AProxy); });
}

bool TThreadConfigClientsHttp::SetProxyHttpsNorvik(const String& AProxy, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.SetProxyHttpsNorvik(AProxy); });
}

bool TThreadConfigClientsHttp::SetTabExceptionsProxiesNorvik(const QStringList& ATabExceptions,
                                                             TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.SetTabExceptionsProxiesNorvik(ATabExceptions); });
}

bool TThreadConfigClientsHttp::SetUrlConfigProxies(const String& AUrl, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.SetUrlConfigProxies(AUrl); });
}

bool TThreadConfigClientsHttp::AjouterProxyConnu(const String& AProxy, TypeConfigClientsHttp& AConfig) {
  VerifierNomServeur(AProxy);
  return Modifier(AConfig, [&] { FConfig.AjouterProxyConnu(AProxy); });
}

bool TThreadConfigClientsHttp::RenommerProxyConnu(const String& AAvant, const String& AApres,
                                                  TypeConfigClientsHttp& AConfig) {
  VerifierNomServeur(AApres);
  return Modifier(AConfig, [&] {
    FConfig.SupprimerProxyConnu(AAvant);
    FConfig.AjouterProxyConnu(AApres);
  });
}

bool TThreadConfigClientsHttp::SupprimerTabProxiesConnus(const QStringList& ATabProxies,
                                                         TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] {
    for (const String& Proxy : ATabProxies)
      FConfig.SupprimerProxyConnu(Proxy);
  });
}

bool TThreadConfigClientsHttp::AjouterExceptionProxiesConnue(const String& AException, TypeConfigClientsHttp& AConfig) {
  VerifierNomServeur(AException);
  return Modifier(AConfig, [&] { FConfig.AjouterExceptionProxiesConnue(AException); });
}

bool TThreadConfigClientsHttp::RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres,
                                                              TypeConfigClientsHttp& AConfig) {
  VerifierNomServeur(AApres);
  return Modifier(AConfig, [&] {
    FConfig.SupprimerExceptionProxiesConnue(AAvant);
    FConfig.AjouterExceptionProxiesConnue(AApres);
  });
}

bool TThreadConfigClientsHttp::SupprimerTabExceptionsProxiesConnues(const QStringList& ATabExceptions,
                                                                    TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] {
    for (const String& Exception : ATabExceptions)
      FConfig.SupprimerExceptionProxiesConnue(Exception);
  });
}

bool TThreadConfigClientsHttp::AjouterUrlConfigProxiesConnue(const String& AUrl, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.AjouterUrlConfigProxiesConnue(AUrl); });
}

bool TThreadConfigClientsHttp::RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres,
                                                              TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] {
    FConfig.SupprimerUrlConfigProxiesConnue(AAvant);
    FConfig.AjouterUrlConfigProxiesConnue(AApres);
  });
}

bool TThreadConfigClientsHttp::SupprimerTabUrlConfigProxiesConnues(const QStringList& ATabUrl,
                                                                   TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] {
    for (const String& Url : ATabUrl)
      FConfig.SupprimerUrlConfigProxiesConnue(Url);
  });
}

bool TThreadConfigClientsHttp::AjouterUrlTest(const String& AUrl, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.AjouterUrlTest(AUrl); });
}

bool TThreadConfigClientsHttp::RenommerUrlTest(const String& AAvant, const String& AApres,
                                               TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] {
    FConfig.SupprimerUrlTest(AAvant);
    FConfig.AjouterUrlTest(AApres);
  });
}

bool TThreadConfigClientsHttp::SupprimerTabUrlTest(const QStringList& ATabUrl, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] {
    for (const String& Url : ATabUrl)
      FConfig.SupprimerUrlTest(Url);
  });
}

bool TThreadConfigClientsHttp::CopierConfigNorvikVersConfigSysteme(TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] {
    TypeInfoProxyHttp::SetConfigProxyParDefaut(
        FConfig.ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik));
    VerifierConfigSysteme();
    FConfig.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
  });
}

bool TThreadConfigClientsHttp::AppliquerPropositionModifConfig(
    const TypePropositionModifConfigClientsHttp& AProposition, TypeConfigClientsHttp& AConfig) {
  return Modifier(AConfig, [&] { FConfig.AppliquerPropositionModif(AProposition); });
}

bool TThreadConfigClientsHttp::TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                                                   Cardinal& ASchemaRetenu, TypeInfoAuthHttp& AInfoAuth) {
  bool Resultat, Change;
  {
    const std::lock_guard Verrou(FSectionCritique);
    const Integer Revision = FConfig.GetRevision();
    Resultat = FConfig.TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, ASchemaRetenu, AInfoAuth);
    Change = Revision != FConfig.GetRevision();
  }
  if (Change) SignalerEvenement();
  return Resultat;
}

void TThreadConfigClientsHttp::SetInfoAuthProxy(const String& AProxy, const TypeInfoAuthHttp& AInfoAuth) {
  {
    const std::lock_guard Verrou(FSectionCritique);
    FConfig.SetInfoAuthProxy(AProxy, AInfoAuth);
  }
  SignalerEvenement();
}

QStringList TThreadConfigClientsHttp::GetTabProxiesAvecInfoAuth() {
  const std::lock_guard Verrou(FSectionCritique);
  QStringList Copie;
  for (const String& Proxy : FConfig.GetTabProxiesAvecInfoAuth())
    Copie.append(String(Proxy.constData(), Proxy.size()));
  return Copie;
}

void TThreadConfigClientsHttp::SupprimerInfoAuthDeProxies(const QStringList& ATabProxies) {
  bool Change;
  {
    const std::lock_guard Verrou(FSectionCritique);
    const Integer Revision = FConfig.GetRevision();
    for (const String& Proxy : ATabProxies)
      FConfig.SupprimerInfoAuthDeProxy(Proxy);
    Change = Revision != FConfig.GetRevision();
  }
  if (Change) SignalerEvenement();
}

// Under the lock.
void TThreadConfigClientsHttp::VerifierConfigSysteme() {
  const TypeInfoProxyHttp InfoProxy = TypeInfoProxyHttp::GetConfigProxyParDefaut();
  if (InfoProxy == FInfoProxyParDefautSysteme) return;
  FInfoProxyParDefautSysteme = InfoProxy;
  FConfig.AffecterInfoProxySysteme(InfoProxy);
  SignalerEvenement();
}

// Under the lock.
void TThreadConfigClientsHttp::SupprimerServeursAvecBarre() {
  const Integer Revision = FConfig.GetRevision();
  for (const String& Proxy : FConfig.GetTabProxiesConnus())
    if (Proxy.contains(u'/')) FConfig.SupprimerProxyConnu(Proxy);
  for (const String& Exception : FConfig.GetTabExceptionsProxiesConnues())
    if (Exception.contains(u'/')) FConfig.SupprimerExceptionProxiesConnue(Exception);
  if (Revision != FConfig.GetRevision()) SignalerEvenement();
}

void TThreadConfigClientsHttp::Relire() {
  const std::lock_guard Verrou(FSectionCritique);
  FConfig.LireXml(FPersistance->GetNodeRoot());
  VerifierConfigSysteme();
  FRevisionDerniereEcriture = FConfig.GetRevision();
  SupprimerServeursAvecBarre();
}

bool TThreadConfigClientsHttp::TraiterEvenement() {
  uint64_t Compte;
  static_cast<void>(::read(FEvenement.Get(), &Compte, sizeof(Compte)));
  bool Ecrire = false, Arret;
  {
    const std::lock_guard Verrou(FSectionCritique);
    const QList<IRef<ITraitementConfigClientsHttp>> Traitements = FTraitementsEnCours;
    for (const IRef<ITraitementConfigClientsHttp>& Traitement : Traitements) {
      Traitement->Traiter(FConfig);
      if (Traitement->EstAcheve()) FTraitementsEnCours.removeOne(Traitement);
    }
    if (FConfig.GetRevision() != FRevisionDerniereEcriture) {
      FConfig.EcrireXml(FPersistance->GetNodeRoot());
      FRevisionDerniereEcriture = FConfig.GetRevision();
      Ecrire = true;
    }
    Arret = FArretDemande && FTraitementsEnCours.isEmpty();
  }
  if (Ecrire) {
    if (FPersistance->EcrireFichier()) ProtegerFichierSecret(NomFichier());
    ReveillerControleur();
  }
  return Arret;
}

void TThreadConfigClientsHttp::Execute() {
  const TALaSortie Liberer([this] { FPersistance = nullptr; });
  FPersistance = TPersistanceParametresApplicatif::Create(NomFichier(), VersionFichierConfigClientsHttp.toString());
  FPersistance->SetTraitementModifExterne(Creer<TTraitementModifExterneConfigClientsHttp>(this));
  if (QFile::exists(NomFichier())) ProtegerFichierSecret(NomFichier());
  Int64 ProchaineVerification;
  {
    const std::lock_guard Verrou(FSectionCritique);
    FConfig.LireXml(FPersistance->GetNodeRoot());
    VerifierConfigSysteme();
    ProchaineVerification = TickCountCourant() + DelaiVerificationConfigSystemeMs;
    FRevisionDerniereEcriture = FConfig.GetRevision();
    SupprimerServeursAvecBarre();
  }
  // The folder is watched before the creator goes on, so that a folder that cannot be watched fails the
  // creation rather than the thread later.
  const TDescripteurPossede Inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  if (!Inotify) throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"FindFirstChangeNotification"_s);
  if (::inotify_add_watch(
          Inotify.Get(), QFile::encodeName(FNomDossierASurveiller).constData(),
          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY | IN_ONLYDIR) < 0)
    throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"FindFirstChangeNotification"_s);
  SignalerFinInitialisation();
  FPersistance->VerifierModifExterne();

  for (;;) {
    pollfd Attentes[2] = {{FEvenement.Get(), POLLIN, 0}, {Inotify.Get(), POLLIN, 0}};
    const int Resultat = ::poll(Attentes, 2, DelaiAttenteBoucleMs);
    if (Resultat < 0 && errno != EINTR)
      throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"WaitForMultipleObjects"_s);
    if (Resultat > 0 && (Attentes[1].revents & POLLIN)) {
      alignas(inotify_event) char Tampon[4096];
      while (::read(Inotify.Get(), Tampon, sizeof(Tampon)) > 0) {
      }
      FPersistance->VerifierModifExterne();
    }
    {
      const std::lock_guard Verrou(FSectionCritique);
      if (TickCountCourant() >= ProchaineVerification) {
        ProchaineVerification = TickCountCourant() + DelaiVerificationConfigSystemeMs;
        VerifierConfigSysteme();
      }
    }
    if (Resultat > 0 && (Attentes[0].revents & POLLIN) && TraiterEvenement()) break;
  }
}
