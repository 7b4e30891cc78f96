// The database step of the support wizard, over a database provider and an access attachment of the tests'
// own (the console has neither): what each option shows, the consultation given or refused and what the
// attachment is told, the refusals of "Envoyer", the token window, the zip file of the database, and where
// the database dialog starts.
#include "assistance/assistant/FicheCourrierAssistance_Etape2.h"

#include "assistance/assistant/FicheCourrierAssistance.h"
#include "assistance/assistant/I_GestionDernieresBasesOuvertes.h"
#include "assistance/jetons/FicheListeTokenSAV.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "plateforme/ALaSortie.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/BoucleApplicationEssai.h"
#include "support/ChaineEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/PairsEssai.h"
#include "support/SourisEssai.h"
#include "CourrierAssistanceEssai.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>

namespace {

// The database side of an application: a database file, its zip bytes, and what it was asked.
class TInfoBaseEssai final : public TImplemente<TObjetInterfacable, IInfoBasePourEnvoiAssistance> {
  NORVIK_CLASSE(TInfoBaseEssai, TObjetInterfacable);
  // ANomBase is the full path of the file that SetUp writes; the request reads it back through
  // GetNomBase.
  explicit TInfoBaseEssai(const String& ANomBase) : TImplemente(true), FNomBase(ANomBase) {}

  bool BaseDisponible() override { return true; }
  String GetNomBase() override { return FNomBase; }
  TypeVersion GetVersionBase() override { return TypeVersion::Create({2025, 2}); }
  String GetNomEtablissement() override { return u"Lycée"_s; }
  String GetRneEtablissement() override { return u"0751234A"_s; }
  String GetTypeDeVersion() override { return {}; }
  String GetNumeroClient() override { return u"00042"_s; }
  bool GetVersionHebergee() override { return false; }
  // Leaves one line per call, such as "memoire 5 dossier", and hands back three known bytes. The
  // folder is noted just as given or not given, so that the expected text does not depend on a
  // temporary path.
  bool PreparerBaseEnMemoire(Integer ANbJours, const String& ARepertoire, TBytes& AOctets) override {
    Appels << u"memoire %1 %2"_s.arg(ANbJours).arg(ARepertoire.isEmpty() ? u"sans dossier"_s : u"dossier"_s);
    AOctets = "zip";
    return true;
  }
  // The counterpart for a database on disk. The third parameter has no name and is not noted, so a
  // test cannot tell what was passed there.
  bool PreparerBaseDepuisFichier(Integer ANbJours, const String& ANomBase, const String&, bool AOption,
                                 TBytes& AOctets) override {
    // The two texts go into one arg call, which fills %2 and %3 together: a "%1" inside a path
    // would not be taken for a place to fill.
    Appels << u"fichier %1 %2 %3"_s.arg(ANbJours).arg(ANomBase, AOption ? u"true"_s : u"false"_s);
    AOctets = "zip";
    return true;
  }
  // The extension carries its dot and the default place ends with a slash;
  // DonneesEtFichierDeLaBase expects ".kdb" back from the request as it is given here.
  void GetParametresRecherche(String& AExtension, String& AEmplacementParDefaut, String& AFiltre) override {
    AExtension = u".kdb"_s;
    AEmplacementParDefaut = u"Bases/"_s;
    AFiltre = u"Bases|*.kdb"_s;
  }

  // Calls in the order received. The tests compare the whole list, so an extra or repeated call
  // fails them as surely as a missing one.
  QStringList Appels;

protected:
  // Protected, so that a test cannot put the object on its stack or delete it: it is made by Creer
  // and held through IRef.
  ~TInfoBaseEssai() override = default;

private:
  String FNomBase;
};

// Notes what the window tells it.
class TInfosAccesEssai final : public TImplemente<TObjetInterfacable, IPieceJointeInfosAccesBaseClient> {
  NORVIK_CLASSE(TInfosAccesEssai, TObjetInterfacable);
  TInfosAccesEssai() : TImplemente(true) {}

