// The support wizard through its real windows: the first step prepared for the console's attachments, the
// user's files and their removal by the keyboard, the refusals of "Envoyer" and their focus, the recipient
// change and the way of sending; the whole wizard sent to the local contact service, or cancelled.
#include "assistance/assistant/FicheCourrierAssistance.h"

#include "application/assistance/CalculateurStrategieApplicativeMethodeEnvoiCAStatique.h"
#include "application/documentation/InfosNorvik.h"
#include "assistance/assistant/FicheCourrierParamAvances.h"
#include "assistance/assistant/LanceurCourrierAssistance.h"
#include "console/journaux/FrameJournalEvenements.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/editeurs/telephones/ZvTelephones.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "messagerie/fenetres/FicheChangementAdresseContact.h"
#include "noyau/assistance/FormatTicketAssistance.h"
#include "objets/assistance/PieceJointeFichiersLibres.h"
#include "objets/assistance/PieceJointeJournalEvenement.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Registre.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/BoucleApplicationEssai.h"
#include "support/ChaineEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/RegistreEssai.h"
#include "support/SaisieEssai.h"
#include "support/ServeurContactAssistanceEssai.h"
#include "support/SourisEssai.h"
#include "CourrierAssistanceEssai.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

namespace {

using enum TypeStrategieMethodeEnvoiCA;

class FicheCourrierAssistance : public TEssaiCourrierAssistance {
protected:
  void SetUp() override {
    TEssaiCourrierAssistance::SetUp();
    ApplicationWidgets();
    FBoucle = std::make_unique<TBoucleApplication>();
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(*FBoucle)));
    EcrireConfigurationMachine(ConfigurationInfosNorvik + u"\\FR"_s, u"AdresseMailSAV_KIV"_s, u"support@norvik.fr"_s);
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
    FBoucle.reset();
    TEssaiCourrierAssistance::TearDown();
  }

  TPossede<TCourrierAssistanceUtile> Utile(const TypePiecesJointesCourrierAssistance& APiecesJointes) {
    return TCourrierAssistanceSimple::Construire<TCourrierAssistanceUtile>(Information, FSessions, FAttente, nullptr,
                                                                           APiecesJointes);
  }
  // The first step prepared for ACourrier and shown modally; AActions acts in it. The modal result.
  TModalResult Afficher(TCourrierAssistanceUtile& ACourrier,
                        std::function<void(TFicheEnvoiCourrierAssistance&)> AActions, bool AAvecEtapeSuivante = false) {
    const TPossede<TFicheEnvoiCourrierAssistance> Fiche(new TFicheEnvoiCourrierAssistance(nullptr));
    Fiche->Preparer(ACourrier, AAvecEtapeSuivante);
    QuandModaleOuverte<TFicheEnvoiCourrierAssistance>(std::move(AActions));
    return Fiche->ShowModal();
  }
  // A file of the private folder.
  String Fichier(const String& ANom) {
    QFile Resultat(Chemin(ANom));
    EXPECT_TRUE(Resultat.open(QIODevice::WriteOnly));
    Resultat.write(ANom.toUtf8());
    return Resultat.fileName();
  }
  // Typed in, then left, as the user does.
  static void Saisir(TZvEdit& AEdit, const String& ATexte) {
    AEdit.SetText(ATexte);
    EnvoyerFocus(Editeur(AEdit), false);
  }
  // A request that passes every check of the window.
  static void Remplir(TFicheEnvoiCourrierAssistance& AFiche, bool AAvecFonction = true) {
    Saisir(AFiche.EditNom(), u"Alice"_s);
    Saisir(AFiche.EditEmail(), u"alice@exemple.fr"_s);
    Taper(AFiche.PanelTelephone().Ligne(TypeGenreTelephone::TGTFixe)->GetEditNumero()->findChild<QLineEdit*>(),
          u"0145678910"_s);
    auto* const Memo = AFiche.MemoDescription().findChild<QTextEdit*>();
    Memo->setPlainText(u"Le relais s'arrête.\nDepuis hier."_s);
    EnvoyerFocus(Memo, false);
    if (!AAvecFonction) return;
    // Chosen as the user does.
    auto* const Boite = AFiche.ComboFonction().findChild<QComboBox*>();
    Boite->setCurrentIndex(0);
    Q_EMIT Boite->activated(0);
  }

  std::unique_ptr<TBoucleApplication> FBoucle;
  TJournalMessages FMessages;
};

}  // namespace

