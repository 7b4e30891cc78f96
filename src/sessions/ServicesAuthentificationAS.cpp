/*
 * Runs administrator logins as a conversation keyed by random opaque data, which names an entry in
 * the list of logins in progress. InitialiserLogin creates the entry, IdentifierUtilisateur
 * attaches an account and a nonce, AuthentifierUtilisateur checks the response and returns an
 * encrypted proof, and SeLoguer exchanges the authenticated entry for a session token.
 * AuthentificationNecessaire is a shortcut for a local caller: it creates an entry already
 * authenticated, ready for SeLoguer. The functions at the end register the session helpers on a
 * manager and expose one service object through an interlocutor's proxies.
 */
#include "sessions/ServicesAuthentificationAS.h"

#include "application/sessions/RemplisseursSessionAdminServeur.h"
#include "communication/interlocuteur/ComptePairTube.h"
#include "communication/sessions/GestionDonneesAnnexesSession.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "securite/authentification/CleLoginLocal.h"
#include "securite/chiffrement/OctetsAleatoires.h"
#include "securite/identifiants/ChiffreurIdentifiants.h"
#include "securite/identifiants/EmpreinteIdentifiants.h"

#include <QtEndian>

namespace {

constexpr Integer CTailleDonneesOpaques = 32;
constexpr Integer CTailleAlea = 16;
// Logins begun and never ended are dropped, oldest first, beyond this many.
constexpr qsizetype CNombreMaxLoginsEnCours = 32;
constexpr Integer CTailleMinMotDePasse = 8;
constexpr Integer CTailleSecretCanal = 32;

}  // namespace

TServicesAuthentificationAS::TServicesAuthentificationAS(const IRef<IGestionSessionsUtilisateurs>& AGestion,
                                                         const IRef<TComptesAdministrateurs>& AComptes,
                                                         std::function<void(const TBytes&)> ADefinirSecret,
                                                         std::function<std::optional<uid_t>()> ACompteAppelant,
                                                         const TReglagesAuthentificationAS& AReglages)
    : TImplemente(true),
      FGestion(AGestion),
      FComptes(AComptes),
      FDefinirSecret(std::move(ADefinirSecret)),
      FCompteAppelant(std::move(ACompteAppelant)),
      FReglages(AReglages) {}

// The pointer leads into FLogins, so it holds only until an entry is added or removed; callers
// copy what they need before Oublier.
TServicesAuthentificationAS::TypeLoginEnCours* TServicesAuthentificationAS::Trouver(const TBytes& ADonneesOpaques) {
  for (TypeLoginEnCours& Login : FLogins)
    if (Login.DonneesOpaques == ADonneesOpaques) return &Login;
  return nullptr;
}

// Opaque data that name no entry leave the list as it is, so the refusal paths can call this
// without checking first.
void TServicesAuthentificationAS::Oublier(const TBytes& ADonneesOpaques) {
  FLogins.removeIf([&](const TypeLoginEnCours& ALogin) { return ALogin.DonneesOpaques == ADonneesOpaques; });
}

TServicesAuthentificationAS::TypeLoginEnCours& TServicesAuthentificationAS::AjouterLogin() {
  // Dropping before appending keeps the list at 32 entries at most: with 32 logins in progress,
  // the 33rd pushes out the first, whose opaque data are then unknown to Trouver.
  if (FLogins.size() >= CNombreMaxLoginsEnCours) FLogins.removeFirst();
  TypeLoginEnCours Login;
  Login.DonneesOpaques = OctetsAleatoires(CTailleDonneesOpaques);
  FLogins.append(Login);
  // A reference to the stored entry, not to the local copy, so that the caller can go on filling
  // it; it holds until the list changes again.
  return FLogins.last();
}

TBytes TServicesAuthentificationAS::PreuveAvecNouveauSecret(const TypeCompteAdministrateur& ACompte,
                                                            bool ASuperAdministrateurACreer) {
  // Layout of the proof: 4 bytes of user identifier in little-endian order, 1 flag byte, then the
  // 32 bytes of the channel secret, 37 in all. For account 1 with no super-administrator to
  // create, it starts 01 00 00 00 00.
  TBytes Preuve(5, '\0');
  qToLittleEndian<Cardinal>(ACompte.IdentUtilisateur, Preuve.data());
  Preuve[4] = ASuperAdministrateurACreer ? '\1' : '\0';
  const TBytes Secret = OctetsAleatoires(CTailleSecretCanal);
  Preuve += Secret;
  // The proof travels under the initial key: the channel key can change before it leaves.
  FDefinirSecret(Secret);
  return Preuve;
}