  bool GetJointe() override { return true; }
  void SetJointe(bool) override {}
  bool EstDisponible() override { return true; }
  bool AvecCaseACocher() override { return false; }
  String GetLibelle() override { return {}; }
  String GetNomFichier() override { return u"acces.xml"_s; }
  // Reports success without writing a byte; the tests here look at what the window says to the
  // attachment, not at its content.
  bool EcrireContenu(TStream&) override { return true; }
  void SetNomExpediteur(const String&) override {}
  void SetDescription(const String&) override {}
  void SetNumTicket(const String&) override {}
  // Noted with its value, so that a change of the number of days in the window can be told from
  // the other calls: 3 gives "jours 3".
  void SetNbJours(Integer AValeur) override { Appels << u"jours %1"_s.arg(AValeur); }
  void AutoriserMoiMeme() override { Appels << u"moi"_s; }
  void RefuserMoiMeme() override { Appels << u"pas moi"_s; }
  // Grants and refusals for other users also move Autres, which AttestationRequise returns: the
  // answer changes while the window is open, as the user ticks and unticks.
  void AutoriserAutresPersonnes() override {
    Appels << u"autres"_s;
    Autres = true;
  }
  void RefuserAutresPersonnes() override {
    Appels << u"pas autres"_s;
    Autres = false;
  }
  // False until AutoriserAutresPersonnes is called, and false again after RefuserAutresPersonnes;
  // access as the user alone does not ask for the attestation.
  bool AttestationRequise() override { return Autres; }

  QStringList Appels;
  bool Autres = false;

protected:
  ~TInfosAccesEssai() override = default;
};

// A token manager that claims to have tokens but leaves the table as it receives it; counting the
// fillings is enough to know that the token window was opened.
class TGestionnaireTokensEssai final : public TImplemente<TObjetInterfacable, IGestionnaireListeTokenSAV> {
  NORVIK_CLASSE(TGestionnaireTokensEssai, TObjetInterfacable);
  TGestionnaireTokensEssai() : TImplemente(true) {}

  void Remplir(TTableAffTokenSAV&, bool) override { ++Remplissages; }
  void Appliquer(TTableAffTokenSAV&) override {}
  // With this manager BaseAChoisir expects the token button to show; ConsultationSansBase passes
  // no manager and expects it hidden.
  bool ExisteTokens() override { return true; }

  int Remplissages = 0;

protected:
  ~TGestionnaireTokensEssai() override = default;
};

// The connection check of "Envoyer" reaches a local server.
class FicheCourrierAssistance_Etape2 : public TEssaiCourrierAssistance {
protected:
  // Each step needs the ones before it: the loop for the wait object, the root for the server's
  // certificate, the two PEM files for the server, and the server's port for the address.
  void SetUp() override {
    TEssaiCourrierAssistance::SetUp();
    ApplicationWidgets();
    FBoucle = std::make_unique<TBoucleApplication>();
    // The wait object is given the loop by reference, which is why TearDown withdraws this
    // extension before it destroys the loop.
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(*FBoucle)));
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai etape base"));
    // The server's certificate is signed by a root made on the spot. Unless that root is in the
    // system store, the HTTPS client has no known issuer to accept the certificate by.
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    FServeur = std::make_unique<TServeurHttpEssai>(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    // The port is known once the server exists, so the address cannot be a constant and must be
    // built after it.
    FUrl = std::make_unique<TVariableEnvironnement>("NORVIK_URL_TEST_HTTP",
                                                    u"https://localhost:%1/taille/3"_s.arg(FServeur->Port()).toUtf8());
    FSessionsLocales = Creer<TSessionsClientsHttp>(Chemin(u"CommunLocal/"_s), u"Essai/1.0"_s);
    // The sessions' own list of test addresses is handed straight back to them for removal, so
    // that the check does not start from those.
    FSessionsLocales->SupprimerTabUrlTest(FSessionsLocales->GetTabUrlTest());
    // A few bytes are enough, since the provider makes up the zip content and the tests need just
    // a file that exists. The file is closed when SetUp returns.
    QFile Base(Chemin(u"ma base.kdb"_s));
    // A fatal failure here makes GoogleTest skip the test's body, but TearDown still runs.
    ASSERT_TRUE(Base.open(QIODevice::WriteOnly));
    Base.write("base");
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
    FBoucle.reset();
    TEssaiCourrierAssistance::TearDown();
  }

