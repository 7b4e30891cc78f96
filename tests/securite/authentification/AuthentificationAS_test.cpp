#include "securite/authentification/AuthentificationAS.h"

#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "securite/DeclarationsMetaInfos.h"
#include "support/InvocateurEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

TEST(DecoderReponseAuthentification, LitIdentifiantIndicateurEtSecret) {
  // The layout is a four-byte little-endian identifier, one flag byte, then the secret up to the
  // end. So 2A 00 00 00 01 AA BB CC gives 42, true and AA BB CC, while fewer than five bytes is a
  // failure.
  const struct {
    const char* Cas;
    TBytes Octets;
    bool Resultat;
    Cardinal Ident;
    bool SuperAdministrateur;
    TBytes Secret;
  } Cas[] = {
      {"vide", {}, false, 0, false, {}},
      {"quatre octets", TBytes("\x2A\0\0\0", 4), false, 0, false, {}},
      {"exactement cinq", TBytes("\x2A\0\0\0\0", 5), true, 42, false, {}},
      {"secret de trois octets", TBytes("\x2A\0\0\0\x01\xAA\xBB\xCC", 8), true, 42, true, TBytes("\xAA\xBB\xCC", 3)},
      {"identifiant sur quatre octets", TBytes("\x01\x02\x03\x04\x00", 5), true, 0x04030201, false, {}},
  };
  for (const auto& [LCas, Octets, Resultat, Ident, SuperAdministrateur, Secret] : Cas) {
    SCOPED_TRACE(LCas);
    // The reply starts with leftover values so that a failed decoding is seen to reset the fields
    // to 0, false and empty.
    TypeReponseAuthentificationASUtilisateur Reponse{7, true, TBytes("reste")};
    EXPECT_EQ(DecoderReponseAuthentification(Octets, Reponse), Resultat);
    EXPECT_EQ(Reponse.IdentUtilisateur, Ident);
    EXPECT_EQ(Reponse.NecessiteCreationSuperAdministrateur, SuperAdministrateur);
    EXPECT_EQ(Reponse.SecretChiffrement, Secret);
  }
}

TEST(ExceptionsAuthentificationAS, MessagesParDefautEtRelanceSousLeurClasse) {
  // The declarations come first so that the exception classes are known when the bytes are turned
  // back into objects.
  DeclarerMetaInfosSecurite();
  // An empty message selects the default text; a message that is given replaces it.
  EXPECT_EQ(ESAEchecAuthentification(QString()).Message(), u"Identifiant ou mot de passe incorrect"_s);
  EXPECT_EQ(ESAEchecAuthentification(u"Compte bloqué"_s).Message(), u"Compte bloqué"_s);
  EXPECT_EQ(ESANonAutorise().Message(), u"Vos droits sont insuffisants."_s);

  // Raised by a server, they come back as their own class with their message.
  EXPECT_LEVE_EXACTE(
      OctetsEnException(ExceptionEnOctets(ESAEchecAuthentification(u"Refus"_s), nullptr), nullptr)->Relancer(),
      ESAEchecAuthentification, u"Refus"_s);
  EXPECT_LEVE_EXACTE(OctetsEnException(ExceptionEnOctets(ESANonAutorise(), nullptr), nullptr)->Relancer(),
                     ESANonAutorise, u"Vos droits sont insuffisants."_s);
  EXPECT_LEVE_EXACTE(
      OctetsEnException(ExceptionEnOctets(EExceptionDroitsInsuffisants(u"Lecture seule"_s), nullptr), nullptr)
          ->Relancer(),
      EExceptionDroitsInsuffisants, u"Lecture seule"_s);
}

// Keeps what the creation of the first super-administrator received.
class TGestionUtilisateursEssai final : public TImplemente<TObjetInterfacable, IServiceASGestionUtilisateurs> {
  NORVIK_CLASSE(TGestionUtilisateursEssai, TObjetInterfacable);
  TGestionUtilisateursEssai() : TImplemente(true) {}
  void RecupererOptionsGenerationMotDePasse(TSortie<Integer> ATailleMin,
                                            TSortie<TypeOptionsGenerationMotDePasse> AOptions) override {
    // These fixed results are compared at the end of the test, to show that output parameters
    // travel back to the caller.
    ATailleMin = 12;
    AOptions = {TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUnChiffre};
  }
  // The second string, the first name, is left unnamed because the test doesn't keep it.
  void CreerPremierSuperAdministrateur(const String& ANom, const String&, const TypeLoginOffusque& ALogin,
                                       const TypeMotDePasseOffusque& AMotDePasse) override {
    Nom = ANom;
    Login = ALogin;
    MotDePasse = AMotDePasse;
  }
  String Nom;
  TypeLoginOffusque Login;
  TypeMotDePasseOffusque MotDePasse;
};

