// The console's user sessions against the stand-in relay server in its own process, over TCP on loopback and
// over a local pipe: the calls refused without a session, the login that opens one, journalled by the relay,
// the rights it gives, the calls made in it, the logout that closes it, and the connected-user lines that
// come back byte for byte.

#include "SessionsRelaisEssai.h"

#include "ServicesRelaisEssai.h"
#include "support/LigneConnecteEssai.h"
#include "support/RelaisEssai.h"

#include "application/sessions/RemplisseursSessionAdminServeur.h"
#include "communication/DeclarationsMetaInfos.h"
#include "noyau/types/IDroitAdministrationServeur.h"
#include "objets/invocation/ProxyServiceInvocable.h"
#include "support/CommunicationEssai.h"
#include "support/ConsoleEtRelaisEssai.h"
#include "support/Leve.h"
#include "plateforme/ProcessusEnfant.h"

namespace {

inline constexpr Cardinal RolesConsole = 1024;
inline constexpr Cardinal TypeClientConsole = 128;

// Passes the calls on to the invoker it wraps and keeps the bytes of each request and of each reply.
class TInvocateurEnregistreur final : public TImplemente<TObjetInterfacable, IInvocateurService> {
  NORVIK_CLASSE(TInvocateurEnregistreur, TObjetInterfacable);

  explicit TInvocateurEnregistreur(const IRef<IInvocateurService>& AInvocateur)
      : TImplemente(true), FInvocateur(AInvocateur) {}

  Cardinal GetTypeDeClient() override { return FInvocateur->GetTypeDeClient(); }
  bool EstInvocateurNotification() override { return FInvocateur->EstInvocateurNotification(); }
  IRef<IContexteSerialisation> GetContexteSerialisation() override { return FInvocateur->GetContexteSerialisation(); }
  TBytes Invoquer(const TGUID& AGuidService, Integer AIndiceMethode, TBytes& AParametres, Integer AAutorisations,
                  bool AAsynchrone) override {
    Requetes << AParametres;
    const TBytes Reponse =
        FInvocateur->Invoquer(AGuidService, AIndiceMethode, AParametres, AAutorisations, AAsynchrone);
    Reponses << Reponse;
    return Reponse;
  }

  QList<TBytes> Requetes;
  QList<TBytes> Reponses;

private:
  IRef<IInvocateurService> FInvocateur;
};

enum class TypeVoie { Tcp, Tube };

class ConsoleRelaisEssaiSessions : public TEssaiCommunication, public testing::WithParamInterface<TypeVoie> {
protected:
  void SetUp() override {
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    QFile Comptes(Environnement.Chemin(u"comptes"_s));
    ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
    Comptes.write("Admin:Mot2Passe\n\nSecond:autre:passe\n");
    Comptes.close();
    Relais = std::make_unique<TRelaisEssai>(
        Tube, QStringList{u"--comptes"_s, Comptes.fileName(), u"--journaux"_s, Environnement.Chemin(u"relais"_s)});
    Sessions = NouvelleGestionSessions(TypeGenreApplicationNorvik::GAN_AdminRelais);
    Sessions->AjouterInstanciateurQui(Creer<TInstanciateurQuiAdministratifAS>());
    Sessions->AjouterRemplisseur(Creer<TRemplisseurSessionAdministratifAS>());
    Connecter();
  }
  void TearDown() override {
    Image = nullptr;
    if (Console) Console->Fermer();
    Console = nullptr;
    if (Sessions) {
      Sessions->Arreter();
      Sessions->Vider();
    }
    Relais.reset();
    TEssaiCommunication::TearDown();
  }

  // Connected, the relay's proxies loaded with the console's sessions in their reading context, and the
  // channel secret agreed, which needs no session.
  void Connecter() {
    Console = Creer<TInterlocuteurServiceCommunication>(
        RolesConsole, Relais->ConnecteurConsole(Attente, TypeClientConsole, GetParam() == TypeVoie::Tube), nullptr,
        false);
    Console->ActiverConnecteur(true);
    ASSERT_TRUE(Servir([&] {
      for (const IRef<IInterlocuteur>& Local : Console->GetInterlocuteursLocaux())
        if (Local->EstImage()) Image = Local;
      return bool(Image);
    }));
    Image->SetContexteSerialisationParent(Creer<TContexteSerialisationSessionUtilisateur>(Sessions));
    Image->ChargerProxies(nullptr);
    const TBytes Secret("secret de canal d'essai");
    Service<IServiceEssaiRelais>()->DefinirSecret(Secret);
    DefinirSecretCanalVersOuErreur(Image, Secret);
  }