  // Requests built in one test share FInfoBase, so their calls gather in the same list. The caller
  // owns the request returned.
  TPossede<TCourrierAssistanceUtile> Utile(const TypePiecesJointesCourrierAssistance& APiecesJointes) {
    return TCourrierAssistanceSimple::Construire<TCourrierAssistanceUtile>(Information, FSessionsLocales, FAttente,
                                                                           FInfoBase, APiecesJointes);
  }
  // Shows the step modally and returns its result. AActions has to be registered before ShowModal,
  // which does not return until the window is closed, so the clicks and checks run from inside
  // that call.
  TModalResult Afficher(TCourrierAssistanceUtile& ACourrier, TypeOptionBaseJointe AOption,
                        std::function<void(TFicheEnvoiCourrierAssistance_Etape2&)> AActions,
                        const IRef<IGestionnaireListeTokenSAV>& AGestionnaire = nullptr) {
    const TPossede<TFicheEnvoiCourrierAssistance_Etape2> Fiche(new TFicheEnvoiCourrierAssistance_Etape2(nullptr));
    Fiche->Preparer(ACourrier, AOption, AGestionnaire, Information);
    QuandModaleOuverte<TFicheEnvoiCourrierAssistance_Etape2>(std::move(AActions));
    const TModalResult Resultat = Fiche->ShowModal();
    // Read before the window is destroyed at the end of this method; tests need the days after it
    // has gone.
    FNbJours = Fiche->GetNbJours();
    return Resultat;
  }

  std::unique_ptr<TBoucleApplication> FBoucle;
  std::unique_ptr<TServeurHttpEssai> FServeur;
  // Declared after the server, hence destroyed before it.
  std::unique_ptr<TVariableEnvironnement> FUrl;
  IRef<TSessionsClientsHttp> FSessionsLocales;
  // Made with the fixture, before SetUp writes the file of that name. GoogleTest builds a new
  // fixture for each test, so the list of calls starts empty.
  const IRef<TInfoBaseEssai> FInfoBase = Creer<TInfoBaseEssai>(Chemin(u"ma base.kdb"_s));
  // An entry is the text and the title of a message joined by " | ", as the expected strings below
  // show.
  TJournalMessages FMessages;
  Integer FNbJours = 0;
};

}  // namespace

// The database's data come into the request; a zip file named after the database, blanks as underscores, is
// made in the request's folder from the bytes of the application, with the days of the consultation.
TEST_F(FicheCourrierAssistance_Etape2, DonneesEtFichierDeLaBase) {
  const TPossede<TCourrierAssistanceUtile> Courrier = Utile({});
  EXPECT_EQ(Courrier->GetNumeroClient(), u"00042"_s);
  EXPECT_EQ(Courrier->GetNomEtablissement(), u"Lycée"_s);
  EXPECT_EQ(Courrier->GetNomBase(), Chemin(u"ma base.kdb"_s));
  EXPECT_EQ(Courrier->GetExtensionBase(), u".kdb"_s);
  EXPECT_TRUE(Courrier->GetAvecVersionBase());
  EXPECT_EQ(Courrier->GetVersionBase(), TypeVersion::Create({2025, 2}));
  // False takes the database from its file, true from memory, as BaseEnMemoire does; the days
  // reach the provider unchanged.
  Courrier->PreparerBaseJointe(false, 7);
  EXPECT_EQ(FInfoBase->Appels, QStringList{u"fichier 7 %1 true"_s.arg(Chemin(u"ma base.kdb"_s))});
  // "ma base.kdb" loses its extension and its blank: "ma_base.zip". The name is appended directly,
  // so the folder must end with its separator.
  EXPECT_EQ(Courrier->GetNomFichierZip(), Courrier->GetRepertoireTempAssistance() + u"ma_base.zip"_s);
  QFile Zip(Courrier->GetNomFichierZip());
  ASSERT_TRUE(Zip.open(QIODevice::ReadOnly));
  EXPECT_EQ(Zip.readAll(), "zip");

  // A database that is not there: nothing is asked, nothing goes along.
  const TPossede<TCourrierAssistanceUtile> SansFichier = Utile({});
  // Replaces the name received from the provider, which stays the same for other requests.
  SansFichier->SetNomBase(Chemin(u"absente.kdb"_s));
  SansFichier->PreparerBaseJointe(false, 0);
  EXPECT_TRUE(SansFichier->GetNomFichierZip().isEmpty());
}

