/*
 * Keeps the user sessions in two tables: the open ones by identifier, the frozen ones by a hash of
 * their reconnection token. CreerSession builds a session and Enregistrer opens it; Fermer takes
 * it out and may freeze it, until DegelerSession reopens it or PurgerSessionsGelees drops it.
 * SetSessionCourante changes the current session, tells the subscribers, and carries out the
 * closing that Fermer postpones when its target is current. The application session is kept under
 * the all-zero identifier, which GetSession therefore refuses. Arreter ends the purge task and
 * closes everything in a fixed order.
 */
#include "communication/sessions/GestionSessionsUtilisateurs.h"

#include "application/sessions/DroitsApi.h"
#include "application/sessions/InformationsSession.h"
#include "application/sessions/SessionUtilisateur.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/interfaces/ImplInformationsSessionApi.h"
#include "noyau/interfaces/ImplInformationsSessionClientHttp.h"
#include "noyau/systeme/TachePlanifiee.h"
#include "noyau/systeme/UtilitairesIpHlpApi.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/Format.h"
#include "plateforme/MessagesRtl.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/identifiants/OffuscationMemoire.h"

namespace {

inline constexpr TChaineRessource GestionSessions_RS_RaisonCreation{
    u"pour TGestionSessionsUtilisateurs (suite à une création de la session %s)", u"GestionSessions_RS_RaisonCreation"};
inline constexpr TChaineRessource GestionSessions_RS_RaisonFermeture{
    u"pour TGestionSessionsUtilisateurs suite à la fermeture de la session %s", u"GestionSessions_RS_RaisonFermeture"};
inline constexpr TChaineRessource GestionSessions_RS_RaisonPartage{
    u"pour TGestionSessionsUtilisateurs (suite au partage du jeton %s)", u"GestionSessions_RS_RaisonPartage"};
inline constexpr TChaineRessource GestionSessions_RS_RaisonDegel{u"Dégel de la session",
                                                                 u"GestionSessions_RS_RaisonDegel"};

constexpr Byte CGenreDescription = 3;
constexpr Byte COptionSansRemplisseursAdministratifs = 1;
constexpr Byte CCategorieHttpListee = 4;
// A frozen session may outlive its delay by about this long, though CreerSession and
// GetSessionGelee also purge before they go on.
constexpr Integer CSecondesEntrePurges = 30;

using enum TypeGenreSessionUtilisateur;

bool EstGenreUtilisateur(TypeGenreSessionUtilisateur AGenre) { return AGenre != GSU_Applicative; }

// Gives the session's information object as the interface asked for. The result is null when the
// object is of another kind, so callers test it before use.
template <class I>
IRef<I> Informations(ISessionUtilisateur& ASession) {
  TGUID Guid;
  IRef<IInterface> LInformations;
  ASession.GetInformationsSession(Guid, LInformations);
  return Interroger<I>(LInformations);
}

// Forwards the events that concern sessions to the manager, which it does not keep alive.
class TAbonneEventImpactantSession final : public TImplemente<TObjetInterfacable, INotifImpactSessionsUtilisateur> {
  NORVIK_CLASSE(TAbonneEventImpactantSession, TObjetInterfacable);

public:
  explicit TAbonneEventImpactantSession(TGestionSessionsUtilisateurs& AGestion)
      : TImplemente(true), FGestion(AGestion) {}

  void SurEvenementImpactantSessions(TypeEventImpactantSession AEvenement) override {
    // Only the loading of the database matters here: the open sessions then resume their filling.
    // Other events pass without effect.
    if (AEvenement == TypeEventImpactantSession::EIS_ChargementBase) FGestion.ReprendreRemplissageSessions();
  }
  void EntrerSectionImpersonnalisationEnTantQueApp(TypeContexteImpersonnalisation& AContexte) override {
    FGestion.EntrerSectionEnTantQueApp(AContexte);
  }
  void EntrerSectionImpersonnalisationEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte,
                                                            bool ATolererAbsenceSession) override {
    FGestion.EntrerSectionEnTantQueClientLocale(AContexte, ATolererAbsenceSession);
  }
  void SortirSectionImpersonnalisation(const TypeContexteImpersonnalisation& AContexte) override {
    FGestion.SortirSection(AContexte);
  }
  void BasculerSurLaSessionApplicative() override { FGestion.BasculerSurLaSessionApplicative(); }

private:
  TGestionSessionsUtilisateurs& FGestion;
};

// Closes, not definitively, the client sessions of an interlocutor that vanished.
class TAbonneDeconnexions final : public TImplemente<TObjetInterfacable, IAbonneDeconnexions> {
  NORVIK_CLASSE(TAbonneDeconnexions, TObjetInterfacable);

public:
  explicit TAbonneDeconnexions(TGestionSessionsUtilisateurs& AGestion) : TImplemente(true), FGestion(AGestion) {}

  void SurSuppressionIdentifiantImageClient(const TGUID& AIdInterlocuteur,
                                            IRef<IInterlocuteur> AInterlocuteur) override {
    // No action is applied and the closing is not definitive: with a purge delay set, the sessions
    // are frozen, and a client that comes back with its token can have its session thawed.
    FGestion.FermerSessionsInterlocuteur(AIdInterlocuteur, AInterlocuteur, {}, false);
  }

private:
  TGestionSessionsUtilisateurs& FGestion;
};

}  // namespace

// Purges the expired frozen sessions at intervals. It holds a reference to the manager, which in
// turn holds the task, so the two keep each other alive until Arreter drops the task.
class TGestionSessionsUtilisateurs::TTachePurge final : public TTachePlanifiee {
  NORVIK_CLASSE(TTachePurge, TTachePlanifiee);

public:
  explicit TTachePurge(const IRef<IGestionSessionsUtilisateurs>& AGestion)
      : TTachePlanifiee(true, true, TypeDeclenchementServiceNorvik::dsiIdle), FGestion(AGestion) {}

  void ExecuterTache() override { FGestion->PurgerSessionsGelees(true); }

private:
  IRef<IGestionSessionsUtilisateurs> FGestion;
};

