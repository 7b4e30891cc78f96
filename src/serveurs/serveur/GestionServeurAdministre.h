#pragma once
// One administered server as the console sees it, whatever reaches it: its state and the texts shown for it,
// its login, the user sessions of the console on it, and the subscribers told of its changes. How it is
// reached (connector, interlocutor, reconnection) is TGestionServeurAdministreSignale's; what it does, the
// server kind's. Main thread.

#include "communication/interfaces/I_Interlocuteur.h"
#include "communication/sessions/I_GestionSessionsUtilisateurs.h"
#include "noyau/threads/I_Attente.h"
#include "serveurs/connexion/I_AbonneEvenementLoginServeur.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"
#include "serveurs/connexion/LoginServeur.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "serveurs/serveur/EtatServeurAdministre.h"

inline constexpr TChaineRessource ServeurAdministre_RS_SansAuthentification{
    u"Ce serveur n'offre pas de service d'authentification : la console ne peut pas s'y connecter.",
    u"ServeurAdministre_RS_SansAuthentification"};
inline constexpr TChaineRessource ServeurAdministre_RS_ServeurInaccessible{u"Le serveur est inaccessible.",
                                                                           u"ServeurAdministre_RS_ServeurInaccessible"};
inline constexpr TChaineRessource ServeurAdministre_RS_VerifierConnexion{
    u"Veuillez vérifier :\r\nque le serveur est démarré,\r\nque le serveur est administrable à distance,\r\nque "
    u"votre adresse IP est autorisée sur le serveur,\r\nque cet applicatif est compatible avec le serveur,\r\nles "
    u"paramètres de connexion\r\nVoir la dernière erreur",
    u"ServeurAdministre_RS_VerifierConnexion"};
inline constexpr TChaineRessource ServeurAdministre_RS_QuestionDeverrouillageHebergement{
    u"Voulez-vous déverrouiller l'interface utilisateur ?", u"ServeurAdministre_RS_QuestionDeverrouillageHebergement"};
inline constexpr TChaineRessource ServeurAdministre_RS_TitreDeverrouillageHebergement{
    u"SPECIAL HEBERGEMENT !!!", u"ServeurAdministre_RS_TitreDeverrouillageHebergement"};
inline constexpr TChaineRessource ServeurAdministre_RS_TitreCreationSuperAdministrateur{
    u"Création d'un superadministrateur", u"ServeurAdministre_RS_TitreCreationSuperAdministrateur"};
inline constexpr TChaineRessource ServeurAdministre_RS_ExplicationCreationSuperAdministrateur{
    u"La mise en service de la base nécessite la création d'au moins un superadministrateur qui aura tous les "
    u"droits sur la base et ses données.\r\nMerci de renseigner tous les champs ci-dessous afin de créer le "
    u"premier superadministrateur.",
    u"ServeurAdministre_RS_ExplicationCreationSuperAdministrateur"};

// Role bits of the interlocutors: the console's own, then those a server's peers carry (administration,
// application administration, user base, server).
inline constexpr Cardinal RolesConsoleAdministration = 1024;
inline constexpr Cardinal RoleAdministration = 0x100;
inline constexpr Cardinal RoleAdministrationApplicatif = 0x200;
inline constexpr Cardinal RoleBaseUtilisateurs = 8;
inline constexpr Cardinal RoleServeur = 2;

// The id of the block of the connection error page whose hint is the last connection error.
inline constexpr char16_t IdBlocErreurConnexion[] = u"IDErreurConnexion";

class TGestionServeurAdministre;
class TGestionOptionsDynamiques;
struct IGestionServeurAdministre;

NORVIK_INTERFACE_INVOCABLE(IAbonneGestionServeurAdministre, "{65A79886-B288-417B-AF64-4FBB1CFFEC10}",
                           (void, SurSignalement, (IRef<IGestionServeurAdministre>, AServeur))     //
                           (void, SurChangementEtat, (IRef<IGestionServeurAdministre>, AServeur))  //
                           (void, SurModificationLibelles, (IRef<IGestionServeurAdministre>, AServeur)));

// The windows' access to a server object.
struct IGestionServeurAdministre : IInterface {
  static constexpr TGUID IID = TGUID::De("{C3BF25EA-B84B-4C8A-83C9-A40FDB5EC8A8}");

  virtual TInvocateurMultiple<IAbonneGestionServeurAdministre> GetInvocateurAbonnes() = 0;
  virtual TGestionServeurAdministre& GetGestionServeurAdministre() = 0;

protected:
  ~IGestionServeurAdministre() = default;
};

struct TypeIconeEtEtat {
  String Icone;
  String Etat;
};

class TGestionServeurAdministre : public TImplemente<TEntiteAdministrable, IGestionServeurAdministre> {
  NORVIK_CLASSE(TGestionServeurAdministre, TEntiteAdministrable);

  // AInformationConsole: the console's own; the server's starts from it with AGenreServeur. ABaseUtilisateurs:
  // the server has a user base of its own.
  TGestionServeurAdministre(const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
                            const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere,
                            const IRef<IInformationApplication>& AInformationConsole, bool ABaseUtilisateurs,
                            const String& AIcone, const String& AIcone64, TypeGenreApplicationNorvik AGenreServeur,
                            const IRef<IAttente>& AAttente);

  TInvocateurMultiple<IAbonneGestionServeurAdministre> GetInvocateurAbonnes() override { return FInvocateurAbonnes; }
  TGestionServeurAdministre& GetGestionServeurAdministre() override { return *this; }

