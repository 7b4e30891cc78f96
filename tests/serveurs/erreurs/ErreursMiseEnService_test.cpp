/*
 * Checks the errors raised when putting a server into or out of service: how they survive
 * serialization, how each is handled, and the text built for connected clients. The fixture
 * registers a recording dialogue object in the global extension dictionary, and handling an error
 * reaches the user through it. A test then compares what was recorded, the returned retry flag,
 * the page name and the verification flags of the context. Registration must therefore come before
 * any handling, and is undone after each test.
 */
#include "serveurs/erreurs/ErreursMiseEnService.h"

#include "application/ImplInformationApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the user. An information is recorded as title:message and a question as
// title?message, so the separator in an expected string also proves which kind of dialogue was
// shown. An error is recorded without a title.
class TDialoguesEssai final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialoguesEssai, TObjetInterfacable);
  TDialoguesEssai() : TImplemente(true) {}
  bool DemanderLoginMotDePasse(String&, String&) override { return false; }
  bool SaisirNouvelUtilisateur(const String&, const String&, TypeOptionsGenerationMotDePasse, Integer,
                               IInformationApplication*, String&, String&, TypeLoginOffusque&,
                               TypeMotDePasseOffusque&) override {
    return false;
  }
  bool SaisirLibelles(String&, String&) override { return false; }
  void AfficherErreur(const String& AMessage) override { Vus << AMessage; }
  void AfficherInformation(const String& AMessage, const String& ATitre) override { Vus << ATitre + u':' + AMessage; }
  bool PoserQuestion(const String& AMessage, const String& ATitre) override {
    Vus << ATitre + u'?' + AMessage;
    return Oui;
  }
  QStringList Vus;
  // Answer given to every question; a test must set it to true to accept.
  bool Oui = false;
};

class ErreursMiseEnService : public testing::Test {
protected:
  void SetUp() override {
    DeclarerMetaInfosServeurs();
    TSingletonDictionnaireExtensions::AjouterExtensions({IDialoguesServeur::IID},
                                                        IRef<IInterface>(Dialogues->CommeInterface()));
  }
  // The dictionary outlives the fixture, so the entry is removed here. One test has already
  // removed it by then, so removal must accept an absent identifier.
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID); }

  IRef<TDialoguesEssai> Dialogues = Creer<TDialoguesEssai>();
};

// Writes the error to bytes and rebuilds it. The result is typed as the base Exception, so the
// concrete class has to come from the bytes themselves.
template <class E>
std::unique_ptr<Exception> AllerRetour(const E& AErreur) {
  return OctetsEnException(ExceptionEnOctets(AErreur, nullptr), nullptr);
}

TEST_F(ErreursMiseEnService, RelueAvecSaClasseEtSesChamps) {
  const auto Lue = AllerRetour(EErreurMiseEnServiceArchiveOuverte(u"Archive ouverte"_s, u"Mise en service"_s, false));
  // Fatal on mismatch, because the static_cast below does not check the class.
  ASSERT_EQ(Lue->NomClasse(), u"EErreurMiseEnServiceArchiveOuverte"_s);
  const auto& Archive = static_cast<const EErreurActivationDesactivationServeur&>(*Lue);
  EXPECT_EQ(Archive.Titre(), u"Mise en service"_s);
  EXPECT_FALSE(Archive.Recuperable());

  const auto Base = AllerRetour(EErreurMiseEnServiceEmplacementBaseInaproprie(u"m"_s, u"t"_s, u"Base2024"_s, true));
  const auto& Emplacement = static_cast<const EErreurMiseEnServiceEmplacementBaseInaproprie&>(*Base);
  EXPECT_EQ(Emplacement.NomBase(), u"Base2024"_s);
  EXPECT_TRUE(Emplacement.DisqueReseau());
  EXPECT_TRUE(Emplacement.Recuperable());

  // The exchange-data clients are not carried.
  const TypeDecompteSessions Decompte{2, 3, 4, 5, 6, 7};
  const auto Clients = AllerRetour(EErreurArretMiseEnServiceClientsConnectes(u"m"_s, u"t"_s, u"SD"_s, Decompte));
  ASSERT_EQ(Clients->NomClasse(), u"EErreurArretMiseEnServiceClientsConnectes"_s);
  const auto& Lu = static_cast<const EErreurArretMiseEnServiceClientsConnectes&>(*Clients);
  EXPECT_EQ(Lu.NomServeurDonnees(), u"SD"_s);
  const TypeDecompteSessions& D = Lu.DecompteSessions();
  // The counts sent all differ, so two swapped fields would show. The fourth goes in as 5 and
  // comes back as 0.
  EXPECT_EQ((QList<Integer>{D.NbClientsLourd, D.NbServeursHttp, D.NbServicesWeb, D.NbClientsEchangeData, D.NbRelais,
                            D.NbServeurs}),
            (QList<Integer>{2, 3, 4, 0, 6, 7}));
  // Equals the first count, 2, and not the total of the sessions.
  EXPECT_EQ(Lu.NbClientsConnectes(), 2);
}