// The tracer, the two subscribers and the purge task are each created only when their collaborator
// or delay is given. Their fields otherwise stay null, which is why the other methods test
// FTraceur and FGestionDeconnexions before each use.
TGestionSessionsUtilisateurs::TGestionSessionsUtilisateurs(
    const IRef<IInformationApplication>& AInformationApplication,
    const IRef<IGestionSessionCourante>& AGestionSessionCourante,
    const IRef<INotifieurChangementSession>& ANotifieurChangement,
    const IRef<INotifieurEventImpactantSession>& ANotifieurEvenements, Int64 ADelaiPurge,
    const IRef<IGestionDeconnexions>& AGestionDeconnexions, IFournisseurDossierJournaux* AFournisseurDossier)
    : TImplemente(true),
      FInformationApplication(AInformationApplication),
      FGestionSessionCourante(AGestionSessionCourante),
      FNotifieurChangementSession(ANotifieurChangement),
      FNotifieurEventImpactantSession(ANotifieurEvenements),
      FGestionDeconnexions(AGestionDeconnexions),
      FNomPoste(GetNomCompletPoste()),
      FDelaiPurge(ADelaiPurge) {
  if (AFournisseurDossier) {
    const IRef<TTraceurSessionsUtilisateurs> Traceur = Creer<TTraceurSessionsUtilisateurs>(AFournisseurDossier);
    FTraceur = Traceur;
    // Set on the class, not on one object: the sessions share the tracer of the manager built last
    // with a journal folder.
    TSessionUtilisateur::SetTraceur(FTraceur);
    Traceur->SetActif(OptionsCommunProduits().TracesSessionsUtilisateurs);
  }
  if (FGestionDeconnexions) {
    FAbonneDeconnexions = Creer<TAbonneDeconnexions>(*this);
    FGestionDeconnexions->GetInvocateurAbonnes().Abonner(FAbonneDeconnexions);
  }
  if (FNotifieurEventImpactantSession) {
    FAbonneEventImpactantSession = Creer<TAbonneEventImpactantSession>(*this);
    FNotifieurEventImpactantSession->GetInvocateur().Abonner(FAbonneEventImpactantSession);
  }
  // Without a positive delay no task is needed: with a delay of 0, Fermer forgets sessions instead
  // of freezing them.
  if (FDelaiPurge > 0) {
    FTachePurge = Creer<TTachePurge>(IRef<IGestionSessionsUtilisateurs>(this));
    // TDateTime counts in days, hence the division: 30 / 86400 is about 0.000347 day, or 30
    // seconds.
    FTachePurge->SetPeriode(TDateTime(CSecondesEntrePurges / 86400.0));
    FTachePurge->SetDateDepart(THorlogeApplication::Now());
    FTachePurge->SetActif(true);
  }
}

// The subscribers hold a plain reference to this manager, so they must be withdrawn before it
// goes; an event delivered later would reach a destroyed object. A subscriber exists only if its
// notifier was given, so testing the subscriber is enough.
TGestionSessionsUtilisateurs::~TGestionSessionsUtilisateurs() {
  if (FAbonneEventImpactantSession)
    FNotifieurEventImpactantSession->GetInvocateur().Desabonner(FAbonneEventImpactantSession);
  if (FAbonneDeconnexions) FGestionDeconnexions->GetInvocateurAbonnes().Desabonner(FAbonneDeconnexions);
}

// The key of the frozen table is a hash of a hash of the token's text. GetSessionGelee receives
// the inner hash and applies the outer one itself, so a change to either step must be made in both
// methods.
TBytes TGestionSessionsUtilisateurs::CleJeton(const TGUID& AJeton) {
  return HacherSha256(HacherSha256Chaine(GUIDToString(AJeton)));
}

// The application session is registered under the all-zero identifier. The result is null before
// CreerSessionApplicative and after the session is closed, so callers that need it must test it.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::SessionApplicative() const {
  const auto Trouvee = FSessions.find(TypeIdSession());
  return Trouvee == FSessions.end() ? nullptr : Trouvee->second;
}

// Asks the current-session holder for the identifier directly when it can supply one, and
// otherwise reads it from the session. An all-zero result means either no current session or the
// application session: the caller cannot tell them apart.
TypeIdSession TGestionSessionsUtilisateurs::GetIdSessionCourante() {
  if (const IRef<IFournisseurIdSessionCourante> Fournisseur =
          Interroger<IFournisseurIdSessionCourante>(FGestionSessionCourante))
    return Fournisseur->GetIdSessionCourante();
  const IRef<ISessionUtilisateur> Courante = FGestionSessionCourante->GetSessionCourante();
  return Courante ? Courante->GetIdSession() : TypeIdSession();
}

// The all-zero identifier would find the application session, so it raises instead: a caller that
// passes on an identifier received from elsewhere cannot obtain that session. An unknown or frozen
// session gives null.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::GetSession(const TypeIdSession& AIdSession) {
  if (AIdSession == TypeIdSession()) throw Exception(GestionSessions_RS_SessionApplicativeUsurpee);
  const auto Trouvee = FSessions.find(AIdSession);
  return Trouvee == FSessions.end() ? nullptr : Trouvee->second;
}

bool TGestionSessionsUtilisateurs::ConnaitSession(const TypeIdSession& AIdSession, bool AAvecGelees) {
  if (FSessions.contains(AIdSession)) return true;
  if (!AAvecGelees) return false;
  // The frozen table is keyed by token hash, not by identifier, so finding an identifier there
  // means going through its sessions one by one.
  for (const auto& [Cle, Session] : FSessionsGelees)
    if (Session->GetIdSession() == AIdSession) return true;
  return false;
}

// Empties the tables directly: no session is frozen or closed through Fermer, and no subscriber is
// told. Arreter is the route that announces the closings.
void TGestionSessionsUtilisateurs::Vider() {
  FSessions.clear();
  FSessionsGelees.clear();
  FInstanciateursQui.clear();
  FRemplisseurs.clear();
}

// Creation, registration ------------------------------------------------------------------------------

IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSession(
    TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, const TGUID& AJeton,
    const TGUID& AIdInterlocuteur, const TypeDescriptionUtilisateurSession& ADescription,
    const QList<IRef<IInterface>>& ADroits, Integer AParametreCreation, Byte AOptions) {
  // Every creation first drops the expired frozen sessions, so they do not depend on the task
  // alone to go away.
  PurgerSessionsGelees(true);
  TQui* Qui = nullptr;
  // The first instantiator that accepts the kind, identifier and user decides, so their order in
  // the list matters. If none accepts, or the chosen one returns null, creation raises; this is
  // why ChercherSession and GetAffichageSessions use GetQui without a null test.
  for (const IRef<IInstanciateurQui>& Instanciateur : FInstanciateursQui)
    if (Instanciateur->Accepte(AGenre, AIdSession, nullptr, ADescription.Indicateur, ADescription.IdentUtilisateur)) {
      Qui = Instanciateur->CreerQui(AGenre, AIdSession, nullptr, ADescription.Indicateur, ADescription.IdentUtilisateur,
                                    AParametreCreation);
      break;
    }
  if (!Qui) throw Exception(GestionSessions_RS_AucunQui);
  const IRef<ISessionUtilisateur> Session = Creer<TSessionUtilisateur>(AGenre, AIdSession, AJeton, ADroits,
                                                                       AIdInterlocuteur, Qui, ADescription,
                                                                       FRemplisseurs, AParametreCreation, AOptions);
  // Told before any registration: a subscriber receives the session itself but cannot yet count on
  // finding it in FSessions. Derived copies, which are not registered here, are announced too.
  FNotifieurChangementSession->GetInvocateur().Diffuseur()->NouvelleSession(Session);
  return Session;
}

