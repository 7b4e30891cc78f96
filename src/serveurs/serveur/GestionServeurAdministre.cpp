/*
 * Holds what the console knows of one administered server: its lock, its kept credentials, its
 * user session and its last announced state. SeLoguer leads from a locked entry to an unlocked
 * one, by a login without password or by dialogs, and subscribers receive the new session through
 * the login invoker. Locking goes the other way and drops the session, the credentials and the
 * login secret. ReLoguer replaces a session without asking the user, and locks the entry when it
 * cannot. State changes go to a second invoker, only when something announced differs.
 */
#include "serveurs/serveur/GestionServeurAdministre.h"

#include "application/ImplInformationApplication.h"
#include "application/sessions/GestionSessionCourante.h"
#include "application/sessions/NotifieursSession.h"
#include "communication/sessions/GestionSessionsUtilisateurs.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/texte/FragmentSgml.h"
#include "objets/InterfacesInvocablesNoyau.h"
#include "objets/invocation/ListeProxiesServicesInvocables.h"
#include "plateforme/Format.h"
#include "serveurs/serveur/GestionASMessages.h"

namespace {

// Only a refused authentication uses up an attempt; other failures let the user try again until
// the dialog is cancelled.
constexpr Integer CNombreEssaisLogin = 3;

// A server's login or lock changes its own entry, whichever entry the console lock shows.
void ChangerVerrouillageServeur(TGestionServeurAdministre& AServeur, bool AVerrouiller) {
  // The change goes through the console lock when it can target a single entry, and straight to
  // the server object otherwise.
  if (const auto Verrouillage = Interroger<IVerrouillageAdminAS>(AServeur.GetVerrouillage()))
    Verrouillage->ChangerVerrouillageEntite(&AServeur, AVerrouiller);
  else
    AServeur.SetVerrouille(AVerrouiller);
}

// The eleven placeholders are filled by position in GetPageErreur: title, introduction, four list
// items, link target and text, then the id, title and text of the error block. Changing the order
// here means changing it there.
constexpr char16_t CPageErreurConnexion[] =
    u"<div style=\"font-size: 12px;\"><p style=\"font-weight: bold;\">%s</p><div>%s</div><ul><li>%s</li><li>%s</li>"
    u"<li>%s</li><li>%s</li><li><a href=\"%s\">%s</a></li></ul><div style=\"color: red;\" id=\"%s\" "
    u"title=\"%s\">%s</div></div>";

}  // namespace

TGestionServeurAdministre::TGestionServeurAdministre(
    const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
    const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere,
    const IRef<IInformationApplication>& AInformationConsole, bool ABaseUtilisateurs, const String& AIcone,
    const String& AIcone64, TypeGenreApplicationNorvik AGenreServeur, const IRef<IAttente>& AAttente)
    : TImplemente(AVerrouillage, AGestionTraitementDiffere, AIcone, AIcone64),
      FInformationConsole(AInformationConsole),
      FAttente(AAttente),
      FBaseUtilisateurs(ABaseUtilisateurs),
      FGestionSessions(Creer<TGestionSessionsUtilisateurs>(
          AInformationConsole, IRef<IGestionSessionCourante>(Creer<TGestionSessionCourante>()),
          Creer<TNotifieurChangementSession>(), Creer<TNotifieurEventImpactantSession>(), 0, nullptr, nullptr)),
      FInvocateurAbonnes(CreerInvocateurMultiple<IAbonneGestionServeurAdministre>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)),
      FInvocateurLogin(CreerInvocateurMultiple<IAbonneEvenementLoginServeurAdministre>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)) {
  // With nothing kept, ReLoguer can only lock the entry until a login stores credentials.
  MemoriserIdentifiants({}, {});
  FDernierLogin = TypeLoginOffusque::Create({});
  // Product, version, platform and country are the console's; only the application kind is the
  // server's.
  FInformationApplication = Creer<TInformationApplication>(
      AInformationConsole->GetCodeProduit(), AInformationConsole->GetProduit(), AGenreServeur,
      AInformationConsole->GetVersion(), AInformationConsole->GetPlateforme(),
      AInformationConsole->GetPaysDistribution(), TypeOrigineEnvironnementDeploiement::OED_Aucune);
}