// Without database but with the access attachment: only the consultation shows, refused at first; agreeing
// grants access as the user, other users ask for the attestation, "Envoyer" refuses without it; refusing
// again withdraws both, and no database goes along.
TEST_F(FicheCourrierAssistance_Etape2, ConsultationSansBase) {
  const IRef<TInfosAccesEssai> Acces = Creer<TInfosAccesEssai>();
  const TPossede<TCourrierAssistanceUtile> Courrier = Utile({IRef<IPieceJointeCourrierAssistance>(Acces)});
  // The access attachment alone must be enough for the wizard to have this step; without it the
  // rest of the test would have no meaning.
  ASSERT_TRUE(Courrier->EtapeSuivante(TypeOptionBaseJointe::objSansBaseJointe));
  const TModalResult Resultat =
      Afficher(*Courrier, TypeOptionBaseJointe::objSansBaseJointe, [&](TFicheEnvoiCourrierAssistance_Etape2& AFiche) {
        EXPECT_FALSE(AFiche.PanelEnvoiBase().GetVisible());
        EXPECT_TRUE(AFiche.PanelAccesReseau().GetVisible());
        EXPECT_TRUE(AFiche.PanelAccesSAV().GetVisible());
        EXPECT_FALSE(AFiche.BtnListeToken().GetVisible());
        EXPECT_TRUE(AFiche.RBNonAutoriser().GetChecked());
        EXPECT_FALSE(AFiche.CBAutoriserAccesEnTantQueMoiMeme().GetEnabled());
        // Opening the window already sends one refusal for other users. The list is then cleared
        // so that the next comparison covers just the clicks.
        EXPECT_EQ(Acces->Appels, QStringList{u"pas autres"_s});
        Acces->Appels.clear();

        Cliquer(AFiche.RBAutoriser());
        EXPECT_TRUE(AFiche.CBAutoriserAccesEnTantQueMoiMeme().GetChecked());
        EXPECT_FALSE(AFiche.CBAttestationAutorisationsTiers().GetEnabled());
        // This sets Autres in the attachment, so the attestation becomes required: its box is
        // enabled and its label gets the asterisk.
        Cliquer(AFiche.CBAutoriserAccesAutresPersonnes());
        EXPECT_TRUE(AFiche.CBAttestationAutorisationsTiers().GetEnabled());
        EXPECT_EQ(AFiche.LabelAsterisqueAttestationAutorisationsTiers().GetCaption(), u"*"_s);
        AFiche.EditNbJours().SetValue(3);
        EXPECT_EQ(Acces->Appels, (QStringList{u"moi"_s, u"autres"_s, u"jours 3"_s}));
        // The attestation is still unticked, so the message comes and the modal result stays
        // mrNone: the window remains open for the clicks that follow.
        Cliquer(AFiche.BtnValider());
        EXPECT_EQ(FMessages.Journal,
                  QStringList{u"Un des champs obligatoires n'est pas rempli. | Envoi impossible !"_s});
        EXPECT_EQ(AFiche.GetModalResult(), mrNone);

        Acces->Appels.clear();
        Cliquer(AFiche.RBNonAutoriser());
        EXPECT_EQ(AFiche.LabelAsterisqueAttestationAutorisationsTiers().GetCaption(), String());
        // Accepted this time with the attestation still unticked, because the refusal has put
        // Autres back to false.
        Cliquer(AFiche.BtnValider());
      });
  EXPECT_EQ(Resultat, mrOk);
  // The days typed earlier survive the refusal of the consultation.
  EXPECT_EQ(FNbJours, 3);
  EXPECT_EQ(Acces->Appels, (QStringList{u"pas autres"_s, u"pas moi"_s, u"pas autres"_s}));
  EXPECT_FALSE(Courrier->GetAvecBase());
}