void TGestionSessionsUtilisateurs::Enregistrer(const IRef<ISessionUtilisateur>& ASession) {
  const TypeIdSession IdSession = ASession->GetIdSession();
  if (const auto Ouverte = FSessions.find(IdSession); Ouverte != FSessions.end()) Fermer(Ouverte->second, true);
  // A current session is only closed once another becomes current: it is still there.
  if (FSessions.contains(IdSession)) throw EListError(SGenericDuplicateItem);
  // A frozen session with the same reconnection token gives way to the new one, so the token
  // cannot later thaw the older session. When no session is frozen under that key, the erase does
  // nothing.
  FSessionsGelees.erase(CleJeton(ASession->GetJetonReconnexion()));
  FSessions.emplace(IdSession, ASession);
  if (FTraceur) FTraceur->TracerNouvelleSession(IdSession, NombreOuvertes(), NombreGelees());
}

// The common path for client sessions: create, register, declare the use of the interlocutor, then
// make current if asked. The information extension is added by the callers afterwards, so
// subscribers told along the way see the session without it.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerEtEnregistrer(
    TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, const TGUID& AJeton,
    const TGUID& AIdInterlocuteur, const TGUID& AIdInterlocuteurLocal,
    const TypeDescriptionUtilisateurSession& ADescription, bool ASessionLocale, bool ARendreCourante,
    Integer AParametreCreation) {
  const IRef<ISessionUtilisateur> Session =
      CreerSession(AGenre, AIdSession, AJeton, AIdInterlocuteur, ADescription, {}, AParametreCreation, 0);
  if (ASessionLocale) {
    if (FTraceur) FTraceur->TracerAffectationSessionLocale(AIdSession);
    FIdSessionLocale = AIdSession;
  }
  Enregistrer(Session);
  // The use is declared for a pair of interlocutors, remote and local. An all-zero local
  // identifier means there is no such pair, and nothing is declared.
  if (FGestionDeconnexions && AIdInterlocuteurLocal != TGUID())
    FGestionDeconnexions->DeclarerUtilisationInterlocuteurClient(
        AIdInterlocuteur, AIdInterlocuteurLocal, Format(GestionSessions_RS_RaisonCreation, {GUIDToString(AIdSession)}));
  // Only after registration, so that a subscriber told of the new current session can find it by
  // its identifier.
  if (ARendreCourante) SetSessionCourante(Session, 0);
  return Session;
}

// Builds an application session without registering it or making it current. That lets
// CreerSessionApplicative open the one kept by this manager, while
// CreerGestionSessionCouranteApplicative creates further ones that never enter FSessions.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionApp(Integer AParametreCreation) {
  const IRef<ISessionUtilisateur> Session = CreerSession(
      GSU_Applicative, TypeIdSession(), CreateGUID(), TGUID(),
      TypeDescriptionUtilisateurSession::Create(CGenreDescription, TypeStatutConnexion::AutoriseModif, 0, 0, 0), {},
      AParametreCreation, COptionSansRemplisseursAdministratifs);
  Session->AjouterExtension(IInformationsSessionApplicative::IID,
                            IRef<IInformationsSessionApplicative>(Creer<TInformationsSessionApplicative>(
                                FInformationApplication->GetProduit(), FInformationApplication->GetGenreApplication(),
                                FInformationApplication->GetVersion())));
  return Session;
}

// Registers the application session under the all-zero identifier. SessionApplicative, the
// sections run as the application, and the switch back from a user session all rely on this having
// been done first.
void TGestionSessionsUtilisateurs::CreerSessionApplicative() {
  const IRef<ISessionUtilisateur> Session = CreerSessionApp(0);
  Enregistrer(Session);
  SetSessionCourante(Session, 0);
}

// Gives a separate holder of a current session, with its own application session. The session is
// set on that holder directly, so this manager's current session does not change and its
// subscribers hear of no change of current session.
IRef<IGestionSessionCourante> TGestionSessionsUtilisateurs::CreerGestionSessionCouranteApplicative(
    Integer AParametreCreation) {
  const IRef<IGestionSessionCourante> Gestion = Creer<TGestionSessionCourante>(FGestionSessionCourante);
  Gestion->SetSessionCourante(CreerSessionApp(AParametreCreation));
  return Gestion;
}

IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionClientExecutable(
    TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenreApplication, const TypeVersion& AVersion,
    const String& ANomPoste, bool AConnexionDirecte, const TGUID& AIdentifiantPasserelle, bool ASessionLocale,
    const TypeIdSession& AIdSession, const TGUID& AJeton, const TGUID& AIdInterlocuteur,
    const TGUID& AIdInterlocuteurLocal, const TypeDescriptionUtilisateurSession& ADescription,
    TypeModeDeLogin AModeDeLogin, bool ARendreCourante, Integer AParametreCreation) {
  // A known token reopens the frozen session instead of creating one. That session keeps its own
  // identifier and information, and AIdSession, ASessionLocale and ARendreCourante are then
  // ignored, so the caller must read the identifier from the result. The token is passed as both
  // old and new, so it remains valid.
  if (IRef<ISessionUtilisateur> Degelee =
          DegelerSession(AJeton, AIdInterlocuteur, AIdInterlocuteurLocal, AJeton, ADescription))
    return Degelee;
  const IRef<ISessionUtilisateur> Session = CreerEtEnregistrer(GSU_ClientExecutable, AIdSession, AJeton,
                                                               AIdInterlocuteur, AIdInterlocuteurLocal, ADescription,
                                                               ASessionLocale, ARendreCourante, AParametreCreation);
  // A client on this very machine is recorded as localhost. The comparison is with the full
  // station name read once in the constructor, so another spelling of the same name is kept as
  // given.
  const String NomPoste = ANomPoste == FNomPoste ? u"localhost"_s : ANomPoste;
  Session->AjouterExtension(
      IInformationsSessionClientExecutable::IID,
      IRef<IInformationsSessionClientExecutable>(Creer<TInformationsSessionClientExecutable>(
          AProduit, AGenreApplication, AVersion, AModeDeLogin, NomPoste, AConnexionDirecte, AIdentifiantPasserelle)));
  return Session;
}

// An HTTP session gets a fresh token, is never the local session, and is not looked for among the
// frozen ones: unlike CreerSessionClientExecutable, this always creates.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionClientHttp(
    const TypeIdSession& AIdSession, const TGUID& AIdInterlocuteur, const TGUID& AIdInterlocuteurLocal,
    const TypeDescriptionUtilisateurSession& ADescription, bool ARendreCourante, const String& ATexte) {
  const IRef<ISessionUtilisateur> Session = CreerEtEnregistrer(GSU_ClientHttp, AIdSession, CreateGUID(),
                                                               AIdInterlocuteur, AIdInterlocuteurLocal, ADescription,
                                                               false, ARendreCourante, 0);
  Session->AjouterExtension(IInformationsSessionClientHttp::IID,
                            IRef<IInformationsSessionClientHttp>(Creer<TInformationsSessionClientHttp>(ATexte)));
  return Session;
}

