#pragma once
// The remote services through which an administered server authenticates its administrators: the login by
// challenge and response, the logout, and the creation of the first super-administrator; the records they
// exchange; the decoding of the authentication answer once deciphered; and the exceptions a server raises
// for a failed login or missing rights, which the caller gets again as their own class.

#include "objets/invocation/InterfaceInvocable.h"
#include "objets/serialisation/ExceptionSerialisable.h"
#include "securite/identifiants/IdentifiantsOffusquesDistants.h"
#include "securite/identifiants/Type_OptionsGenerationMotDePasse.h"

inline constexpr TChaineRessource AuthentificationAS_RS_EchecAuthentification{
    u"Identifiant ou mot de passe incorrect", u"AuthentificationAS_RS_EchecAuthentification"};
inline constexpr TChaineRessource AuthentificationAS_RS_NonAutorise{u"Vos droits sont insuffisants.",
                                                                    u"AuthentificationAS_RS_NonAutorise"};

enum class TypeEtatBaseUtilisateurPrete : Byte { EBUP_Prete, EBUP_NonConnecte, EBUP_EnAttente };
BOOST_DESCRIBE_ENUM(TypeEtatBaseUtilisateurPrete, EBUP_Prete, EBUP_NonConnecte, EBUP_EnAttente)

enum class TypeModeDeverrouillageSpecialHebergement : Byte { MDSH_Aucun, MDSH_Norvik, MDSH_Academie };
BOOST_DESCRIBE_ENUM(TypeModeDeverrouillageSpecialHebergement, MDSH_Aucun, MDSH_Norvik, MDSH_Academie)

// The answer of the identification step. A non-empty password mode selects the case-folding password
// fingerprint.
struct TypeReponseIdentificationASUtilisateur {
  TCompareOptions ModeComparaisonLogin;
  TCompareOptions ModeComparaisonMotDePasse;
  // A TypeMotDePasseOffusque: AleaPourEmpreinteMotDePasse.Vers<TypeMotDePasseOffusque>().
  TypeValeurOffusqueeDistante AleaPourEmpreinteMotDePasse;
};
BOOST_DESCRIBE_STRUCT(TypeReponseIdentificationASUtilisateur, (),
                      (ModeComparaisonLogin, ModeComparaisonMotDePasse, AleaPourEmpreinteMotDePasse))

struct TypeReponseAuthentificationASUtilisateur {
  Cardinal IdentUtilisateur = 0;
  bool NecessiteCreationSuperAdministrateur = false;
  // Handed to the channel that leads to the server.
  TBytes SecretChiffrement;
};

// The login token: the identifier of the caller's session on that server.
using TypeJetonLogin = TGUID;

// The deciphered answer: the user identifier (4 bytes, little-endian), the super-administrator flag (one
// byte, 0 or 1), then the secret (the rest, possibly nothing). False, with AReponse empty, below 5 bytes.
bool DecoderReponseAuthentification(const TBytes& AOctets, TypeReponseAuthentificationASUtilisateur& AReponse);

// Called before any user session exists, over the channel's initial cipher: its calls carry no session.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(
    IServiceASAuthentification, "{35143BFD-4BAD-4E23-8AD2-11427289EE97}", CMessageChiffrementInitial,
    // Empty: a login and a password are needed; otherwise the enciphered proof of a login without password.
    (TBytes, AuthentificationNecessaire,
     (bool, ACasHeberge)  //
     (TSortie<TBytes>, ADonneesOpaques))
    // Empty: the server takes no login for now.
    (TBytes, InitialiserLogin, )  //
    (TypeReponseIdentificationASUtilisateur, IdentifierUtilisateur,
     (TBytes&, ADonneesOpaques)  //
     (const TBytes&, AEmpreinteLoginOffusquee))
    // Empty: a wrong login or password.
    (TBytes, AuthentifierUtilisateur,
     (TBytes&, ADonneesOpaques)                      //
     (const TBytes&, AReponseDefiAuthentification))  //
    (bool, SeLoguer,
     (const TBytes&, ADonneesOpaques)                                                      //
     (TSortie<TypeJetonLogin>, AJetonObtenu)                                               //
     (TSortie<String>, AMessageRefus))                                                     //
    (TypeModeDeverrouillageSpecialHebergement, GetModeDeverrouillageSpecialHebergement, )  //
    (TypeEtatBaseUtilisateurPrete, BaseUtilisateursPrete, ));

NORVIK_INTERFACE_INVOCABLE(IServiceASAuthentificationAsync, "{034C78DA-0657-49EB-A164-FBD8377FE47E}",
                           (void, SeDeloguer, ));

NORVIK_INTERFACE_INVOCABLE(IServiceASGestionUtilisateurs, "{44FFB2C3-5A04-4964-AE38-CD34CAE9872D}",
                           (void, RecupererOptionsGenerationMotDePasse,
                            (TSortie<Integer>, ATailleMin)                         //
                            (TSortie<TypeOptionsGenerationMotDePasse>, AOptions))  //
                           (void, CreerPremierSuperAdministrateur,
                            (const String&, ANom)               //
                            (const String&, APrenom)            //
                            (const TypeLoginOffusque&, ALogin)  //
                            (const TypeMotDePasseOffusque&, AMotDePasse)));

// The only failure that costs a login attempt.
class ESAEchecAuthentification final : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(ESAEchecAuthentification, EExceptionSerialisable);

  ESAEchecAuthentification() = default;
  // An empty message gives "Identifiant ou mot de passe incorrect".
  explicit ESAEchecAuthentification(const QString& AMessage);
};

class ESANonAutorise final : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(ESANonAutorise, EExceptionSerialisable);

  ESANonAutorise();
};

class EExceptionDroitsInsuffisants final : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(EExceptionDroitsInsuffisants, EExceptionSerialisable);

  EExceptionDroitsInsuffisants() = default;
  explicit EExceptionDroitsInsuffisants(const QString& AMessage) : EExceptionSerialisable(AMessage) {}
};

// The three exceptions and the three services, so that a peer's can be read.
void DeclarerMetaInfosAuthentificationAS();