TBytes TServicesAuthentificationAS::AuthentificationNecessaire(bool, TSortie<TBytes> ADonneesOpaques) {
  // Cleared first, so that each refusal below returns empty opaque data along with an empty proof.
  ADonneesOpaques = TBytes();
  // Only what this process's kernel says of the caller's channel counts, never what the caller says.
  const std::optional<uid_t> Appelant = FCompteAppelant ? FCompteAppelant() : std::nullopt;
  // Three conditions in this order: a local account is configured, the caller's account is known,
  // and both are the same. The first two guard the dereferences in the third.
  if (!FReglages.CompteLoginLocal || !Appelant || *Appelant != *FReglages.CompteLoginLocal) return {};
  const TBytes Cle = LireCleLoginLocal();
  if (Cle.isEmpty()) return {};
  TypeLoginEnCours& Login = AjouterLogin();
  // The machine's own administrator: no account of the table.
  Login.Compte = TypeCompteAdministrateur{};
  // No challenge takes place on this path: SeLoguer accepts the entry as it stands, and
  // AuthentifierUtilisateur would refuse it and drop it. The default account gives the session
  // user identifier 0, which Ajouter does not assign, as it counts from 1.
  Login.Authentifie = true;
  ADonneesOpaques = Login.DonneesOpaques;
  return ChiffreurLoginLocal(Cle)->ChiffrerOctets(PreuveAvecNouveauSecret(*Login.Compte, false));
}

TBytes TServicesAuthentificationAS::InitialiserLogin() { return AjouterLogin().DonneesOpaques; }

TypeReponseIdentificationASUtilisateur TServicesAuthentificationAS::IdentifierUtilisateur(
    TBytes& ADonneesOpaques, const TBytes& AEmpreinteLoginOffusquee) {
  TypeReponseIdentificationASUtilisateur Reponse;
  Reponse.ModeComparaisonLogin = {TCompareOption::coIgnoreCase};
  // 16 random bytes written in hexadecimal give a nonce of 32 characters, new at each call.
  const TypeMotDePasseOffusque Alea =
      TypeMotDePasseOffusque::Create(QString::fromLatin1(OctetsAleatoires(CTailleAlea).toHex()));
  Reponse.AleaPourEmpreinteMotDePasse = TypeValeurOffusqueeDistante::De(Alea);
  // The nonce is returned whether or not the entry or the account exists. An unknown fingerprint
  // leaves Compte empty, and AuthentifierUtilisateur then refuses the login.
  if (TypeLoginEnCours* const Login = Trouver(ADonneesOpaques)) {
    Login->Compte = FComptes->TrouverParEmpreinte(AEmpreinteLoginOffusquee);
    Login->Alea = Alea;
  }
  return Reponse;
}

TBytes TServicesAuthentificationAS::AuthentifierUtilisateur(TBytes& ADonneesOpaques,
                                                            const TBytes& AReponseDefiAuthentification) {
  TypeLoginEnCours* const Login = Trouver(ADonneesOpaques);
  // The installer's account is closed once the relay has its administrator.
  const bool Installation = Login && Login->Compte && Login->Compte->Installation;
  // Refused when the login is unknown, has no account, has already been authenticated, or uses the
  // installer's account while EstVide is false. The entry goes in each case, so the caller must
  // start again from InitialiserLogin.
  if (!Login || !Login->Compte || Login->Authentifie || (Installation && !FComptes->EstVide())) {
    Oublier(ADonneesOpaques);
    return {};
  }
  // The cipher is built from the stored login and from the stored password derived with this
  // login's nonce, so a response computed for another nonce does not fit. The response is checked
  // against the opaque data, and the same cipher then encrypts the proof.
  const IRef<IChiffreur> Chiffreur = CreerChiffreurIdentifiants(
      Login->Compte->Login, DeriverMotDePasse(Login->Compte->MotDePasse, Login->Alea, false));
  if (!Chiffreur->VerifierChiffre(ADonneesOpaques, AReponseDefiAuthentification)) {
    Oublier(ADonneesOpaques);
    return {};
  }
  Login->Authentifie = true;
  // The installer's login sets the flag byte of the proof to 1, which tells the client that a
  // super-administrator has to be created.
  return Chiffreur->ChiffrerOctets(PreuveAvecNouveauSecret(*Login->Compte, Installation));
}

bool TServicesAuthentificationAS::SeLoguer(const TBytes& ADonneesOpaques, TSortie<TypeJetonLogin> AJetonObtenu,
                                           TSortie<String> AMessageRefus) {
  const TypeLoginEnCours* const Login = Trouver(ADonneesOpaques);
  if (!Login || !Login->Authentifie) {
    Oublier(ADonneesOpaques);
    AJetonObtenu = TypeJetonLogin();
    AMessageRefus = String(AuthentificationAS_RS_EchecAuthentification);
    return false;
  }
  // Read before Oublier, which destroys the entry that Login points to.
  const Cardinal Ident = Login->Compte->IdentUtilisateur;
  // The opaque data serve once: a second SeLoguer with them finds no entry and is refused.
  Oublier(ADonneesOpaques);
  // The new GUID is both the token given to the client and the identifier under which the session
  // is created.
  const TypeJetonLogin Jeton = CreateGUID();
  FGestion->CreerSessionClientExecutable(
      TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(), String(), false, TGUID(),
      false, Jeton, CreateGUID(), TGUID(), TGUID(),
      TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, 0, Ident, 0),
      TypeModeDeLogin::ML_ModeAdministratif, false, 0);
  AJetonObtenu = Jeton;
  AMessageRefus = String();
  return true;
}