// An API session has no interlocutor and is not made current here; ActiverSession can do that by
// its identifier. Its rights are given at creation, and its information is added before
// registration, so it is complete once it can be found in FSessions.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionApi(const TypeIdSession& AIdSession,
                                                                        Byte AIndicateur, Cardinal AIdentUtilisateur,
                                                                        const TypeEnsemble<String>& ADroitsApi) {
  const IRef<ISessionUtilisateur> Session =
      CreerSession(GSU_ApiRest, AIdSession, CreateGUID(), TGUID(),
                   TypeDescriptionUtilisateurSession::Create(CGenreDescription, TypeStatutConnexion::AutoriseModif,
                                                             AIndicateur, AIdentUtilisateur, 0),
                   {TDroitsApi::CreerDroitsApi(ADroitsApi)}, 0, 0);
  Session->AjouterExtension(IInformationsSessionApi::IID,
                            IRef<IInformationsSessionApi>(Creer<TInformationsSessionApi>(
                                static_cast<Integer>(FInformationApplication->GetProduit()))));
  Enregistrer(Session);
  return Session;
}

// Derived copies ---------------------------------------------------------------------------------------

IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::CopieDerivee(
    const IRef<ISessionUtilisateur>& ASession, const TypeDescriptionUtilisateurSession& ADescription,
    Integer AParametreCreation, Byte AOptions) {
  // A copy keeps the kind and rights of its model but takes a fresh token, no interlocutor and the
  // all-zero identifier. It must not be registered as it stands: that identifier is the
  // application session's key.
  return CreerSession(ASession->GetGenre(), TypeIdSession(), CreateGUID(), TGUID(), ADescription, ASession->GetDroits(),
                      AParametreCreation, AOptions);
}

// Puts a copy of the session, with another user number, in the holder given and returns the
// session it replaces, which the caller needs in order to restore it. The holder is changed
// directly, not through SetSessionCourante, so no change is traced or announced and no postponed
// closing is carried out.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::Impersonnaliser(IGestionSessionCourante* AGestion,
                                                                        const IRef<ISessionUtilisateur>& ASession,
                                                                        Integer AParametreCreation,
                                                                        Cardinal AIdentUtilisateur) {
  const IRef<ISessionUtilisateur> Precedente = AGestion->GetSessionCourante();
  TypeDescriptionUtilisateurSession Description = ASession->GetDescriptionUtilisateur();
  Description.IdentUtilisateur = AIdentUtilisateur;
  AGestion->SetSessionCourante(
      CopieDerivee(ASession, Description, AParametreCreation, COptionSansRemplisseursAdministratifs));
  return Precedente;
}

// The copy gets its own information object, rebuilt field by field from the kind found, so the two
// sessions do not share one. A session without information gives a copy without any. A new kind of
// information needs its own branch here.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::DupliquerSession(const IRef<ISessionUtilisateur>& ASession) {
  const IRef<ISessionUtilisateur> Copie =
      CopieDerivee(ASession, ASession->GetDescriptionUtilisateur(), 0, ASession->GetOptions());
  TGUID Guid;
  IRef<IInterface> LInformations;
  if (!ASession->GetInformationsSession(Guid, LInformations)) return Copie;
  IRef<IInterface> CopieInformations;
  if (const auto Applicative = Interroger<IInformationsSessionApplicative>(LInformations))
    CopieInformations = IRef<IInformationsSessionApplicative>(Creer<TInformationsSessionApplicative>(
        Applicative->GetGenreProduit(), Applicative->GetGenreApplication(), Applicative->GetVersion()));
  else if (const auto Client = Interroger<IInformationsSessionClientExecutable>(LInformations))
    CopieInformations = IRef<IInformationsSessionClientExecutable>(Creer<TInformationsSessionClientExecutable>(
        Client->GetGenreProduit(), Client->GetGenreApplication(), Client->GetVersion(), Client->GetModeDeLogin(),
        Client->GetNomPoste(), Client->GetConnexionDirecte(), Client->GetIdentifiantPasserelle()));
  else if (const auto Http = Interroger<IInformationsSessionClientHttp>(LInformations))
    CopieInformations =
        IRef<IInformationsSessionClientHttp>(Creer<TInformationsSessionClientHttp>(Http->GetInformations()));
  else if (const auto Api = Interroger<IInformationsSessionApi>(LInformations))
    CopieInformations = IRef<IInformationsSessionApi>(Creer<TInformationsSessionApi>(Api->GetValeur()));
  Copie->AjouterExtension(Guid, CopieInformations);
  return Copie;
}

// Precondition: a session is current, since DupliquerSession reads its argument straight away.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::DupliquerSessionCourante() {
  return DupliquerSession(FGestionSessionCourante->GetSessionCourante());
}

// Current session ----------------------------------------------------------------------------------------

void TGestionSessionsUtilisateurs::SetSessionCourante(const IRef<ISessionUtilisateur>& ASession, Integer ANiveau) {
  // Read before the change, because the trace and the emptying of temporary extensions concern the
  // session being left.
  const IRef<ISessionUtilisateur> Precedente = FGestionSessionCourante->GetSessionCourante();
  FGestionSessionCourante->SetSessionCourante(ASession);
  if (FTraceur) FTraceur->TracerChangementSessionCourante(Precedente.Get(), ASession.Get(), ANiveau);
  // The closing that Fermer postponed can take place now that another session is current. The
  // local reference keeps the session alive while Fermer clears the field. If the session becoming
  // current is the postponed one itself, Fermer postpones it again.
  if (const IRef<ISessionUtilisateur> AFermer = FSessionAFermer) Fermer(AFermer, false);
  // Told after the postponed closing, so subscribers no longer find the closed session open. The
  // new session may be null.
  FNotifieurChangementSession->GetInvocateur().Diffuseur()->ChangementSessionCourante(ASession, ANiveau);
  // A level of -1 keeps the temporary extensions of the session being left: the sections and
  // ActiverSession use it because that session is expected to come back. With 0 or more, the
  // session left loses them.
  if (ANiveau >= 0 && Precedente) Precedente->ViderExtensionsTemporaires();
}

// Makes an open session current and keeps the temporary extensions of the one it replaces. An
// identifier that is not open raises when ALever is set and otherwise gives null, with the current
// session unchanged. The all-zero identifier raises in both cases, from GetSession.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::ActiverSession(const TypeIdSession& AIdSession, bool ALever) {
  const IRef<ISessionUtilisateur> Session = GetSession(AIdSession);
  if (Session) {
    SetSessionCourante(Session, -1);
    return Session;
  }
  if (ALever) throw Exception(GestionSessions_RS_SessionUtilisateurInvalide_S, {GUIDToString(AIdSession)});
  return nullptr;
}

// Saves the identifier and the number of stacked sessions, not a reference, so the saved state
// does not keep a closed session alive. For example, a session with two sections stacked on it is
// saved with level 2.
TypeSauvegardeSessionCourante TGestionSessionsUtilisateurs::SauverSessionCourante() {
  const IRef<ISessionUtilisateur> Courante = FGestionSessionCourante->GetSessionCourante();
  if (!Courante) return {TypeIdSession(), -1};
  return {Courante->GetIdSession(), Courante->GetNbSessionsEmpilees()};
}