TGestionServeurAdministre::~TGestionServeurAdministre() {
  FGestionSessions->Arreter();
  FGestionSessions->Vider();
}

TypeIconeEtEtat TGestionServeurAdministre::GetIconeEtEtat() {
  const TypeEtatServeurAdministre Etat = GetEtat();
  // A server that is not connected has no icon, and the text depends on where it runs: off for a
  // local one, unreachable for a remote one.
  if (!Etat.Connecte) return {String(), FLocal ? EtatServeur_RS_Eteint.Chaine() : EtatServeur_RS_Inaccessible.Chaine()};
  // Green needs all three conditions: with EnService2 alone false, the icon is red and the text
  // says stopped.
  if (Etat.EnService1 && Etat.EnService2 && Etat.EnService3)
    return {QString::fromUtf16(IconeDiodeVerte), EtatServeur_RS_EnService.Chaine()};
  return {QString::fromUtf16(IconeDiodeRouge), EtatServeur_RS_Arrete.Chaine()};
}

String TGestionServeurAdministre::GetPageErreur() {
  switch (GetGenrePageErreur()) {
  case 1: break;
  case 2: return GetPageErreurGenre();
  // No error page is needed, which the caller sees as an empty string.
  default: return {};
  }
  if (FLocal) return GetPageErreurConnexionLocale();
  // The resource is one text whose lines feed the page: 0 the introduction, 1 to 4 the list, 5 the
  // link text, 6 the error block. Lignes.value returns an empty string for a missing line, so a
  // shorter translation leaves gaps instead of failing.
  QStringList Lignes = ServeurAdministre_RS_VerifierConnexion.Chaine().split(u"\r\n"_s);
  for (String& Ligne : Lignes)
    Ligne = EchapperXml(Ligne, true);
  // The same escaped identifier serves as the link target and as the title of the error block, so
  // the two match.
  const String Identifiant = EchapperXml(FIdentifiantUnique, true);
  return Format(QString::fromUtf16(CPageErreurConnexion),
                {EchapperXml(ServeurAdministre_RS_ServeurInaccessible.Chaine(), true), Lignes.value(0), Lignes.value(1),
                 Lignes.value(2), Lignes.value(3), Lignes.value(4), Identifiant, Lignes.value(5),
                 QString::fromUtf16(IdBlocErreurConnexion), Identifiant, Lignes.value(6)});
}

IRef<IInterface> TGestionServeurAdministre::GetService(const TGUID& AGuid) {
  const IRef<IInterface> Service = TryGetService(AGuid);
  // Throwing here lets callers use the result without a null test; TryGetService is for those that
  // can do without the service.
  if (!Service) throw EProxyNonRecense_GraveNePasIgnorer(RS_ServiceNonRecense, {GUIDToString(AGuid)});
  return Service;
}

IRef<IDialoguesServeur> TGestionServeurAdministre::Dialogue() const {
  return TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true);
}

TypeResultatLogin TGestionServeurAdministre::LoguerAvec(const String& ALogin, const String& AMotDePasse) {
  // A refusal arrives as an exception, not as a result: SeLoguer tells ESAEchecAuthentification
  // apart from other failures, and ReLoguer treats them alike. The lock is not touched here.
  return LoguerParMotDePasse(*GetService<IServiceASAuthentification>(), GetInterlocuteurServeur(RoleAdministration),
                             ALogin, AMotDePasse);
}

std::optional<TypeResultatLogin> TGestionServeurAdministre::LoguerSansMotDePasse(IDialoguesServeur& ADialogue,
                                                                                 bool ACasHeberge) {
  String Refus;
  // The leading :: is needed, since the method's own name hides the free function. An empty result
  // is not an error: SeLoguer then moves on to the password dialogs, after any refusal text has
  // been shown.
  std::optional<TypeResultatLogin> Resultat = ::LoguerSansMotDePasse(*GetService<IServiceASAuthentification>(),
                                                                     GetInterlocuteurServeur(RoleAdministration),
                                                                     GetCompteServeurLocal(), ACasHeberge, Refus);
  if (!Refus.isEmpty()) ADialogue.AfficherErreur(Refus);
  return Resultat;
}