TypeModeDeverrouillageSpecialHebergement TServicesAuthentificationAS::GetModeDeverrouillageSpecialHebergement() {
  return FReglages.ModeHebergement;
}

TypeEtatBaseUtilisateurPrete TServicesAuthentificationAS::BaseUtilisateursPrete() {
  return TypeEtatBaseUtilisateurPrete::EBUP_Prete;
}

void TServicesAuthentificationAS::SeDeloguer() {
  const TypeIdSession IdSession = FGestion->GetIdSessionCourante();
  // A default identifier means that the call runs without a session, and there is then nothing to
  // close.
  if (IdSession != TypeIdSession()) FGestion->FermerSessionClient(IdSession, nullptr);
}

void TServicesAuthentificationAS::RecupererOptionsGenerationMotDePasse(
    TSortie<Integer> ATailleMin, TSortie<TypeOptionsGenerationMotDePasse> AOptions) {
  ATailleMin = CTailleMinMotDePasse;
  AOptions = {TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUneLettre,
              TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUnChiffre};
}

void TServicesAuthentificationAS::CreerPremierSuperAdministrateur(const String&, const String&,
                                                                  const TypeLoginOffusque& ALogin,
                                                                  const TypeMotDePasseOffusque& AMotDePasse) {
  // An installation account does not block this call. The account added below is a normal one, so
  // EstVide turns false, a second call throws, and the installer can no longer log in. Ajouter can
  // still refuse an empty login or one equal to the installer's.
  if (!FComptes->EstVide()) throw ESANonAutorise();
  FComptes->Ajouter(ALogin, AMotDePasse);
}

void PreparerSessionsAdministrateurs(IGestionSessionsUtilisateurs& AGestion) {
  AGestion.AjouterInstanciateurQui(Creer<TInstanciateurQuiAdministratifAS>());
  AGestion.AjouterRemplisseur(Creer<TRemplisseurSessionAdministratifAS>());
  AGestion.AjouterInstanciateurQui(Creer<TInstanciateurQuiAdminServeurAnonyme>());
  AGestion.AjouterRemplisseur(Creer<TRemplisseurSessionAdminServeurAnonyme>());
}

void RecenserServicesAuthentificationAS(TInterlocuteur& AServeur, const IRef<IGestionSessionsUtilisateurs>& AGestion,
                                        const IRef<TComptesAdministrateurs>& AComptes, Cardinal ATypesDeClient,
                                        const TReglagesAuthentificationAS& AReglages) {
  // The caller is this server's direct neighbour: the channel of its route is this server's own.
  const IRef<TServicesAuthentificationAS> Services = Creer<TServicesAuthentificationAS>(
      AGestion, AComptes,
      [&AServeur](const TBytes& ASecret) {
        // The caller's identifier is read when the secret is set, not when the services are
        // registered, so the new key goes to the channel of the call being served. Both lambdas
        // hold AServeur by reference, so it must outlive the services.
        AServeur.TransmettreAIntermediaire(AServeur.GetIdentifiant(), AServeur.GetIdAppelant(),
                                           AServeur.GetIdentifiant(), ASecret);
      },
      [&AServeur] { return ComptePairTubeDirect(AServeur, AServeur.GetIdAppelant()); }, AReglages);
  for (const TGUID& Guid :
       {IServiceASAuthentification::IID, IServiceASAuthentificationAsync::IID, IServiceASGestionUtilisateurs::IID}) {
    const auto Proxy =
        Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(Guid).Description, ATypesDeClient, false, nullptr);
    // The three proxies share one object, and so one list of logins: a login begun through one
    // interface can go on through another.
    Proxy->SetService(Services->CommeInterface());
    AServeur.GetListeProxies().AjouterProxy(Proxy);
  }
  const IRef<IGestionDonneesAnnexes> Session = Creer<TGestionDonneesAnnexesSession>(AGestion);
  const IRef<IGestionDonneesAnnexes> Existante = AServeur.GetGestionDonneesAnnexes();
  // Annex data already set on the server are kept and come first in the composite; without them
  // the session annex is set alone.
  AServeur.SetGestionDonneesAnnexes(Existante ? IRef<IGestionDonneesAnnexes>(Creer<TGestionDonneesAnnexesComposee>(
                                                    QList<IRef<IGestionDonneesAnnexes>>{Existante, Session}))
                                              : Session);
}