// The session is looked up again by identifier: if it was closed in the meantime, no session
// becomes current. A saved level of 0 or more also empties the temporary extensions of the session
// being left.
void TGestionSessionsUtilisateurs::RestaurerSessionCourante(const TypeSauvegardeSessionCourante& ASauvegarde) {
  const auto Ouverte = FSessions.find(ASauvegarde.IdSession);
  SetSessionCourante(Ouverte == FSessions.end() ? nullptr : Ouverte->second, ASauvegarde.NiveauImpersonnalisation);
}

// Closing, freezing, thawing --------------------------------------------------------------------------

void TGestionSessionsUtilisateurs::Fermer(const IRef<ISessionUtilisateur>& ASession, bool ADefinitif) {
  // The current session is never closed on the spot, as the running code still works in it. It is
  // only marked, stays in FSessions, and is closed by the next SetSessionCourante that makes
  // another one current. Callers that need it closed at once must switch first, as
  // FermerSessionUtilisateurCourante does.
  if (ASession == FGestionSessionCourante->GetSessionCourante()) {
    FSessionAFermer = ASession;
    return;
  }
  if (ASession == FSessionAFermer) FSessionAFermer = nullptr;
  // Subscribers are told while the session is still in FSessions and not yet frozen, so they can
  // still look it up.
  FNotifieurChangementSession->GetInvocateur().Diffuseur()->FermetureSession(ASession);
  const TypeIdSession IdSession = ASession->GetIdSession();
  if (ASession->GetGenre() == GSU_ClientExecutable && IdSession == FIdSessionLocale) FIdSessionLocale = TGUID();
  // The identifier alone is not enough: a derived copy bears the all-zero one, and closing it must
  // not remove the application session registered under that key. Only the very same session is
  // taken out.
  if (const auto Ouverte = FSessions.find(IdSession); Ouverte != FSessions.end() && Ouverte->second == ASession)
    FSessions.erase(Ouverte);
  ASession->Geler();
  // A definitive closing, or a delay of 0, keeps nothing: the session does not enter the frozen
  // table, so its token finds no session to thaw.
  if (ADefinitif || FDelaiPurge == 0) {
    if (FTraceur) FTraceur->TracerSessionOubliee(IdSession, NombreOuvertes(), NombreGelees());
    return;
  }
  // Replaces any session already frozen under the same token, where a plain insertion would keep
  // the older one.
  FSessionsGelees.insert_or_assign(CleJeton(ASession->GetJetonReconnexion()), ASession);
  if (FTraceur) FTraceur->TracerSessionGelee(IdSession, NombreOuvertes(), NombreGelees());
}

// Closes the session and withdraws the use of its interlocutor, the counterpart of the declaration
// made at creation, transfer or thaw. Both identifiers are read beforehand, so they do not depend
// on the state in which the closing leaves the session. Without an interlocutor, it is a plain
// closing.
void TGestionSessionsUtilisateurs::FermerAvecDeconnexions(const IRef<ISessionUtilisateur>& ASession,
                                                          const IRef<IInterlocuteur>& AInterlocuteur, bool ADefinitif) {
  const TypeIdSession IdSession = ASession->GetIdSession();
  const TGUID IdInterlocuteurClient = ASession->GetIdInterlocuteur();
  Fermer(ASession, ADefinitif);
  if (FGestionDeconnexions && AInterlocuteur)
    FGestionDeconnexions->RetirerUtilisationInterlocuteurClient(
        IdInterlocuteurClient, AInterlocuteur->GetIdentifiant(),
        Format(GestionSessions_RS_RaisonFermeture, {GUIDToString(IdSession)}));
}

// Does nothing when no session is current or when the current one is the application's, so it can
// be called repeatedly.
void TGestionSessionsUtilisateurs::FermerSessionUtilisateurCourante() {
  const IRef<ISessionUtilisateur> Courante = FGestionSessionCourante->GetSessionCourante();
  if (!Courante || !EstGenreUtilisateur(Courante->GetGenre())) return;
  // The switch comes first: Fermer would only postpone the closing of a session that is still
  // current. Level 0 also empties its temporary extensions.
  SetSessionCourante(SessionApplicative(), 0);
  Fermer(Courante, false);
}

// Closes the client sessions attached to one interlocutor and returns their identifiers. The
// application and API kinds are left out of the search, so they cannot be closed this way.
QList<TypeIdSession> TGestionSessionsUtilisateurs::FermerSessionsInterlocuteur(
    const TGUID& AIdInterlocuteur, const IRef<IInterlocuteur>& AInterlocuteur,
    const QList<IRef<IActionSurSession>>& AActions, bool ADefinitif) {
  QList<IRef<ISessionUtilisateur>> AFermer;
  QList<TypeIdSession> Identifiants;
  for (const IRef<ISessionUtilisateur>& Session : SessionsDeGenres({GSU_ClientExecutable, GSU_ClientHttp}))
    if (Session->GetIdInterlocuteur() == AIdInterlocuteur) {
      AFermer.append(Session);
      Identifiants.append(Session->GetIdSession());
    }
  // The actions run before the closing, while the session is still open and its information can be
  // read. The list holds references, so the sessions stay alive even as closing removes them from
  // the table.
  for (const IRef<ISessionUtilisateur>& Session : AFermer) {
    for (const IRef<IActionSurSession>& Action : AActions)
      Action->Appliquer(Session.Get());
    FermerAvecDeconnexions(Session, AInterlocuteur, ADefinitif);
  }
  return Identifiants;
}

void TGestionSessionsUtilisateurs::FermerSessionsHttp() {
  for (const IRef<ISessionUtilisateur>& Session : SessionsDeGenres({GSU_ClientHttp}))
    Fermer(Session, true);
}

// The search covers only the client kinds, so the identifier of the application session or of an
// API session has no effect, and neither does an unknown one.
void TGestionSessionsUtilisateurs::FermerSessionClient(const TypeIdSession& AIdSession,
                                                       const IRef<IInterlocuteur>& AInterlocuteur) {
  for (const IRef<ISessionUtilisateur>& Session : SessionsDeGenres({GSU_ClientExecutable, GSU_ClientHttp}))
    if (Session->GetIdSession() == AIdSession) FermerAvecDeconnexions(Session, AInterlocuteur, true);
}

// API sessions are created without an interlocutor, so there is no use to withdraw and plain
// Fermer is enough.
void TGestionSessionsUtilisateurs::FermerSessionApi(const TypeIdSession& AIdSession) {
  for (const IRef<ISessionUtilisateur>& Session : SessionsDeGenres({GSU_ApiRest}))
    if (Session->GetIdSession() == AIdSession) Fermer(Session, true);
}