bool TGestionServeurAdministre::PeutSeLoguer() {
  return EstAccessible() && TryGetService<IServiceASAuthentification>();
}

// Returns true only when the entry may be administered. An entry that is already unlocked skips
// the whole login and goes to the final notification and unlock.
bool TGestionServeurAdministre::SeLoguer() {
  bool Resultat = !FVerrouille;
  TypeLoginOffusque Login;
  if (!Resultat) {
    const IRef<IDialoguesServeur> LDialogue = Dialogue();
    // Neither a server out of reach nor one without authentication is counted as logged in.
    if (!EstAccessible() || !TryGetService<IServiceASAuthentification>()) {
      if (LDialogue)
        LDialogue->AfficherErreur(EstAccessible() ? ServeurAdministre_RS_SansAuthentification.Chaine()
                                                  : ServeurAdministre_RS_ServeurInaccessible.Chaine());
      return false;
    }
    // Without a dialog provider nobody can be asked, so the entry stays locked.
    if (!LDialogue) return false;
    TypeResultatLogin Reussite;
    // Both answers lead to the login without password, which only a proven local peer may get: elsewhere the
    // question would change nothing.
    const bool CasHeberge = GetModeDeverrouillageSpecialHebergement() ==
                                TypeModeDeverrouillageSpecialHebergement::MDSH_Norvik &&
                            LoginSansMotDePassePossible(GetCompteServeurLocal()) &&
                            LDialogue->PoserQuestion(ServeurAdministre_RS_QuestionDeverrouillageHebergement.Chaine(),
                                                     ServeurAdministre_RS_TitreDeverrouillageHebergement.Chaine());
    if (const std::optional<TypeResultatLogin> SansMotDePasse = LoguerSansMotDePasse(*LDialogue, CasHeberge)) {
      Reussite = *SansMotDePasse;
      // A server with a user base, unlocked otherwise than as hosted, then needs its first super-administrator.
      Reussite.NecessiteCreationSuperAdministrateur = FBaseUtilisateurs && !CasHeberge;
      // No password was typed, so none is kept: a later ReLoguer would find nothing and ask for
      // the lock. Login also stays at its default value for the events below.
      MemoriserIdentifiants({}, {});
      Resultat = true;
    }
    // Skipped when the login without password succeeded. Three refusals take Essais from 3 to 0
    // and end the loop with Resultat still false.
    for (Integer Essais = CNombreEssaisLogin; !Resultat && Essais > 0;) {
      String LoginSaisi = FDernierLogin.EnClair();
      String MotDePasse;
      if (!LDialogue->DemanderLoginMotDePasse(LoginSaisi, MotDePasse)) break;
      // Kept before the attempt, so that the next dialog proposes the name just typed even after a
      // refusal.
      FDernierLogin = TypeLoginOffusque::Create(LoginSaisi);
      try {
        Reussite = LoguerAvec(LoginSaisi, MotDePasse);
        MemoriserIdentifiants(LoginSaisi, MotDePasse);
        // Set only once the server has accepted it, so subscribers never receive a refused name.
        Login = FDernierLogin;
        Resultat = true;
      } catch (const ESAEchecAuthentification& E) {
        --Essais;
        LDialogue->AfficherErreur(E.Message());
      } catch (const Exception& E) {
        LDialogue->AfficherErreur(E.Message());
      }
    }
    // The lock is read again after the dialogs and calls above: if the entry has been unlocked
    // meanwhile, this login is not announced.
    if (Resultat && FVerrouille) {
      // Announced before the super-administrator is created, so that the session subscriber has
      // made the session current for the remote calls that follow.
      FInvocateurLogin.Diffuseur()->SurReussiteLogin(Login, Reussite.Jeton, Reussite.IdentUtilisateur);
      // A new server first needs its super-administrator, who then logs in in place of the installer.
      String NouveauLogin;
      // A successful creation leaves the new administrator's credentials in store, which is where
      // ReLoguer takes them from.
      if (Reussite.NecessiteCreationSuperAdministrateur && CreerPremierSuperAdministrateur(*LDialogue, NouveauLogin)) {
        // The installer's session is closed by then: without the new administrator's, the server stays locked.
        Resultat = ReLoguer(true);
        FDernierLogin = TypeLoginOffusque::Create(NouveauLogin);
        Login = FDernierLogin;
      } else if (Reussite.NecessiteCreationSuperAdministrateur) {
        // Creation was cancelled or failed: the entry is locked again, which drops the session
        // just opened, rather than left open under the installer's login.
        DemanderVerrouillage();
        Resultat = false;
      }
    }
  }
  if (Resultat) {
    // Subscribers learn the login to remember before the entry is unlocked. After a failed
    // ReLoguer, Resultat is false and neither step runs.
    FInvocateurLogin.Diffuseur()->SurMemorisationLogin(Login);
    ChangerVerrouillageServeur(*this, false);
  }
  return Resultat;
}