TEST(IdentifiantsOffusquesDistants, VoyagentEnOctetsPuisJeuDeComparaisonSurDeuxOctets) {
  DeclarerMetaInfosSecurite();
  TListeProxiesServicesInvocables Serveur;
  const IRef<TGestionUtilisateursEssai> Service = Creer<TGestionUtilisateursEssai>();
  // This is the server half: the proxy wraps the real service and is registered in the list that
  // the invoker is built on.
  const auto Servi = CreerProxyGenerique<IServiceASGestionUtilisateurs>(0xFFFFFFFF, false);
  Servi->SetService(Service->CommeInterface());
  Serveur.AjouterProxy(Servi);
  const IRef<TInvocateurEssai> Invocateur = Creer<TInvocateurEssai>(Serveur);
  const auto Proxy = CreerProxyGenerique<IServiceASGestionUtilisateurs>(0xFFFFFFFF, false);
  // The client half is a proxy of the same interface given an invoker in place of a service, so a
  // call on Distant becomes bytes, reaches Serveur and ends in Service.
  Proxy->SetInvocateur(Invocateur);
  const auto Distant = Interroger<IServiceASGestionUtilisateurs>(Proxy->CommeInterface());

  // The surrounding spaces are deliberate: the login comes out trimmed but keeps its capitals, and
  // ignoring case is left to the comparison.
  const TypeLoginOffusque Login = TypeLoginOffusque::Create(u"  Admin.Relais "_s);
  const TypeMotDePasseOffusque MotDePasse = TypeMotDePasseOffusque::Create(u"S3cret!"_s);
  Distant->CreerPremierSuperAdministrateur(u"Durand"_s, u"Léa"_s, Login, MotDePasse);

  // The obfuscated bytes, then the set: ignore case is bit 2 for a login, nothing for a password.
  const TBytes& Parametres = Invocateur->Appels.first().Parametres;
  // The login sits between other parameters, so it is searched for; the password is the last
  // argument, so its bytes and its empty option set must end the buffer.
  EXPECT_GE(Parametres.indexOf(Login.ValeurOffusquee + TBytes("\x04\x00", 2)), 0);
  EXPECT_TRUE(Parametres.endsWith(MotDePasse.ValeurOffusquee + TBytes("\x00\x00", 2)));
  EXPECT_EQ(Service->Nom, u"Durand"_s);
  EXPECT_EQ(Service->Login.EnClair(), u"Admin.Relais"_s);
  EXPECT_EQ(Service->Login.ModeComparaison, TOptionsComparaison(TOptionComparaison::IgnorerCasse));
  EXPECT_TRUE(Service->Login.MemeValeurQue(TypeLoginOffusque::Create(u"admin.relais"_s)));
  EXPECT_EQ(Service->MotDePasse.EnClair(), u"S3cret!"_s);
  // With no option set, the password is compared exactly, unlike the login.
  EXPECT_EQ(Service->MotDePasse.ModeComparaison, TOptionsComparaison());

  Integer TailleMin = 0;
  TypeOptionsGenerationMotDePasse Options;
  Distant->RecupererOptionsGenerationMotDePasse(TSortie<Integer>(TailleMin),
                                                TSortie<TypeOptionsGenerationMotDePasse>(Options));
  EXPECT_EQ(TailleMin, 12);
  EXPECT_EQ(Options, TypeOptionsGenerationMotDePasse{TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUnChiffre});
}

TEST(IdentifiantsOffusquesDistants, SeulsIgnorerCasseEtIgnorerAccentsOntUnSens) {
  EXPECT_EQ(VersCompareOptions(TOptionComparaison::IgnorerCasse | TOptionComparaison::IgnorerAccents),
            (TCompareOptions{TCompareOption::coIgnoreCase, TCompareOption::coIgnoreNonSpace}));
  // On the way back, the options with no counterpart are dropped and don't cause an error, so only
  // IgnorerCasse is left of the three.
  EXPECT_EQ(DepuisCompareOptions(
                {TCompareOption::coIgnoreCase, TCompareOption::coStringSort, TCompareOption::coLingIgnoreCase}),
            TOptionsComparaison(TOptionComparaison::IgnorerCasse));
}

}  // namespace