  template <class I>
  IRef<I> Service() {
    return Image->GetListeProxies().GetService<I>();
  }
  // Logs in and makes the session current on the console, as the console does after a login.
  TypeJetonLogin SeLoguer() {
    const auto [Jeton, Ident] = Loguer(*Service<IServiceASAuthentification>(), Image, u"admin"_s, u"Mot2Passe"_s);
    Sessions->CreerSessionClientExecutable(
        TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2024, 1}), {},
        false, TGUID(), false, Jeton, CreateGUID(), TGUID(), TGUID(),
        TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, 0, Ident, 0),
        TypeModeDeLogin::ML_ModeAdministratif, true, 0);
    return Jeton;
  }

  const QString Tube = u"\\\\.\\pipe\\essai\\relais-sessions"_s;
  std::unique_ptr<TRelaisEssai> Relais;
  IRef<TInterlocuteurServiceCommunication> Console;
  IRef<IInterlocuteur> Image;
  IRef<IGestionSessionsUtilisateurs> Sessions;
};

TEST_P(ConsoleRelaisEssaiSessions, SansSessionLAppelEstRefuse) {
  // The console sends nothing without a current session.
  EXPECT_LEVE(Service<IServiceEssaiRelais>()->Additionner(1, u"a"_s), Exception,
              u"L'accès est interdit aux utilisateurs non authentifiés."_s);
  // A console that sends no session at all is refused by the relay.
  const IRef<IGestionDonneesAnnexes> Annexe = Image->GetGestionDonneesAnnexes();
  Image->SetGestionDonneesAnnexes(nullptr);
  EXPECT_LEVE(Service<IServiceEssaiRelais>()->Additionner(1, u"a"_s), Exception,
              u"L'accès est interdit aux utilisateurs non authentifiés."_s);
  Image->SetGestionDonneesAnnexes(Annexe);
  // A wrong password opens nothing, and the channel stays usable.
  EXPECT_LEVE_EXACTE(Loguer(*Service<IServiceASAuthentification>(), Image, u"Admin"_s, u"mot2passe"_s),
                     ESAEchecAuthentification, u"Identifiant ou mot de passe incorrect"_s);
  EXPECT_EQ(Service<IServiceASAuthentification>()->BaseUtilisateursPrete(), TypeEtatBaseUtilisateurPrete::EBUP_Prete);
}

TEST_P(ConsoleRelaisEssaiSessions, LaSessionOuverteTraceeUtiliseePuisFermee) {
  const TypeJetonLogin Jeton = SeLoguer();
  EXPECT_EQ(Service<IServiceEssaiRelais>()->Additionner(40, u"ab"_s), 42);

  // The rights of the administrator, computed on the console for its screens; the relay applies its own.
  IRef<IInterface> Droit;
  ASSERT_TRUE(Sessions->GetSession(Jeton)->TryGetExtension(IDroitAdministrationServeur::IID, Droit));
  EXPECT_TRUE(Interroger<IDroitAdministrationServeur>(Droit)->GetDroit3());
  EXPECT_LEVE_EXACTE(Service<IServiceASGestionUtilisateurs>()->CreerPremierSuperAdministrateur(
                         u"Durand"_s, u"Léa"_s, TypeLoginOffusque::Create(u"lea"_s), TypeMotDePasseOffusque()),
                     ESANonAutorise, u"Vos droits sont insuffisants."_s);

  // After the logout the relay no longer knows the session the console still names.
  Service<IServiceASAuthentificationAsync>()->SeDeloguer();
  const QString Id = GUIDToString(Jeton);
  ASSERT_TRUE(Servir([&] {
    return JournalSessions(Environnement.Chemin(u"relais"_s))
        .contains(u"La session %1 n'est plus enregistrée"_s.arg(Id));
  }));
  EXPECT_LEVE(Service<IServiceEssaiRelais>()->Additionner(1, u"a"_s), Exception,
              u"Erreur. Session utilisateur %1 invalide"_s.arg(Id));
  Sessions->FermerSessionUtilisateurCourante();

  const QString Journal = JournalSessions(Environnement.Chemin(u"relais"_s));
  EXPECT_TRUE(Journal.contains(
      u"Création de la session %1 de genre ClientExecutable (utilisateur : genre=255, ident=1)"_s.arg(Id)))
      << Journal.toStdString();
  EXPECT_TRUE(Journal.contains(u"Remplissage de la session %1 (utilisateur : Admin)"_s.arg(Id)));
}