// A database chosen by the user: agreeing offers it, ticked; a path that does not exist refuses "Envoyer"; refusing the consultation sends no database even with the box ticked. The
// tokens of the manager are offered for revocation.
TEST_F(FicheCourrierAssistance_Etape2, BaseAChoisir) {
  const IRef<TGestionnaireTokensEssai> Tokens = Creer<TGestionnaireTokensEssai>();
  struct TCas {
    bool Autoriser;
    const char16_t* Nom;
    // Null means that "Envoyer" is accepted; otherwise the one message expected.
    const char16_t* Message;
    bool AvecBase;
  };
  for (const TCas Cas : {TCas{true, u"absente.kdb",
                              u"La base de données n'existe pas ou le chemin d'accès n'est pas "
                              u"correct. | Envoi impossible !",
                              true},
                         TCas{true, u"ma base.kdb", nullptr, true}, TCas{false, u"ma base.kdb", nullptr, false}}) {
    SCOPED_TRACE(QString::fromUtf16(Cas.Nom).toStdString());
    // The journal and the token manager outlive a turn of the loop, so both are reset for each
    // case.
    FMessages.Journal.clear();
    const TPossede<TCourrierAssistanceUtile> Courrier = Utile({});
    const TModalResult Resultat = Afficher(
        *Courrier, TypeOptionBaseJointe::objBaseJointeAChoisir,
        [&](TFicheEnvoiCourrierAssistance_Etape2& AFiche) {
          EXPECT_TRUE(AFiche.PanelEnvoiBase().GetVisible());
          EXPECT_FALSE(AFiche.PanelAccesReseau().GetVisible());
          EXPECT_TRUE(AFiche.BtnParcourir().GetVisible());
          EXPECT_TRUE(AFiche.BtnListeToken().GetVisible());
          EXPECT_EQ(AFiche.EditNomFichier().GetText(), Chemin(u"ma base.kdb"_s));
          EXPECT_TRUE(AFiche.CBAvecBase().GetChecked());
          EXPECT_FALSE(AFiche.CBAvecBase().GetEnabled());
          if (Cas.Autoriser) {
            Cliquer(AFiche.RBAutoriser());
            EXPECT_TRUE(AFiche.CBAvecBase().GetEnabled());
            EXPECT_TRUE(AFiche.EditNomFichier().GetEnabled());
            // Registered before the click, because the click opens a second modal window and does
            // not return until that one is closed.
            QuandModaleOuverte<TFicheListeTokenSAV>([](TFicheListeTokenSAV& ATokens) { ATokens.Close(); });
            Cliquer(AFiche.BtnListeToken());
          }
          // The name changes once the window is open and has shown the provider's path, so the
          // missing file is met at "Envoyer" and not at opening.
          Courrier->SetNomBase(Chemin(QString::fromUtf16(Cas.Nom)));
          Cliquer(AFiche.BtnValider());
        },
        Tokens);
    // After a refusal the actions end without closing the window themselves, and the result is
    // then mrCancel.
    EXPECT_EQ(Resultat, Cas.Message ? mrCancel : mrOk);
    EXPECT_EQ(FMessages.Journal, Cas.Message ? QStringList{QString::fromUtf16(Cas.Message)} : QStringList());
    // A refused path does not untick the database: the first case still expects true. Refusing the
    // consultation is what gives false.
    EXPECT_EQ(Courrier->GetAvecBase(), Cas.AvecBase);
    EXPECT_EQ(Tokens->Remplissages, Cas.Autoriser ? 1 : 0);
    Tokens->Remplissages = 0;
  }
}

// A database held in memory: its name shows without folder, the file controls are off, and no file check
// refuses "Envoyer"; the bytes come from memory.
TEST_F(FicheCourrierAssistance_Etape2, BaseEnMemoire) {
  const TPossede<TCourrierAssistanceUtile> Courrier = Utile({});
  Courrier->SetEnvoiBaseMemoire(true);
  // A folder that does not exist: any check of the file would refuse "Envoyer" and leave a message
  // in the journal.
  Courrier->SetNomBase(u"/nulle/part/Base élèves.kdb"_s);
  const TModalResult Resultat = Afficher(*Courrier, TypeOptionBaseJointe::objBaseJointeEnMemoire,
                                         [](TFicheEnvoiCourrierAssistance_Etape2& AFiche) {
                                           EXPECT_EQ(AFiche.EditNomFichier().GetText(), u"Base élèves.kdb"_s);
                                           EXPECT_FALSE(AFiche.BtnParcourir().GetVisible());
                                           Cliquer(AFiche.RBAutoriser());
                                           EXPECT_TRUE(AFiche.CBAvecBase().GetEnabled());
                                           EXPECT_FALSE(AFiche.EditNomFichier().GetEnabled());
                                           Cliquer(AFiche.BtnValider());
                                         });
  EXPECT_EQ(Resultat, mrOk);
  EXPECT_TRUE(FMessages.Journal.isEmpty()) << FMessages.Journal.join(u'\n').toStdString();
  ASSERT_TRUE(Courrier->GetAvecBase());
  Courrier->PreparerBaseJointe(true, FNbJours);
  // The test never sets the days, so 5 is the window's own starting value, carried here by
  // FNbJours.
  EXPECT_EQ(FInfoBase->Appels, QStringList{u"memoire 5 dossier"_s});
  // Accents are dropped as well as blanks: "Base élèves.kdb" gives "Base_eleves.zip".
  EXPECT_EQ(QFileInfo(Courrier->GetNomFichierZip()).fileName(), u"Base_eleves.zip"_s);
}