TEST_F(ErreursMiseEnService, GestionSelonLaClasse) {
  struct LCas {
    const char* Nom;
    std::function<bool(TypeContexteErreurServeur&, String&)> Gerer;
    bool Reessayer;
    QStringList Vus;
    String Page;
  };
  // The returned lambda keeps a reference to the error, so the errors below are named locals that
  // outlive the table; a temporary would dangle. The call goes through the base type, leaving the
  // object to decide the outcome.
  const auto Gerer = [](const EErreurActivationDesactivationServeur& AErreur) {
    return [&AErreur](TypeContexteErreurServeur& AContexte, String& APage) {
      return AErreur.GererErreur(AContexte, APage);
    };
  };
  // Differs from the next error by its last argument alone: the recoverable one is expected to
  // show nothing, the other to show T:f.
  const EErreurMiseEnServiceFichierInaccessible Recuperable(u"f"_s, u"T"_s, true);
  const EErreurMiseEnServiceFichierInaccessible NonRecuperable(u"f"_s, u"T"_s, false);
  const EErreurMiseEnServiceEmplacementArchivageEnLectureSeule Archivage(u"a"_s, u"T"_s, false);
  const EErreurMiseEnServiceParametresDelegationsIncorrects Delegations(u"d"_s, u"T"_s, false);
  const EErreurArretMiseEnServiceClientEnModeExclusif Exclusif(u"x"_s, u"T"_s, false);
  const LCas Cas[] = {
      {"récupérable", Gerer(Recuperable), false, {}, {}},
      {"non récupérable", Gerer(NonRecuperable), false, {u"T:f"_s}, {}},
      {"archivage", Gerer(Archivage), false, {u"T:a"_s}, u"SAUVEGARDEETARCHIVAGE"_s},
      {"délégations", Gerer(Delegations), false, {u"T:d"_s}, u"DELEGUERAUTHENTIFICATION"_s},
      {"mode exclusif", Gerer(Exclusif), false, {u"T:x"_s}, {}},
  };
  for (const LCas& Un : Cas) {
    SCOPED_TRACE(Un.Nom);
    // The recorder is shared by all rows; without this, the third row would still hold T:f from
    // the second.
    Dialogues->Vus.clear();
    TypeContexteErreurServeur Contexte;
    String Page;
    EXPECT_EQ(Un.Gerer(Contexte, Page), Un.Reessayer);
    EXPECT_EQ(Dialogues->Vus, Un.Vus);
    EXPECT_EQ(Page, Un.Page);
    // None of these errors may switch a check off, and the context is new for each row, so both
    // flags must keep their initial value.
    EXPECT_TRUE(Contexte.Publication.VerifierEmplacementBase);
    EXPECT_TRUE(Contexte.Depublication.VerifierClients);
  }
}

// The two errors that let the caller retry with one check off.
TEST_F(ErreursMiseEnService, ReessaiSansUneVerification) {
  // Shared by the two errors, each of which clears its own flag.
  TypeContexteErreurServeur Contexte;
  String Page;
  EXPECT_TRUE(EErreurMiseEnServiceEmplacementBaseInaproprie(u"b"_s, u"T"_s, u"B"_s, false).GererErreur(Contexte, Page));
  EXPECT_FALSE(Contexte.Publication.VerifierEmplacementBase);
  EXPECT_EQ(Dialogues->Vus, QStringList{u"T:b"_s});

  const EErreurArretMiseEnServiceClientsConnectes Clients(u"c"_s, u"T"_s, u"SD"_s, {});
  // The answer is still no here: no retry, and the check stays on.
  EXPECT_FALSE(Clients.GererErreur(Contexte, Page));
  EXPECT_TRUE(Contexte.Depublication.VerifierClients);
  Dialogues->Oui = true;
  EXPECT_TRUE(Clients.GererErreur(Contexte, Page));
  EXPECT_FALSE(Contexte.Depublication.VerifierClients);
  EXPECT_EQ(Dialogues->Vus.last(), u"T?c"_s);

  // A question that nobody can see stops nothing.
  TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID);
  // A new context is needed because the former one already has the check off. The answer is still
  // yes, so the refusal can come from nothing but the missing dialogue.
  TypeContexteErreurServeur Neuf;
  EXPECT_FALSE(Clients.GererErreur(Neuf, Page));
  EXPECT_TRUE(Neuf.Depublication.VerifierClients);
}

TEST_F(ErreursMiseEnService, MessageDesClientsConnectes) {
  const auto Information = [](TypeGenreApplicationNorvik AGenre) {
    return IRef<IInformationApplication>(Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, AGenre, TypeVersion::Create({2024, 1}), TypePlateforme::win64,
        TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  };
  const IRef<IInformationApplication> Serveur = Information(TypeGenreApplicationNorvik::GAN_ServeurDonnees);
  const String Relais = GetNomAffichageApplication(Serveur->GetNomProduit(), TypeGenreApplicationNorvik::GAN_Relais);
  // Two users and one relay: each non-zero count gives its own line, singular or plural by its own
  // value, and zero counts give none.
  const EErreurArretMiseEnServiceClientsConnectesOrx Erreur(*Serveur, u"SD"_s, {2, 0, 0, 0, 1, 0});
  EXPECT_EQ(Erreur.Message(), u"2 utilisateurs sont connectés.\r\nUn "_s + Relais +
                                  u" est connecté.\r\nConfirmez-vous l'arrêt du serveur ?"_s);
  EXPECT_TRUE(Erreur.Titre().isEmpty());
  // The fields not set below must start at zero, or the message would gain lines. The closing
  // question follows the kind of application passed in, here the relay instead of the server.
  TypeDecompteSessions Un;
  Un.NbClientsLourd = 1;
  Un.NbServeursHttp = 3;
  EXPECT_EQ(MessageClientsConnectes(*Information(TypeGenreApplicationNorvik::GAN_Relais), Un),
            u"Un utilisateur est connecté.\r\n3 "_s +
                GetNomAffichageApplication(Serveur->GetNomProduit(), TypeGenreApplicationNorvik::GAN_ServeurHttp) +
                u" sont connectés.\r\nConfirmez-vous l'arrêt du relais ?"_s);
}

}  // namespace