bool TGestionServeurAdministre::CreerPremierSuperAdministrateur(IDialoguesServeur& ADialogue, String& ALogin) {
  IRef<IServiceASGestionUtilisateurs> Utilisateurs;
  Integer TailleMin = 0;
  TypeOptionsGenerationMotDePasse Options;
  // The password rules are fetched first because the dialog needs them; if the service is absent
  // or the call fails, the dialog never opens.
  try {
    Utilisateurs = GetService<IServiceASGestionUtilisateurs>();
    Utilisateurs->RecupererOptionsGenerationMotDePasse(TSortie<Integer>(TailleMin),
                                                       TSortie<TypeOptionsGenerationMotDePasse>(Options));
  } catch (const Exception& E) {
    ADialogue.AfficherErreur(E.Message());
    return false;
  }
  String Nom;
  String Prenom;
  TypeLoginOffusque Login;
  TypeMotDePasseOffusque MotDePasse;
  // Loops until the server accepts the user or the dialog is cancelled. The fields are declared
  // outside the loop, so they keep their values when a refusal brings the dialog back.
  while (ADialogue.SaisirNouvelUtilisateur(ServeurAdministre_RS_TitreCreationSuperAdministrateur.Chaine(),
                                           ServeurAdministre_RS_ExplicationCreationSuperAdministrateur.Chaine(),
                                           Options, TailleMin, GetInformationApplication().Get(), Nom, Prenom, Login,
                                           MotDePasse)) {
    try {
      Utilisateurs->CreerPremierSuperAdministrateur(Nom, Prenom, Login, MotDePasse);
      ALogin = Login.EnClair();
      // Kept for the ReLoguer that SeLoguer calls next. ALogin and the credentials change only on
      // success.
      MemoriserIdentifiants(ALogin, MotDePasse.EnClair());
      return true;
    } catch (const Exception& E) {
      ADialogue.AfficherInformation(E.Message(), String());
    }
  }
  return false;
}

void TGestionServeurAdministre::SetVerrouille(bool AVerrouille) {
  FVerrouille = AVerrouille;
  // Unlocking only changes the flag; the session was set up earlier by the login events.
  if (!AVerrouille) return;
  // The order matters: subscribers send the log-out while the session and the secret still exist,
  // and only then are the session, the credentials and the secret dropped. Nothing tests the
  // former value, so locking twice runs these steps twice.
  FInvocateurLogin.Diffuseur()->SurDeLogin(true);
  FGestionSessions->FermerSessionUtilisateurCourante();
  MemoriserIdentifiants({}, {});
  OublierSecretLogin();
}

void TGestionServeurAdministre::MemoriserIdentifiants(const String& ALogin, const String& AMotDePasse) {
  FLoginEnAttente = TypeLoginOffusque::Create(ALogin);
  FMotDePasseEnAttente = TypeMotDePasseOffusque::Create(AMotDePasse);
}