// The console's journal page: its attachment takes the first box, checked and enabled; no free files, no
// second box; the console's strategy hides the advanced settings; the account, the name and the telephones
// come from the registry.
TEST_F(FicheCourrierAssistance, PieceJointeJournalEvenements) {
  {
    const TPossede<TCourrierAssistanceUtile> Courrier = Utile({});
    Courrier->SetNumeroClient(u"00042"_s);
    Courrier->SetNomExpediteur(u"Alice"_s);
    Courrier->SetPortableInd(u"33"_s);
    Courrier->SetPortable(u"0612345678"_s);
  }
  const TPossede<TCourrierAssistanceUtile> Courrier =
      Utile({IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeJournalEvenement>(nullptr))});
  EXPECT_EQ(Courrier->GetStrategieMethodeEnvoi(), SME_ForcerEnvoiHttp);
  Afficher(*Courrier, [&Courrier](TFicheEnvoiCourrierAssistance& AFiche) {
    EXPECT_EQ(AFiche.GetCaption(), u"Poser une question au service d'assistance"_s);
    EXPECT_TRUE(AFiche.PanelPiecesJointes().GetVisible());
    EXPECT_TRUE(AFiche.CBPieceJointe(0).GetVisible());
    EXPECT_EQ(AFiche.CBPieceJointe(0).GetCaption(), u"Joindre le journal d'évènements"_s);
    EXPECT_TRUE(AFiche.CBPieceJointe(0).GetChecked());
    EXPECT_TRUE(AFiche.CBPieceJointe(0).GetEnabled());
    EXPECT_FALSE(AFiche.CBPieceJointe(1).GetVisible());
    EXPECT_FALSE(AFiche.PanelPiecesJointesutilisateur().GetVisible());
    EXPECT_EQ(AFiche.BtnValider().GetCaption(), u"Envoyer"_s);
    EXPECT_FALSE(AFiche.BtnParametresAvances().GetVisible());
    EXPECT_FALSE(AFiche.LabelAdresseDestinataire().GetVisible());
    EXPECT_EQ(AFiche.LabelReference().GetCaption(), u"N° de compte 00042"_s);
    EXPECT_EQ(AFiche.EditNom().GetText(), u"Alice"_s);
    EXPECT_EQ(AFiche.PanelTelephone().GetNumero(TypeGenreTelephone::TGTMobile), u"0612345678"_s);
    EXPECT_TRUE(AFiche.PanelFonctionDemande().GetVisible());
    EXPECT_EQ(AFiche.ComboFonction().GetItem(0), Courrier->GetFonctionsDemandes().value(0).Libelle);
    EXPECT_EQ(AFiche.ComboFonction().GetItemIndex(), -1);
    // Unchecking goes to the attachment at once.
    Cliquer(AFiche.CBPieceJointe(0));
    EXPECT_FALSE(Courrier->PiecesJointes()[0]->GetJointe());
  });
}