// Attaches an open session to another interlocutor, which from then on decides its fate in
// FermerSessionsInterlocuteur.
void TGestionSessionsUtilisateurs::TransfererSession(const TGUID& AIdInterlocuteurCourant,
                                                     const TGUID& AIdNouvelInterlocuteur,
                                                     const TGUID& AIdInterlocuteurLocal,
                                                     const TypeIdSession& AIdSession) {
  const auto Ouverte = FSessions.find(AIdSession);
  // The caller must name the interlocutor that currently holds the session. A mismatch or an
  // unknown session ends the call silently, so the caller gets no sign that nothing was
  // transferred.
  if (Ouverte == FSessions.end() || Ouverte->second->GetIdInterlocuteur() != AIdInterlocuteurCourant) return;
  Ouverte->second->SetIdInterlocuteur(AIdNouvelInterlocuteur);
  if (FGestionDeconnexions && AIdInterlocuteurLocal != TGUID())
    FGestionDeconnexions->DeclarerUtilisationInterlocuteurClient(
        AIdNouvelInterlocuteur, AIdInterlocuteurLocal,
        Format(GestionSessions_RS_RaisonPartage, {GUIDToString(AIdSession)}));
}

// Brings a frozen session back under its own identifier, with a new token, interlocutor and
// description. An unknown token gives null, which callers take as the signal to create a session.
// The thawed session is not made current, and NouvelleSession is not sent again.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::DegelerSession(
    const TGUID& AJeton, const TGUID& AIdInterlocuteur, const TGUID& AIdInterlocuteurLocal, const TGUID& ANouveauJeton,
    const TypeDescriptionUtilisateurSession& ADescription) {
  const auto Gelee = FSessionsGelees.find(CleJeton(AJeton));
  if (Gelee == FSessionsGelees.end()) return nullptr;
  const IRef<ISessionUtilisateur> Session = Gelee->second;
  // Checked before anything changes: a refused thaw leaves the session frozen, its token still usable.
  if (FSessions.contains(Session->GetIdSession())) throw EListError(SGenericDuplicateItem);
  // The information is set aside before Revalider, which runs the fillers again, and is put back
  // at the end so that the thawed session still describes the same client.
  TGUID Guid;
  IRef<IInterface> LInformations;
  Session->GetInformationsSession(Guid, LInformations);
  // The local reference taken above keeps the session alive between leaving the frozen table and
  // entering FSessions.
  FSessionsGelees.erase(Gelee);
  Session->Revalider(ANouveauJeton, AIdInterlocuteur, ADescription);
  FSessions.emplace(Session->GetIdSession(), Session);
  if (FGestionDeconnexions)
    FGestionDeconnexions->DeclarerUtilisationInterlocuteurClient(AIdInterlocuteur, AIdInterlocuteurLocal,
                                                                 GestionSessions_RS_RaisonDegel);
  if (FTraceur) FTraceur->TracerSessionDegelee(Session->GetIdSession(), NombreOuvertes(), NombreGelees());
  // On the dictionary itself: the fillers that Revalider ran did not see it.
  if (LInformations) Session->GetExtensions()->AjouterExtension(Guid, LInformations);
  return Session;
}

// Finds a frozen session without thawing it. The purge comes first, so a session past its delay is
// not returned. A value that cannot be read back gives null, the same answer as an unknown one.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::GetSessionGelee(const TBytes& AClefOffusquee) {
  PurgerSessionsGelees(true);
  TBytes Clair;
  if (!TryDesoffusquer(AClefOffusquee, Clair)) return nullptr;
  // The clear value is the inner hash of CleJeton, not the token itself. One more hash gives the
  // table key, so the lookup never needs the token.
  const auto Gelee = FSessionsGelees.find(HacherSha256(Clair));
  return Gelee == FSessionsGelees.end() ? nullptr : Gelee->second;
}

// With ASeulementVieilles, drops only the sessions frozen for the whole delay; without it, drops
// them all whatever their age, as Arreter requires.
void TGestionSessionsUtilisateurs::PurgerSessionsGelees(bool ASeulementVieilles) {
  if (FSessionsGelees.empty()) return;
  // The added 1 brings in the exact limit when the comparison is strict: at time 10000 with a
  // delay of 3000, Seuil is 7001, so a session frozen at 7000 is before it and one frozen at 7001
  // is not.
  const Int64 Seuil = THorlogeApplication::Maintenant() - FDelaiPurge + 1;
  QList<IRef<ISessionUtilisateur>> Purgees;
  for (auto Gelee = FSessionsGelees.begin(); Gelee != FSessionsGelees.end();) {
    if (!ASeulementVieilles || Gelee->second->EstGeleeAvant(Seuil)) {
      Purgees.append(Gelee->second);
      Gelee = FSessionsGelees.erase(Gelee);
    } else {
      ++Gelee;
    }
  }
  // Announced after the loop: a subscriber that calls back into the manager may change the frozen
  // table, which would upset an iteration in progress. Purgees keeps the sessions alive until all
  // have been announced.
  for (const IRef<ISessionUtilisateur>& Session : Purgees)
    FNotifieurChangementSession->GetInvocateur().Diffuseur()->SuppressionSession(Session);
  if (!Purgees.isEmpty() && FTraceur) FTraceur->TracerPurge(NombreOuvertes(), NombreGelees());
}

// The order matters: first stop the purge task, then leave the user session for the application's,
// close that one, empty the frozen table and close the remaining sessions. The instantiators and
// fillers go last, after the closings that might still call on them.
void TGestionSessionsUtilisateurs::Arreter() {
  FTachePurge = nullptr;
  const IRef<ISessionUtilisateur> Applicative = SessionApplicative();
  // Whatever session was current no longer is, so the final loop can close it instead of only
  // marking it.
  SetSessionCourante(Applicative, -1);
  if (Applicative) {
    // Being current, the application session is only marked here; the next line makes none current
    // and so carries out the closing.
    Fermer(Applicative, true);
    SetSessionCourante(nullptr, 0);
  }
  // Must follow the closing above: SetSessionCourante performs it as not definitive, so with a
  // purge delay the application session has just been frozen. The closings below are definitive
  // and add nothing to that table.
  PurgerSessionsGelees(false);
  for (const IRef<ISessionUtilisateur>& Session : SessionsOuvertes())
    Fermer(Session, true);
  FInstanciateursQui.clear();
  FRemplisseurs.clear();
}

void TGestionSessionsUtilisateurs::ReprendreRemplissageSessions() {
  // Works on a copy of the list, so a filler that opens or closes a session does not disturb the
  // loop.
  for (const IRef<ISessionUtilisateur>& Session : SessionsOuvertes())
    Session->ReprendreRemplissage();
}

void TGestionSessionsUtilisateurs::AnnoncerFermetureSessions() {
  // Runs over the table itself: what AnnoncerFermeture sets off must not open or close a session
  // during the loop. This only announces; the sessions stay open.
  for (const auto& [IdSession, Session] : FSessions)
    Session->AnnoncerFermeture();
}