TEST_P(ConsoleRelaisEssaiSessions, LaLigneDesConnectesFaitLAllerEtRetourOctetPourOctet) {
  SeLoguer();
  const TypeAffUtilisateurConnecte Ligne = LigneConnecteEssai();

  const IRef<IProxyServiceInvocable> Proxy = Image->GetListeProxies().GetProxy(IServiceEssaiRelais::IID);
  const IRef<TInvocateurEnregistreur> Enregistreur = Creer<TInvocateurEnregistreur>(Proxy->GetInvocateur());
  Proxy->SetInvocateur(Enregistreur);
  const TAffUtilisateurConnecteDynArray Lues = Service<IServiceEssaiRelais>()->RenvoyerConnectes({Ligne, {}});
  ASSERT_EQ(Lues.size(), 2);
  VerifierLigneConnecteLue(Lues[0], Ligne);

  // What came back, sent again, gives the very same bytes both ways.
  Service<IServiceEssaiRelais>()->RenvoyerConnectes(Lues);
  ASSERT_EQ(Enregistreur->Requetes.size(), 2);
  EXPECT_EQ(Enregistreur->Requetes[1], Enregistreur->Requetes[0]);
  EXPECT_EQ(Enregistreur->Reponses[1], Enregistreur->Reponses[0]);
}

// A faulty account file ends the start-up with the file, the line and what is wrong.
TEST(RelaisEssaiComptes, FichierDesComptesIncorrect) {
  const TEnvironnementPrive Environnement;
  const QString Absent = Environnement.Chemin(u"absent"_s);
  const struct {
    const char* Contenu;
    QString Message;
  } Cas[] = {
      {nullptr, u"[EFOpenError] Impossible d'ouvrir le fichier \"%1\". No such file or directory"_s.arg(Absent)},
      {"Admin:a\nsans-separateur\n", u"[EConvertError] Ligne 2 du fichier des comptes \"%1\" : "
                                     "\"identifiant:mot de passe\" attendu"_s},
      {"Admin:a\nADMIN:b\n", u"[EConvertError] Ligne 2 du fichier des comptes \"%1\" : Un compte d'administrateur "
                             "porte déjà cet identifiant."_s},
      {" :a\n", u"[EConvertError] Ligne 1 du fichier des comptes \"%1\" : L'identifiant d'un compte "
                "d'administrateur ne peut pas être vide."_s},
  };
  for (const auto& [Contenu, Message] : Cas) {
    QString Fichier = Absent;
    if (Contenu) {
      QFile Comptes(Environnement.Chemin(u"comptes"_s));
      ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly | QIODevice::Truncate));
      Comptes.write(Contenu);
      Fichier = Comptes.fileName();
    }
    SCOPED_TRACE(Contenu ? Contenu : "absent");
    TProcessusEnfant Processus;
    ASSERT_TRUE(Processus.Demarrer(
        QStringLiteral(RELAIS_ESSAI),
        {u"--port"_s, u"0"_s, u"--tube"_s, u"\\\\.\\pipe\\essai\\comptes"_s, u"--comptes"_s, Fichier}))
        << Processus.Erreur().toStdString();
    ASSERT_TRUE(Processus.AttendreFin(DelaiDemarragePair));
    EXPECT_EQ(Processus.CodeSortie(), 1);
    EXPECT_EQ(QString::fromUtf8(Processus.LireSortie()).trimmed(),
              u"Échec à l'initialisation - "_s + (Contenu ? Message.arg(Fichier) : Message));
  }
}

INSTANTIATE_TEST_SUITE_P(Voies, ConsoleRelaisEssaiSessions, testing::Values(TypeVoie::Tcp, TypeVoie::Tube),
                         [](const testing::TestParamInfo<TypeVoie>& AInfo) {
                           return AInfo.param == TypeVoie::Tcp ? "Tcp" : "Tube";
                         });

}  // namespace