// The user's files: the edit invites to drop them until there is one, then lists the selected ones; Delete
// removes those under the caret or the selection, never at position 0 without selection; a double click
// selects everything; a drop adds the files of other extensions only when accepted.
TEST_F(FicheCourrierAssistance, FichiersLibres) {
  const IRef<IPieceJointeFichiersLibres> Libres{Creer<TPieceJointeFichiersLibres>()};
  const TPossede<TCourrierAssistanceUtile> Courrier = Utile({IRef<IPieceJointeCourrierAssistance>(Libres)});
  const String A = Fichier(u"a.txt"_s);
  const String B = Fichier(u"b.pdf"_s);
  Afficher(*Courrier, [&](TFicheEnvoiCourrierAssistance& AFiche) {
    TZvEdit& Edit = AFiche.ZvEditPiecesJointes();
    // The file button shows its paper clip inside its frame.
    const QImage Bouton = AFiche.BtnPieceJointe().grab().toImage();
    Integer Encre = 0;
    for (int Y = 4; Y < Bouton.height() - 4; ++Y)
      for (int X = 4; X < Bouton.width() - 4; ++X)
        Encre += qGray(Bouton.pixel(X, Y)) < 128;
    EXPECT_GT(Encre, 10);
    EXPECT_FALSE(AFiche.CBPieceJointe(0).GetVisible());
    EXPECT_FALSE(AFiche.CBPieceJointe(1).GetVisible());
    EXPECT_TRUE(AFiche.PanelPiecesJointesutilisateur().GetVisible());
    EXPECT_EQ(Edit.GetText(), u"Glisser vos fichiers"_s);
    EXPECT_EQ(Edit.GetAlignment(), TAlignment::taCenter);
    EXPECT_FALSE(Edit.GetEnabled());

    const struct {
      const char* Cas;
      Integer Debut;
      Integer Longueur;
      const char16_t* Reste;
    } Cas[] = {
        {"apres la premiere lettre de b.pdf", 8, 0, u"a.txt;"},
        {"apres le premier point-virgule", 6, 0, u"a.txt;"},
        {"position 0 sans selection", 0, 0, u"a.txt; b.pdf;"},
        {"selection de a.txt", 0, 3, u"b.pdf;"},
        {"selection a cheval", 4, 4, u""},
    };
    for (const auto& LCas : Cas) {
      SCOPED_TRACE(LCas.Cas);
      AFiche.AjouterFichiers({A, B});
      ASSERT_EQ(Edit.GetText(), u"a.txt; b.pdf;"_s);
      EXPECT_TRUE(Edit.GetEnabled());
      EXPECT_EQ(Edit.GetAlignment(), TAlignment::taLeftJustify);
      EXPECT_EQ(Edit.GetHint(), u"a.txt; b.pdf;"_s);
      Edit.SetSelection(LCas.Debut, LCas.Longueur);
      EnvoyerTouche(Editeur(Edit), Qt::Key_Delete);
      EXPECT_EQ(Edit.GetText(), QString::fromUtf16(LCas.Reste));
    }
    // Typing changes nothing: the list is the attachment's.
    AFiche.AjouterFichiers({A, B});
    Edit.SetSelStart(3);
    Taper(Editeur(Edit), u"x"_s);
    EXPECT_EQ(Edit.GetText(), u"a.txt; b.pdf;"_s);
    QTest::mouseDClick(Editeur(Edit), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Edit.GetSelLength(), Edit.GetText().size());
    Edit.SetSelection(0, Integer(Edit.GetText().size()));
    EnvoyerTouche(Editeur(Edit), Qt::Key_Backspace);
    EXPECT_EQ(Edit.GetText(), String());
    EXPECT_TRUE(Edit.GetEnabled());

    // Dropped from the file manager on the window: b.pdf comes back, an unknown extension is ignored.
    QMimeData Donnees;
    Donnees.setUrls({QUrl::fromLocalFile(B), QUrl::fromLocalFile(Fichier(u"c.exe"_s))});
    QWidget* const Cible = AFiche.PanelFonctionDemande().parentWidget();
    QDragEnterEvent Entree(QPoint(2, 2), Qt::CopyAction, &Donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Cible, &Entree);
    ASSERT_TRUE(Entree.isAccepted());
    QDropEvent Depot(QPointF(2, 2), Qt::CopyAction, &Donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Cible, &Depot);
    EXPECT_EQ(Edit.GetText(), u"b.pdf;"_s);
  });
}