namespace {

// Stands for the application's list of recently opened databases, with paths chosen by the test.
class TDernieresBasesEssai final : public TImplemente<TObjetInterfacable, IGestionDernieresBasesOuvertes> {
  NORVIK_CLASSE(TDernieresBasesEssai, TObjetInterfacable);
  explicit TDernieresBasesEssai(QStringList AChemins) : TImplemente(true), FChemins(std::move(AChemins)) {}
  Integer GetNombre() override { return Integer(FChemins.size()); }
  // QStringList's value gives an empty string for a position outside the list, where an index
  // operator would not allow it.
  String GetChemin(Integer APosition) override { return FChemins.value(APosition); }

protected:
  ~TDernieresBasesEssai() override = default;

private:
  QStringList FChemins;
};

}  // namespace

// Where the database dialog starts: the last database opened, or its folder when it is of another kind and
// gone; else the documents folder's default place; "*" alone when that folder is missing; nothing for a default
// when asked so.
TEST_F(FicheCourrierAssistance_Etape2, CheminOuvertureBase) {
  // The user's documents folder in the private folder.
  const String Documents = Chemin(u"documents"_s);
  // Creates "documents" and "Bases" together; "Absent" is left out on purpose for the missing
  // folder case.
  QDir().mkpath(Documents + u"/Bases"_s);
  QFile Dossiers(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/user-dirs.dirs"_s);
  ASSERT_TRUE(Dossiers.open(QIODevice::WriteOnly));
  Dossiers.write("XDG_DOCUMENTS_DIR=\"" + Documents.toUtf8() + "\"\n");
  // Closed at once so that the text is on disk before Qt reads the file to find the documents
  // folder.
  Dossiers.close();
  // Stops the test if the redirection did not take, since the paths below would otherwise be
  // looked for in another documents folder.
  ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), Documents);
  EXPECT_EQ(CheminOuvertureBase(u".kdb"_s, u"Bases/"_s, false), Documents + u"/Bases/*.kdb"_s);
  EXPECT_EQ(CheminOuvertureBase(u".kdb"_s, u"Bases/"_s, true), String());
  EXPECT_EQ(CheminOuvertureBase(u".kdb"_s, u"Absent/"_s, false), u"*.kdb"_s);

  const String Existante = Chemin(u"ma base.kdb"_s);
  // The first file exists and is returned as it is. "autre.txt" does not exist and has another
  // extension, so its folder is kept with "*.kdb". "ancienne.KDB" does not exist either, but its
  // extension matches whatever the case of the letters, so the path is kept.
  const struct {
    String Derniere;
    String Attendu;
  } Cas[] = {
      {Existante, Existante},
      {Chemin(u"autre.txt"_s), Chemin(u"*.kdb"_s)},
      {Chemin(u"ancienne.KDB"_s), Chemin(u"ancienne.KDB"_s)},
  };
  for (const auto& LCas : Cas) {
    // The three calls above ran with no such list registered; from here each case registers its
    // own, with a single path.
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IGestionDernieresBasesOuvertes::IID},
        IRef<IGestionDernieresBasesOuvertes>(Creer<TDernieresBasesEssai>(QStringList{LCas.Derniere})));
    // Withdraws the list at the end of each turn, so that the next case registers its own and no
    // later test finds this one.
    const TALaSortie Retrait(
        [] { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionDernieresBasesOuvertes::IID); });
    EXPECT_EQ(CheminOuvertureBase(u".kdb"_s, u"Bases/"_s, false), LCas.Attendu);
  }
}