// Impersonation -------------------------------------------------------------------------------------------

void TGestionSessionsUtilisateurs::EntrerSectionEnTantQueApp(TypeContexteImpersonnalisation& AContexte) {
  const IRef<ISessionUtilisateur> Courante = FGestionSessionCourante->GetSessionCourante();
  const IRef<ISessionUtilisateur> Applicative = SessionApplicative();
  if (!Applicative) throw Exception(GestionSessions_RS_SessionApplicativeInvalide);
  // The level is the depth of the stack before this entry, and SortirSection hands it back.
  // Starting from a user session, the first entry saves 0 and stacks that session; a nested entry
  // saves 1 and stacks the application session on itself. The exits then undo them in reverse.
  AContexte.NiveauImpersonnalisation = Applicative->GetNbSessionsEmpilees();
  SetSessionCourante(Applicative, -1);
  // Stacked on the application session, not on the one being left, because SortirSection pops from
  // whichever session is current at that time.
  Applicative->EmpilerSession(Courante);
}

void TGestionSessionsUtilisateurs::EntrerSectionEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte,
                                                                      bool ATolererAbsenceSession) {
  // The all-zero identifier is no local session: it is the application session's key.
  if (ATolererAbsenceSession && (FIdSessionLocale == TGUID() || !FSessions.contains(FIdSessionLocale))) {
    AContexte.NiveauImpersonnalisation = CNiveauImpersonnalisationAucun;
    return;
  }
  // Reached with no local session only when its absence is not tolerated: GetSession raises on the
  // all-zero identifier, and the next line raises when the session is no longer open.
  const IRef<ISessionUtilisateur> Locale = GetSession(FIdSessionLocale);
  if (!Locale) throw Exception(GestionSessions_RS_SessionApplicativeUsurpee);
  const IRef<ISessionUtilisateur> Courante = FGestionSessionCourante->GetSessionCourante();
  // Already in the local session: nothing is stacked, and the special level tells SortirSection to
  // pop nothing, which would otherwise undo an outer section.
  if (Locale == Courante) {
    AContexte.NiveauImpersonnalisation = CNiveauImpersonnalisationAucun;
    return;
  }
  AContexte.NiveauImpersonnalisation = Locale->GetNbSessionsEmpilees();
  SetSessionCourante(Locale, -1);
  Locale->EmpilerSession(Courante);
}

// Leaves the section entered last. Sections must be left in the reverse order of entry, within the
// same current session, since the session to return to is popped from the current one and not
// taken from the context.
void TGestionSessionsUtilisateurs::SortirSection(const TypeContexteImpersonnalisation& AContexte) {
  if (AContexte.NiveauImpersonnalisation == CNiveauImpersonnalisationAucun) return;
  const IRef<ISessionUtilisateur> Courante = FGestionSessionCourante->GetSessionCourante();
  if (!Courante) return;
  // The saved level is 0 or more for a section that stacked something, so the session being left
  // loses its temporary extensions.
  if (const IRef<ISessionUtilisateur> Precedente = Courante->DepilerSession())
    SetSessionCourante(Precedente, AContexte.NiveauImpersonnalisation);
}

// A switch without return: the previous session is not stacked and there is no context to hand to
// SortirSection. Use a section when the earlier session has to come back.
void TGestionSessionsUtilisateurs::BasculerSurLaSessionApplicative() {
  const IRef<ISessionUtilisateur> Applicative = SessionApplicative();
  if (!Applicative) throw Exception(GestionSessions_RS_SessionApplicativeInvalide);
  SetSessionCourante(Applicative, -1);
}

// Lists and counts ----------------------------------------------------------------------------------------

QList<IRef<ISessionUtilisateur>> TGestionSessionsUtilisateurs::SessionsOuvertes() const {
  // A copy of the table's references: Arreter closes sessions while going through it, which
  // changes FSessions.
  QList<IRef<ISessionUtilisateur>> Sessions;
  for (const auto& [IdSession, Session] : FSessions)
    Sessions.append(Session);
  return Sessions;
}

// The same kind of copy, limited to the kinds given. The closing methods rely on it, as Fermer
// erases from FSessions during their loops.
QList<IRef<ISessionUtilisateur>> TGestionSessionsUtilisateurs::SessionsDeGenres(
    TypeGenresSessionUtilisateur AGenres) const {
  QList<IRef<ISessionUtilisateur>> Sessions;
  for (const auto& [IdSession, Session] : FSessions)
    if (AGenres.Contient(Session->GetGenre())) Sessions.append(Session);
  return Sessions;
}

QList<IRef<ISessionUtilisateur>> TGestionSessionsUtilisateurs::GetSessions(TypeGenresSessionUtilisateur AGenres) {
  return SessionsDeGenres(AGenres);
}

// The executable clients that counts and displays show. Sessions without an interlocutor, the
// local session and those without client information are left out, so the three methods built on
// this list agree on what a client is.
QList<std::pair<IRef<ISessionUtilisateur>, IRef<IInformationsSessionClientExecutable>>>
TGestionSessionsUtilisateurs::SessionsClients() const {
  QList<std::pair<IRef<ISessionUtilisateur>, IRef<IInformationsSessionClientExecutable>>> Clients;
  for (const IRef<ISessionUtilisateur>& Session : SessionsDeGenres({GSU_ClientExecutable}))
    if (Session->GetIdInterlocuteur() != TGUID() && Session->GetIdSession() != FIdSessionLocale)
      if (const auto Infos = Informations<IInformationsSessionClientExecutable>(*Session))
        Clients.append({Session, Infos});
  return Clients;
}

// An HTTP session counts in the lists only with this category in its user description; the others
// stay open but are not shown or counted.
bool TGestionSessionsUtilisateurs::EstSessionHttpListee(const IRef<ISessionUtilisateur>& ASession) const {
  return ASession->GetDescriptionUtilisateur().Categorie == CCategorieHttpListee &&
         ASession->GetIdSession() != FIdSessionLocale;
}

// Finds an open session of one kind for a given user and product, or null. The user is compared
// first and the product afterwards, by means that depend on the kind. If several sessions match,
// the order of FSessions decides which is returned.
IRef<ISessionUtilisateur> TGestionSessionsUtilisateurs::ChercherSession(TypeGenreSessionUtilisateur AGenre,
                                                                        TypeProduitNorvik AProduit,
                                                                        TypeGenreApplicationNorvik AGenreApplication,
                                                                        Byte AGenreIndividu,
                                                                        Cardinal AIdentUtilisateur) {
  for (const IRef<ISessionUtilisateur>& Session : SessionsDeGenres({AGenre})) {
    TQui* const Qui = Session->GetQui();
    if (Qui->GetGenreIndividuGUC() != AGenreIndividu || Qui->GetIdentUtilisateur() != AIdentUtilisateur) continue;
    bool Correspond = false;
    switch (AGenre) {
    case GSU_Applicative:
      if (const auto Infos = Informations<IInformationsSessionApplicative>(*Session))
        Correspond = Infos->GetGenreProduit() == AProduit && Infos->GetGenreApplication() == AGenreApplication;
      break;
    case GSU_ClientExecutable:
      if (const auto Infos = Informations<IInformationsSessionClientExecutable>(*Session))
        Correspond = Infos->GetGenreProduit() == AProduit && Infos->GetGenreApplication() == AGenreApplication;
      break;
    // The information of an HTTP session holds only a text, so there is no product or application
    // to compare: the user alone is enough.
    case GSU_ClientHttp: Correspond = true; break;
    // CreerSessionApi stored the product as an integer, so it is compared in that form.
    // AGenreApplication plays no part here.
    case GSU_ApiRest:
      if (const auto Infos = Informations<IInformationsSessionApi>(*Session))
        Correspond = Infos->GetValeur() == static_cast<Integer>(AProduit);
      break;
    }
    if (Correspond) return Session;
  }
  return nullptr;
}