// "Envoyer" refuses, in this order, an ill-formed sender list (before anything else), a badly formed ticket,
// then the first missing field, each with its message and the focus on the field to correct; a complete
// request closes the window.
TEST_F(FicheCourrierAssistance, RefusDeLEnvoi) {
  String TicketIncorrect;
  VerifierFormatNumTicket(u"abc"_s, u"00042"_s, false, TicketIncorrect);
  const String Obligatoire = u"Un des champs obligatoires n'est pas rempli. | Envoi impossible !"_s;
  using TChamp = std::function<TWinControl*(TFicheEnvoiCourrierAssistance&)>;
  const struct {
    const char* Cas;
    std::function<void(TFicheEnvoiCourrierAssistance&)> Modifier;
    bool AvecFonction;
    String Message;
    TChamp Focus;
  } Cas[] = {
      {"seconde adresse mal formee",
       [](TFicheEnvoiCourrierAssistance& F) {
         Saisir(F.EditEmail(), u"alice@exemple.fr;bob@"_s);
         Saisir(F.EditNumTicket(), u"abc"_s);
         Saisir(F.EditNom(), {});
       },
       true, u"Le format de votre adresse e-mail est incorrect. | Envoi impossible !"_s,
       [](TFicheEnvoiCourrierAssistance& F) -> TWinControl* { return &F.EditEmail(); }},
      {"ticket mal forme", [](TFicheEnvoiCourrierAssistance& F) { Saisir(F.EditNumTicket(), u"abc"_s); }, true,
       TicketIncorrect + u" | Envoi impossible !"_s,
       [](TFicheEnvoiCourrierAssistance& F) -> TWinControl* { return &F.EditNumTicket(); }},
      {"sans nom", [](TFicheEnvoiCourrierAssistance& F) { Saisir(F.EditNom(), u"  "_s); }, true, Obligatoire,
       [](TFicheEnvoiCourrierAssistance& F) -> TWinControl* { return &F.EditNom(); }},
      {"sans fonction", [](TFicheEnvoiCourrierAssistance&) {}, false, Obligatoire,
       [](TFicheEnvoiCourrierAssistance& F) -> TWinControl* { return &F.ComboFonction(); }},
      {"complete", [](TFicheEnvoiCourrierAssistance& F) { Saisir(F.EditNumTicket(), u"#12356"_s); }, true, String(),
       nullptr},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Cas);
    FMessages.Journal.clear();
    const TPossede<TCourrierAssistanceUtile> Courrier = Utile({});
    Courrier->SetNumeroClient(u"00042"_s);
    const TModalResult Resultat = Afficher(*Courrier, [&](TFicheEnvoiCourrierAssistance& AFiche) {
      AFiche.activateWindow();
      Remplir(AFiche, LCas.AvecFonction);
      LCas.Modifier(AFiche);
      Cliquer(AFiche.BtnValider());
      if (LCas.Focus) {
        EXPECT_TRUE(LCas.Focus(AFiche)->Focused());
      }
    });
    EXPECT_EQ(Resultat, LCas.Message.isEmpty() ? mrOk : mrCancel);
    EXPECT_EQ(FMessages.Journal, LCas.Message.isEmpty() ? QStringList() : QStringList{LCas.Message});
  }
}