  // The state, announced to the subscribers (SurChangementEtat) when it differs from the last announced.
  virtual TypeEtatServeurAdministre GetEtat() = 0;
  void AnnoncerEtatActualise() override { GetEtat(); }
  bool EstAccessible() override { return GetEtat().Connecte; }
  bool EstInaccessible() { return !EstAccessible(); }
  // Reachable and offering its authentication service: a login can be tried.
  bool PeutSeLoguer();
  virtual TypeIconeEtEtat GetIconeEtEtat();
  String GetPageErreur() override;

  // What the server kind says.
  virtual Byte GetEtatGenre() { return 0; }
  virtual Byte GetGenrePageErreur() { return 0; }
  virtual TypeConditionsEnService GetConditionsEnService() { return {}; }
  virtual String GetPageErreurGenre() { return {}; }
  virtual String GetPageErreurConnexionLocale() { return {}; }
  virtual bool ArretServicePossible() { return false; }
  // A new editor of the server's developer options, which the caller frees; nil when the kind has none.
  virtual TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() { return nullptr; }

  // The server's remote services, through its peer: true when connected and the peer offers AGuid.
  virtual bool ServiceRecense(const TGUID& AGuid) = 0;
  // Nil when not connected or not offered.
  virtual IRef<IInterface> TryGetService(const TGUID& AGuid) = 0;
  // The connected peer when it has one of ARoles, else the first interlocutor it lists that has; nil otherwise.
  virtual IRef<IInterlocuteur> GetInterlocuteurServeur(Cardinal ARoles) = 0;
  // Raises the framework's missing-service exception when not offered.
  IRef<IInterface> GetService(const TGUID& AGuid);
  template <class I>
  IRef<I> GetService() {
    return IRef<I>(static_cast<I*>(GetService(I::IID).Get()));
  }
  template <class I>
  IRef<I> TryGetService() {
    return IRef<I>(static_cast<I*>(TryGetService(I::IID).Get()));
  }

  // A login without password first (a server that the kernel shows at the end of a local pipe, after the
  // hosted-unlock question when the server unlocks so), then a password login, up to three attempts through
  // the login dialog; true when the console may use the server. A server that offers no authentication
  // service is refused.
  bool SeLoguer() override;
  // The hosted-unlock mode read at the server's last connection.
  virtual TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() {
    return TypeModeDeverrouillageSpecialHebergement::MDSH_Aucun;
  }
  // The account of the server's process when a local pipe leads straight to it, as the kernel gives it.
  virtual std::optional<uid_t> GetCompteServeurLocal() { return std::nullopt; }
  // Locking announces the log-out, closes the console's session and forgets the pending credentials.
  void SetVerrouille(bool AVerrouille) override;
  // Empty texts clear them.
  void MemoriserIdentifiants(const String& ALogin, const String& AMotDePasse);
  // The pending credentials in clear, then forgotten; false when there are none.
  bool PrendreIdentifiants(String& ALogin, String& AMotDePasse);
  // Logs in again with the pending credentials; without them, or on failure, the server locks and the result
  // is false.
  bool ReLoguer(bool ANotifier);
  // Logged in first, the labels dialog; the name and description validated go to the server, then a full
  // refresh follows. A failure is shown; a cancelled dialog sends nothing.
  void ModifierLibelles();

  String GetDerniereErreurConnexion() const { return FDerniereErreurConnexion; }
  TypeLoginOffusque GetDernierLogin() const { return FDernierLogin; }
  IRef<IInformationApplication> GetInformationConsole() const { return FInformationConsole; }
  IRef<IGestionSessionsUtilisateurs> GetGestionSessions() const { return FGestionSessions; }
  TInvocateurMultiple<IAbonneEvenementLoginServeurAdministre> GetInvocateurLogin() const { return FInvocateurLogin; }
  IRef<IAttente> GetAttente() const { return FAttente; }

protected:
  ~TGestionServeurAdministre() override;

  void AnnoncerModificationLibelles() override;
  // Stores AEtat as the last announced and tells the subscribers, when it differs on an announced field.
  TypeEtatServeurAdministre AnnoncerEtat(const TypeEtatServeurAdministre& AEtat);
  // Locks this entry, through the console lock when there is one; the other entries are left as they are.
  void DemanderVerrouillage();
  // Called once the login secret is to be dropped from the channel.
  virtual void OublierSecretLogin() {}

  String FDerniereErreurConnexion;

private:
  // The password login with ALogin; the channel re-keyed by the proof.
  TypeResultatLogin LoguerAvec(const String& ALogin, const String& AMotDePasse);
  // The login without password, its refusal shown; nothing when the password login is to follow.
  std::optional<TypeResultatLogin> LoguerSansMotDePasse(IDialoguesServeur& ADialogue, bool ACasHeberge);
  // The server's first super-administrator, asked of the user until the server takes it; its login and
  // password become the pending credentials. False when the user cancels or the rules cannot be read.
  bool CreerPremierSuperAdministrateur(IDialoguesServeur& ADialogue, String& ALogin);
  IRef<IDialoguesServeur> Dialogue() const;

  IRef<IInformationApplication> FInformationConsole;
  IRef<IAttente> FAttente;
  bool FBaseUtilisateurs;
  TypeLoginOffusque FLoginEnAttente;
  TypeMotDePasseOffusque FMotDePasseEnAttente;
  TypeLoginOffusque FDernierLogin;
  IRef<IGestionSessionsUtilisateurs> FGestionSessions;
  TypeEtatServeurAdministre FDernierEtat;
  TInvocateurMultiple<IAbonneGestionServeurAdministre> FInvocateurAbonnes;
  TInvocateurMultiple<IAbonneEvenementLoginServeurAdministre> FInvocateurLogin;
};

// The library's invocable interfaces, after those of communication.
void DeclarerMetaInfosServeurAdministre();