bool TGestionServeurAdministre::PrendreIdentifiants(String& ALogin, String& AMotDePasse) {
  const String Login = FLoginEnAttente.EnClair();
  const String MotDePasse = FMotDePasseEnAttente.EnClair();
  // Both parts are required: a login with an empty password counts as no credentials, and the
  // caller's strings are left unchanged.
  if (Login.isEmpty() || MotDePasse.isEmpty()) return false;
  ALogin = Login;
  AMotDePasse = MotDePasse;
  // Taking erases, so one MemoriserIdentifiants serves one ReLoguer.
  MemoriserIdentifiants({}, {});
  return true;
}

bool TGestionServeurAdministre::ReLoguer(bool ANotifier) {
  String Login;
  String MotDePasse;
  if (!PrendreIdentifiants(Login, MotDePasse)) {
    DemanderVerrouillage();
    return false;
  }
  // Refreshes are suspended while the sessions are swapped, so that none runs between the closing
  // of the old one and the arrival of the new. The scope guard resumes them on every way out,
  // failure included.
  SetActualisationActive(false);
  const TALaSortie Reprendre([this] { SetActualisationActive(true); });
  try {
    // The old session is gone before the new login is tried. A failure therefore leaves no session
    // at all, which is why the handler locks the entry.
    FGestionSessions->FermerSessionUtilisateurCourante();
    const TypeResultatLogin Reussite = LoguerAvec(Login, MotDePasse);
    // With ANotifier false the new token is not passed on, so no subscriber creates a session from
    // it.
    if (ANotifier)
      FInvocateurLogin.Diffuseur()->SurReussiteLogin(TypeLoginOffusque::Create(Login), Reussite.Jeton,
                                                     Reussite.IdentUtilisateur);
    return true;
  } catch (const Exception&) {
    DemanderVerrouillage();
    return false;
  }
}

void TGestionServeurAdministre::ModifierLibelles() {
  // Changing the labels needs an unlocked entry, so a locked one goes through the login first.
  if (!SeLoguer()) return;
  const IRef<IDialoguesServeur> LDialogue = Dialogue();
  String Nom = GetLibelle();
  String Descriptif = GetDescriptif();
  if (!LDialogue || !LDialogue->SaisirLibelles(Nom, Descriptif)) return;
  try {
    GetService<IServiceAdministrationApplicatifServeur>()->AffecterLibelles(Nom, Descriptif);
    // The new labels are not stored here; a refresh is asked for once the server has accepted
    // them.
    ForcerActualisation(true, 0, 0);
  } catch (const Exception& E) {
    LDialogue->AfficherInformation(E.Message(), String());
  }
}

void TGestionServeurAdministre::DemanderVerrouillage() { ChangerVerrouillageServeur(*this, true); }

void TGestionServeurAdministre::AnnoncerModificationLibelles() {
  FInvocateurAbonnes.Diffuseur()->SurModificationLibelles(IRef<IGestionServeurAdministre>(this));
}

TypeEtatServeurAdministre TGestionServeurAdministre::AnnoncerEtat(const TypeEtatServeurAdministre& AEtat) {
  if (!AEtat.MemeEtatAnnonce(FDernierEtat)) {
    // Stored before the broadcast, so that a subscriber that causes the same state to be announced
    // again does not start a second round. A change of GenrePageErreur alone, from 0 to 1 for
    // instance, is neither stored nor announced.
    FDernierEtat = AEtat;
    FInvocateurAbonnes.Diffuseur()->SurChangementEtat(IRef<IGestionServeurAdministre>(this));
  }
  // The state comes back unchanged, error-page kind included, so a caller can announce and return
  // it in one expression.
  return AEtat;
}

// Covers the base entity's declarations, the two interfaces broadcast by the server object, and
// the one through which server messages arrive.
void DeclarerMetaInfosServeurAdministre() {
  DeclarerMetaInfosEntiteAdministrable();
  DeclarerServiceInvocable<IAbonneGestionServeurAdministre>();
  DeclarerServiceInvocable<IAbonneEvenementLoginServeurAdministre>();
  DeclarerServiceInvocable<INotificationMessagesServeur>();
}