// In debug mode the recipient shows; a double click on it changes it only with Shift and Ctrl held, and the new
// address goes to the request and to the window.
TEST_F(FicheCourrierAssistance, ChangementDuDestinataire) {
  const bool Debug = OptionsCommunProduits().debug;
  const TALaSortie Retablir([Debug] { OptionsCommunProduits().debug = Debug; });
  OptionsCommunProduits().debug = true;
  const TPossede<TCourrierAssistanceUtile> Courrier = Utile({});
  const String Initiale = Courrier->GetEmailContact();
  Integer Ouvertures = 0;
  Afficher(*Courrier, [&](TFicheEnvoiCourrierAssistance& AFiche) {
    TZvLabel& Destinataire = AFiche.LabelAdresseDestinataire();
    ASSERT_TRUE(Destinataire.isVisible());
    EXPECT_TRUE(Destinataire.GetCaption().contains(Initiale)) << Destinataire.GetCaption().toStdString();
    // Armed first: the change window is answered wherever it opens, so a wrong opening fails without blocking.
    QuandModaleOuverte<TFicheChangementAdresseContact>([&Ouvertures](TFicheChangementAdresseContact& AChangement) {
      ++Ouvertures;
      AChangement.edtEmailContact().SetText(u"niveau2@norvik.fr"_s);
      Cliquer(AChangement.btnOk());
    });
    // Without the keys, nothing opens.
    QTest::mouseDClick(&Destinataire, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(Ouvertures, 0);
    QTest::keyPress(&AFiche, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    // The keys held first, as the user does; the button is held too while the double click is handled.
    QTest::mouseDClick(&Destinataire, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 3));
    QTest::keyRelease(&AFiche, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_TRUE(Destinataire.GetCaption().contains(u"niveau2@norvik.fr"_s)) << Destinataire.GetCaption().toStdString();
    EXPECT_EQ(AFiche.EditAdresseDestinataire().GetText(), u"niveau2@norvik.fr"_s);
  });
  EXPECT_EQ(Ouvertures, 1);
  EXPECT_EQ(Courrier->GetEmailContact(), u"niveau2@norvik.fr"_s);
}

// A strategy that lets the user choose shows the advanced settings, which open on the way in force and store
// the way chosen.
TEST_F(FicheCourrierAssistance, ParametresAvances) {
  SetCalculateurStrategieApplicativeMethodeEnvoiCA(
      Creer<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique>(SME_PermettreChoix));
  const TALaSortie Retrait([] { SetCalculateurStrategieApplicativeMethodeEnvoiCA(nullptr); });
  EcrireConfigurationMachine(ConfigurationInfosNorvik, u"UrlAssistanceNorvik"_s, u"https://localhost:1/"_s);
  const TPossede<TCourrierAssistanceUtile> Courrier = Utile({});
  ASSERT_EQ(Courrier->GetMethodeEnvoi(), TCourrierAssistance::TypeMethodeEnvoi::me_Http);
  Afficher(
      *Courrier,
      [](TFicheEnvoiCourrierAssistance& AFiche) {
        EXPECT_EQ(AFiche.BtnValider().GetCaption(), u"Suivant"_s);
        ASSERT_TRUE(AFiche.BtnParametresAvances().GetVisible());
        QuandModaleOuverte<TFicheCourrierParamAvances>([](TFicheCourrierParamAvances& AParametres) {
          EXPECT_EQ(AParametres.GetCaption(), u"Paramètres avancés"_s);
          EXPECT_TRUE(AParametres.rbMethodeHttp().GetChecked());
          Cliquer(AParametres.rbMethodeSmtp());
          Cliquer(AParametres.btnValider());
        });
        Cliquer(AFiche.BtnParametresAvances());
      },
      true);
  EXPECT_EQ(Courrier->GetMethodeEnvoi(), TCourrierAssistance::TypeMethodeEnvoi::me_Smtp);
  EXPECT_EQ(
      TRegistre().LireUserClef(u"Software\\Norvik\\InfoCourrierAssistance\\Kiv\\FR\\2026"_s, u"MethodeEnvoiCourrier"_s),
      u"me_Smtp"_s);
}

namespace {

// The whole wizard against the local contact service.
class LancementAssistant : public FicheCourrierAssistance {
protected:
  void SetUp() override {
    FicheCourrierAssistance::SetUp();
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai assistant"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    TCleRegistre LCle;
    ASSERT_EQ(LCle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresContactAssistance, true, true), 0);
    ASSERT_EQ(
        LCle.EcrireValeur(ValeurCleApiContactAssistance, {TypeValeurRegistre::REG_BINARY, OffusquerChaine(CleEssai)}),
        0);
    FServeur = std::make_unique<TServeurContactEssai>(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    EcrireConfigurationMachine(ConfigurationInfosNorvik, u"UrlAssistanceNorvik"_s,
                               u"https://localhost:%1/assistance/v1/complet/"_s.arg(FServeur->Port()));
  }

  bool Lancer(const TypePiecesJointesCourrierAssistance& APiecesJointes) {
    return TCourrierAssistanceUtile::Lancer(Information, FSessions, FAttente, nullptr, nullptr, APiecesJointes,
                                            TypeOptionBaseJointe::objSansBaseJointe);
  }

  std::unique_ptr<TServeurContactEssai> FServeur;
};

}  // namespace

// Filled in and sent: the user's file and the document reach the service, the request's folder is gone; a
// cancelled wizard sends nothing, but the name typed is kept.
TEST_F(LancementAssistant, EnvoiEtAnnulation) {
  const IRef<IPieceJointeFichiersLibres> Libres{Creer<TPieceJointeFichiersLibres>()};
  QuandModaleOuverte<TFicheEnvoiCourrierAssistance>([&](TFicheEnvoiCourrierAssistance& AFiche) {
    Remplir(AFiche);
    Saisir(AFiche.EditObjet(), u"Arrêt"_s);
    AFiche.AjouterFichiers({Fichier(u"notes.txt"_s)});
    Cliquer(AFiche.BtnValider());
  });
  EXPECT_TRUE(Lancer({IRef<IPieceJointeCourrierAssistance>(Libres)}));
  const QList<QJsonObject> Requetes = FServeur->Requetes();
  ASSERT_EQ(Requetes.size(), 2);
  EXPECT_EQ(Requetes[0][u"nom"_s].toString(), u"PiecesJointesUtilisateur.zip"_s);
  const QJsonObject Mail = QJsonDocument::fromJson(Requetes[1][u"corps"_s].toString().toUtf8()).object();
  EXPECT_EQ(Mail[u"AdresseExpediteur"_s].toString(), u"alice@exemple.fr"_s);
  EXPECT_EQ(Mail[u"AdresseDestinataire"_s].toString(), u"support@norvik.fr"_s);
  EXPECT_TRUE(Mail[u"Sujet"_s].toString().endsWith(u" - SAV - Arrêt"_s)) << Mail[u"Sujet"_s].toString().toStdString();
  EXPECT_TRUE(Mail[u"Corps"_s].toString().contains(u"<br>\nDepuis hier."_s))
      << Mail[u"Corps"_s].toString().toStdString();
  EXPECT_EQ(FMessages.Journal.size(), 1);

  FMessages.Journal.clear();
  QuandModaleOuverte<TFicheEnvoiCourrierAssistance>([](TFicheEnvoiCourrierAssistance& AFiche) {
    Saisir(AFiche.EditNom(), u"Bob"_s);
    Cliquer(AFiche.BtnAnnuler());
  });
  EXPECT_FALSE(Lancer({}));
  EXPECT_TRUE(FServeur->Requetes().isEmpty());
  EXPECT_TRUE(FMessages.Journal.isEmpty());
  EXPECT_EQ(Utile({})->GetNomExpediteur(), u"Bob"_s);
}

namespace {

// A relay's journal of one event.
class TSourceJournalEssai final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TSourceJournalEssai, TObjetInterfacable);
  TSourceJournalEssai() : TImplemente(true) {}

  IDOMDocument GetJournalDocument(const QStringList&, Integer APage) override {
    if (APage > 0) return {};
    return IDOMDocument::DepuisTexte(
        u"<ROOT><EVENTS><EVENT><DATE>2026-12-01T10:00:00Z</DATE><STATUT>2</STATUT><MESSAGE>Relais arrêté</MESSAGE>"
        u"<CATEGORIE>AUTRE</CATEGORIE><CATEGORIE>HIST</CATEGORIE></EVENT></EVENTS>"
        u"<JOURNALSUIVANT>false</JOURNALSUIVANT></ROOT>"_s);
  }
  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }

protected:
  ~TSourceJournalEssai() override = default;
};

}  // namespace

