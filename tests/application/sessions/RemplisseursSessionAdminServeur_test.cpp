/*
 * Checks who may open a session on an administered server and which administration rights the
 * session gets. Creer_ plays the session factory: the first instantiator that accepts the request
 * creates the identity, then the session is built with the fillers, which may attach the rights
 * extension. The result is packed into a small structure that a table of cases is compared with. A
 * last test covers the administrator's identity and the copy semantics of the API rights.
 */
#include "application/sessions/RemplisseursSessionAdminServeur.h"

#include "application/sessions/DroitsApi.h"
#include "application/sessions/SessionUtilisateur.h"
#include "noyau/types/IDroitAdministrationServeur.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreSessionUtilisateur;

// The pairs as an administered server kind registers them; the rights value of the session, -1 without.
struct TResultat {
  // The defaults stand for a refused request: not accepted and without rights.
  bool Accepte = false;
  Integer Droits = -1;
};

// Tries the instantiators in order, and the first to accept decides.
TResultat Creer_(TypeGenreSessionUtilisateur AGenre, Byte AIndicateur, Cardinal AIdent, Byte AOptions = 0) {
  const QList<IRef<IInstanciateurQui>> Instanciateurs{Creer<TInstanciateurQuiAdministratifAS>(),
                                                      Creer<TInstanciateurQuiAdminServeurAnonyme>()};
  // Both fillers are passed to the session whichever instantiator was chosen, so each has to
  // recognise for itself the sessions that concern it.
  const QList<IRef<IRemplisseurSessionUtilisateur>> Remplisseurs{Creer<TRemplisseurSessionAdministratifAS>(),
                                                                 Creer<TRemplisseurSessionAdminServeurAnonyme>()};
  for (const IRef<IInstanciateurQui>& Instanciateur : Instanciateurs) {
    if (!Instanciateur->Accepte(AGenre, TGUID(), nullptr, AIndicateur, AIdent)) continue;
    const IRef<ISessionUtilisateur> Session = Creer<TSessionUtilisateur>(
        AGenre, CreateGUID(), TGUID(), QList<IRef<IInterface>>{}, TGUID(),
        Instanciateur->CreerQui(AGenre, TGUID(), nullptr, AIndicateur, AIdent, 0),
        TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, AIndicateur, AIdent, 0),
        Remplisseurs, 0, AOptions);
    IRef<IInterface> Extension;
    // A session can be accepted and still have no rights extension, which is a different result
    // from a refusal.
    if (!Session->TryGetExtension(IDroitAdministrationServeur::IID, Extension)) return {true, -1};
    const auto Droit = Interroger<IDroitAdministrationServeur>(Extension);
    // Packs the five rights into bits, right 0 lowest: 15 means rights 0 to 3, and 8 means right 3
    // alone.
    return {true, Integer(Droit->GetDroit0()) | Integer(Droit->GetDroit1()) << 1 | Integer(Droit->GetDroit2()) << 2 |
                      Integer(Droit->GetDroit3()) << 3 | Integer(Droit->GetDroit4()) << 4};
  }
  // No instantiator accepted, so no session was created.
  return {};
}

TEST(RemplisseursSessionAdminServeur, LesDroitsSuiventLUtilisateurEtLeGenreDeSession) {
  // Acceptance and rights vary separately. User 42 gets 15 and the anonymous administrator 8, but
  // with option 1 both sessions are accepted without rights, as is that of user 0. Another session
  // kind, indicator 1 or the absence of a user is refused outright.
  const struct {
    const char* Cas;
    TypeGenreSessionUtilisateur Genre;
    Byte Indicateur;
    Cardinal Ident;
    Byte Options;
    bool Accepte;
    Integer Droits;
  } Cas[] = {
      {"administrateur connecté", GSU_ClientExecutable, 0, 42, 0, true, 15},
      {"client HTTP administrateur", GSU_ClientHttp, 0, 42, 0, true, 15},
      {"administrateur anonyme", GSU_ClientExecutable, 0, IdentUtilisateurAdminAnonyme, 0, true, 8},
      {"utilisateur 0, sans droits", GSU_ClientExecutable, 0, 0, 0, true, -1},
      {"aucun utilisateur", GSU_ClientExecutable, 0, IdentUtilisateurAucun, 0, false, -1},
      {"session applicative", GSU_Applicative, 0, 42, 0, false, -1},
      {"session d'API", GSU_ApiRest, 0, IdentUtilisateurAdminAnonyme, 0, false, -1},
      {"indicateur 1", GSU_ClientExecutable, 1, 42, 0, false, -1},
      {"copie d'impersonnalisation", GSU_ClientExecutable, 0, 42, 1, true, -1},
      {"anonyme en copie", GSU_ClientExecutable, 0, IdentUtilisateurAdminAnonyme, 1, true, -1},
  };
  for (const auto& [LCas, Genre, Indicateur, Ident, Options, Accepte, Droits] : Cas) {
    // Names the case in a failure message, since the checks below are the same for each row.
    SCOPED_TRACE(LCas);
    const TResultat Resultat = Creer_(Genre, Indicateur, Ident, Options);
    EXPECT_EQ(Resultat.Accepte, Accepte);
    EXPECT_EQ(Resultat.Droits, Droits);
  }
}

TEST(RemplisseursSessionAdminServeur, LAdministrateurSAppelleAdminEtLesDroitsApiSontDesCopies) {
  const TPossede<TQuiAdminServeur> Qui(Creer<TQuiAdminServeur>(Cardinal{42}));
  // The label does not depend on the argument: 3 and 5 give the same text.
  EXPECT_EQ(Qui->GetLibelle(3), u"Admin"_s);
  EXPECT_EQ(Qui->GetLibelle(5), u"Admin"_s);
  EXPECT_EQ(Qui->GetGenreIndividuGUC(), 255);
  // This identity carries no login and no password, so both read as empty.
  EXPECT_EQ(Qui->GetLogin().EnClair(), QString());
  EXPECT_EQ(Qui->GetMotDePasse().EnClair(), QString());

  const IRef<IDroitsApi> Droits = TDroitsApi::CreerDroitsApi(TypeEnsemble<String>::CreerDepuisTableau({u"lire"_s}));
  // The getter returns a separate set: adding to it brings the copy to two rights, while the
  // session's object keeps its single one.
  TypeEnsemble<String> Copie = Droits->GetDroitsApi();
  Copie.Inclure(u"écrire"_s);
  EXPECT_EQ(Droits->GetDroitsApi().Nombre, 1);
  EXPECT_EQ(Copie.Nombre, 2);
}

}  // namespace