// Counts the listed executable clients by kind of application. HTTP and API sessions do not come
// in, and a kind without a counter is passed over, so the total may be lower than the number of
// clients.
TypeDecompteSessions TGestionSessionsUtilisateurs::GetDecompteSessions() {
  TypeDecompteSessions Decompte;
  for (const auto& [Session, Infos] : SessionsClients()) {
    switch (Infos->GetGenreApplication()) {
    case TypeGenreApplicationNorvik::GAN_Client: ++Decompte.NbClientsLourd; break;
    case TypeGenreApplicationNorvik::GAN_ServeurDonnees: ++Decompte.NbServeurs; break;
    case TypeGenreApplicationNorvik::GAN_Relais: ++Decompte.NbRelais; break;
    case TypeGenreApplicationNorvik::GAN_ServeurHttp: ++Decompte.NbServeursHttp; break;
    case TypeGenreApplicationNorvik::GAN_ServiceWeb: ++Decompte.NbServicesWeb; break;
    case TypeGenreApplicationNorvik::GAN_ClientEchangeData: ++Decompte.NbClientsEchangeData; break;
    default: break;
    }
  }
  return Decompte;
}

QList<TypeAffichageSession> TGestionSessionsUtilisateurs::GetAffichageSessions(TypeFiltresAffSession AFiltres) {
  using enum TypeGenreApplicationNorvik;
  // The same six kinds as the counters of GetDecompteSessions, so that rows and counts match. A
  // kind added to one must be added to the other.
  static constexpr std::array CGenresListes{GAN_Client,      GAN_ServeurDonnees, GAN_Relais,
                                            GAN_ServeurHttp, GAN_ServiceWeb,     GAN_ClientEchangeData};
  // Fills the columns shared by both sorts of rows. HTTP rows then receive only their space name,
  // and their product, version and station columns keep their initial values.
  const auto LigneCommune = [](ISessionUtilisateur& ASession) {
    TypeAffichageSession Ligne;
    TQui* const Qui = ASession.GetQui();
    Ligne.IdSession = ASession.GetIdSession();
    Ligne.IdInterlocuteur = ASession.GetIdInterlocuteur();
    Ligne.IdentUtilisateur = Qui->GetIdentUtilisateur();
    Ligne.GetGenreIndividuGUC = Qui->GetGenreIndividuGUC();
    Ligne.StrIdentite = Qui->GetLibelle(3);
    Ligne.HeureCreation = ASession.GetHeureCreation();
    Ligne.Statut = ASession.GetDescriptionUtilisateur().Statut;
    return Ligne;
  };
  QList<TypeAffichageSession> Lignes;
  // The two filters are independent: with both set, the executable clients come before the HTTP
  // sessions, and with neither the list is empty.
  if (AFiltres.Contient(TypeFiltreAffSession::FAS_ClientExecutable))
    for (const auto& [Session, Infos] : SessionsClients()) {
      if (std::find(CGenresListes.begin(), CGenresListes.end(), Infos->GetGenreApplication()) == CGenresListes.end())
        continue;
      TypeAffichageSession Ligne = LigneCommune(*Session);
      Ligne.GenreProduit = Infos->GetGenreProduit();
      Ligne.GenreApplication = Infos->GetGenreApplication();
      Ligne.NomPoste = Infos->GetNomPoste();
      Ligne.ConnexionDirecte = Infos->GetConnexionDirecte();
      Ligne.IdentifiantPasserelle = Infos->GetIdentifiantPasserelle();
      Ligne.StrVersion = FInformationApplication->GetLibelleVersionProduit(
          Infos->GetVersion(), 4, 2, Infos->GetGenreProduit(), Infos->GetGenreApplication());
      Lignes.append(Ligne);
    }
  if (AFiltres.Contient(TypeFiltreAffSession::FAS_ClientHttp))
    for (const IRef<ISessionUtilisateur>& Session : SessionsDeGenres({GSU_ClientHttp}))
      if (EstSessionHttpListee(Session)) {
        TypeAffichageSession Ligne = LigneCommune(*Session);
        if (const auto Infos = Informations<IInformationsSessionClientHttp>(*Session))
          Ligne.NomEspace = Infos->GetInformations();
        Lignes.append(Ligne);
      }
  return Lignes;
}

QList<TypeDecompteSurveillanceSessions> TGestionSessionsUtilisateurs::GetDecompteSurveillanceSessions() {
  QList<TypeDecompteSurveillanceSessions> Decomptes;
  // Adds one to the row of the same product and space, or opens a row at 1. Three desktop clients
  // of one product and one login mode thus give a single row with Nombre at 3. Rows stay in the
  // order in which they first appeared.
  const auto Compter = [&Decomptes](const String& AProduit, const String& AEspace, bool AClientLourd) {
    for (TypeDecompteSurveillanceSessions& Decompte : Decomptes)
      if (Decompte.Produit + Decompte.Espace == AProduit + AEspace) {
        ++Decompte.Nombre;
        return;
      }
    Decomptes.append({AProduit, AEspace, AClientLourd, 1});
  };
  // Only the GAN_Client kind is watched here, unlike in GetDecompteSessions; servers and relays
  // are left out. The label of the login mode takes the place of the space.
  for (const auto& [Session, Infos] : SessionsClients())
    if (Infos->GetGenreApplication() == TypeGenreApplicationNorvik::GAN_Client)
      Compter(GetCodeProduit(Infos->GetGenreProduit()), GetLibelleModeDeLogin(Infos->GetModeDeLogin()), true);
  for (const IRef<ISessionUtilisateur>& Session : SessionsDeGenres({GSU_ClientHttp}))
    if (EstSessionHttpListee(Session)) {
      const auto Infos = Informations<IInformationsSessionClientHttp>(*Session);
      // An HTTP session records no product of its own, so this application's product stands for
      // it. Without information, it is counted under an empty space.
      Compter(GetCodeProduit(FInformationApplication->GetProduit()), Infos ? Infos->GetInformations() : String(),
              false);
    }
  return Decomptes;
}