// The journal page offers the assistance only when the application registered the wizard; its button starts it
// with the page's journal, which reaches the contact service with the request.
TEST_F(LancementAssistant, BoutonDuJournalDesEvenements) {
  const TPossede<TZvSkinForm> Fiche(new TZvSkinForm(nullptr));
  auto* const Frame = new TFrameJournalDesEvenements(Fiche.Get());
  Frame->SetParent(Fiche.Get());
  const IRef<ISourceJournalEvenements> Source(Creer<TSourceJournalEssai>());
  Frame->Initialiser(Source, {});
  EXPECT_FALSE(Frame->BtnAssistance().GetVisible());

  TSingletonDictionnaireExtensions::AjouterExtensions(
      {ILanceurCourrierAssistance::IID},
      IRef<ILanceurCourrierAssistance>(Creer<TLanceurCourrierAssistance>(Information, FSessions, FAttente)));
  const TALaSortie Retrait(
      [] { TSingletonDictionnaireExtensions::SupprimerExtension(ILanceurCourrierAssistance::IID); });
  Frame->Initialiser(Source, {});
  ASSERT_TRUE(Frame->BtnAssistance().GetVisible());
  QuandModaleOuverte<TFicheEnvoiCourrierAssistance>([](TFicheEnvoiCourrierAssistance& AFiche) {
    EXPECT_EQ(AFiche.CBPieceJointe(0).GetCaption(), u"Joindre le journal d'évènements"_s);
    EXPECT_TRUE(AFiche.CBPieceJointe(0).GetChecked());
    Remplir(AFiche);
    Cliquer(AFiche.BtnValider());
  });
  Frame->BtnAssistance().Click();
  const QList<QJsonObject> Requetes = FServeur->Requetes();
  ASSERT_EQ(Requetes.size(), 2);
  EXPECT_EQ(Requetes[0][u"nom"_s].toString(), u"JournalEvenements.xml"_s);
}
