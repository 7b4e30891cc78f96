// The console's application object run whole, offscreen, against the stand-in relay run as a local server of
// the machine: what the server tells the console of itself (its wait windows, its stop for an update), and
// the login without password that only a process of the trusted account, reached through the machine's
// pipe, is given.

#include "NotificationsServeurRelaisEssai.h"
#include "ServicesAdministrationRelaisEssai.h"
#include "ServicesRelaisEssai.h"

#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/authentification/DlgVerificationMDP.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "fenetres/fenetres/ZvMerePatience.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Processus.h"
#include "plateforme/Registre.h"
#include "securite/authentification/CleLoginLocal.h"
#include "serveurs/serveur/GestionServeurAdministreSignale.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"
#include "support/SourisEssai.h"
#include "vcl/controles/Screen.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

namespace {

const String TubeServeurLocal = u"\\\\.\\pipe\\Norvik\\KIV\\RelaisConnexionLocale"_s;
const QStringList ServeurLocal{u"-Serveur"_s, u"{5E1A7C20-3B94-4D6F-8A12-C0F9E3B7D456}"_s, u"--liste-consoles"_s};

// Not the logged-in console: the tests answer the login dialog themselves, or cancel it.
class TConsoleServeurLocal final : public TBaseConsoleLogueeEssai {
  NORVIK_CLASSE(TConsoleServeurLocal, TBaseConsoleLogueeEssai);

  using TBaseConsoleLogueeEssai::TBaseConsoleLogueeEssai;

protected:
  // The stand-in's own test interfaces, which it offers to the consoles.
  void Initialiser() override {
    TBaseConsoleLogueeEssai::Initialiser();
    DeclarerServicesRelaisEssai();
    DeclarerServicesAdministrationRelaisEssai();
    DeclarerServicesNotificationsServeurRelaisEssai();
  }
};

// The login dialog when it is the modal window.
TDlgVerificationMDP* DialogueLogin() {
  auto* const Dialogue = dynamic_cast<TDlgVerificationMDP*>(QApplication::activeModalWidget());
  return Dialogue && Dialogue->GetModalResult() == mrNone ? Dialogue : nullptr;
}

TZvMerePatience* FenetreAttente() {
  for (Integer I = 0; I < Screen().CustomFormCount(); ++I)
    if (auto* const Fenetre = dynamic_cast<TZvMerePatience*>(Screen().CustomForms(I))) return Fenetre;
  return nullptr;
}

class ConnexionServeurLocalRelaisEssai : public ConsoleLogueeEssai {
protected:
  // Runs the console until AEtape holds; false when it never did.
  bool Executer(std::function<bool(TGestionServeurAdministreSignale&)> AEtape) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
    auto* const Console = new TConsoleServeurLocal([AEtape = std::move(AEtape)](TFormePrincipaleAdminServeur& AForme) {
      auto* const Serveur = dynamic_cast<TGestionServeurAdministreSignale*>(AForme.GetEntiteCourante());
      return Serveur && AEtape(*Serveur);
    });
    Console->Execute();
    const bool Atteint = Console->Atteint;
    DelaiDepasse = Console->DelaiDepasse;
    Console->Free();
    return Atteint;
  }

  // The server's test service once the console has logged in, through the dialog.
  IRef<IServiceEssaiNotificationsServeur> ServiceOuvert(TGestionServeurAdministreSignale& AServeur) const {
    RepondreMotDePasseEssai(Compte);
    if (!AServeur.EstAccessible() || AServeur.EstVerrouille()) return nullptr;
    TGestionServeurAdministre& Base = AServeur;
    return Base.TryGetService<IServiceEssaiNotificationsServeur>();
  }

  TJournalMessages Messages;
  bool DelaiDepasse = false;
};

}  // namespace

// The server opens a wait window on the console, which shows with its title, then closes it again; a window
// left open goes with the server's connection.
TEST_F(ConnexionServeurLocalRelaisEssai, LesFenetresDAttenteDuServeurParaissentPuisPartent) {
  TRelaisEssai Relais(TubeServeurLocal, ServeurLocal + QStringList{u"--comptes"_s, FichierComptes});
  const TGUID Identifiant = CreateGUID();
  QStringList Vu;
  EXPECT_TRUE(Executer([&](TGestionServeurAdministreSignale& AServeur) {
    TZvMerePatience* const Fenetre = FenetreAttente();
    const bool Affichee = Fenetre && Fenetre->isVisible();
    if (Vu.size() == 4) {
      if (!AServeur.EstConnecte() && !Fenetre) Vu << u"partie avec la connexion"_s;
      return Vu.size() == 5;
    }
    const IRef<IServiceEssaiNotificationsServeur> Service = ServiceOuvert(AServeur);
    if (!Service) return false;
    if (Vu.isEmpty()) {
      Service->OuvrirProgression(Identifiant, u"Sauvegarde du relais"_s, u"Copie des fichiers"_s);
      Vu << u"demandée"_s;
    } else if (Vu.size() == 1 && Affichee) {
      Vu << Fenetre->LabelTitre().GetCaption();
      Service->FermerProgression(Identifiant);
    } else if (Vu.size() == 2 && !Fenetre) {
      Vu << u"partie"_s;
      Service->OuvrirProgression(CreateGUID(), u"Restauration"_s, String());
    } else if (Vu.size() == 3 && Affichee) {
      Vu << Fenetre->LabelTitre().GetCaption();
      ::kill(Relais.Pid(), SIGKILL);
    }
    return false;
  })) << Vu.join(u", "_s).toStdString();
  EXPECT_EQ(Vu, (QStringList{u"demandée"_s, u"Sauvegarde du relais"_s, u"partie"_s, u"Restauration"_s,
                             u"partie avec la connexion"_s}));
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// A server that stops for an update ends the console, whose files the update may replace too.
TEST_F(ConnexionServeurLocalRelaisEssai, LArretDuServeurPourMiseAJourFermeLaConsole) {
  TRelaisEssai Relais(TubeServeurLocal, ServeurLocal + QStringList{u"--comptes"_s, FichierComptes});
  bool Annonce = false;
  EXPECT_FALSE(Executer([&](TGestionServeurAdministreSignale& AServeur) {
    if (const IRef<IServiceEssaiNotificationsServeur> Service = ServiceOuvert(AServeur); Service && !Annonce) {
      Annonce = true;
      // The notice may reach the console before the call's answer: the console then ends inside the call,
      // which raises. The console's end is what the test looks for.
      try {
        Service->AnnoncerArretPourMaj();
      } catch (const Exception&) {
      }
    }
    return false;
  }));
  EXPECT_TRUE(Annonce) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_FALSE(DelaiDepasse) << "la console ne s'est pas fermée";
}

// The login without password: given to the console only when the relay allows its account, which the
// relay learns from the kernel on its end of the pipe; any other account gets the login dialog.
TEST_F(ConnexionServeurLocalRelaisEssai, LeLoginSansMotDePasseSuitLeCompteDuPair) {
  struct TCas {
    const char* Nom;
    uid_t Compte;
    bool SansDialogue;
  };
  for (const TCas& Cas : {TCas{"ce compte", geteuid(), true}, TCas{"un autre compte", geteuid() + 1, false}}) {
    SCOPED_TRACE(Cas.Nom);
    Messages.Journal.clear();
    Messages.Reponse = mrYes;
    TRelaisEssai Relais(TubeServeurLocal, ServeurLocal + QStringList{u"--comptes"_s, FichierComptes, u"--login-local"_s,
                                                                     String::number(Cas.Compte)});
    bool Dialogue = false;
    bool Essaye = false;
    // Cancels the login dialog from its own modal loop, whoever opened it.
    QTimer Annulation;
    QObject::connect(&Annulation, &QTimer::timeout, [&Dialogue] {
      if (TDlgVerificationMDP* const Login = DialogueLogin()) {
        Dialogue = true;
        Login->BtnCancel().Click();
      }
    });
    Annulation.start(50);
    EXPECT_TRUE(Executer([&](TGestionServeurAdministreSignale& AServeur) {
      if (Dialogue) return true;
      if (!AServeur.EstAccessible()) return false;
      // The console's own login, unless the window has asked for it already.
      if (AServeur.EstVerrouille()) {
        if (!Essaye) {
          Essaye = true;
          AServeur.SeLoguer();
        }
        return Dialogue;
      }
      return true;
    }));
    EXPECT_EQ(Dialogue, !Cas.SansDialogue);
  }
  // The installation's key is kept masked, and from the other accounts of the machine.
  const TBytes Cle = LireCleLoginLocal();
  ASSERT_EQ(Cle.size(), 32);
  QByteArray Reglages;
  QDirIterator Fichiers(DossierRuche(TypeRucheRegistre::MachineLocale), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
  while (Fichiers.hasNext()) {
    QFile Fichier(Fichiers.next());
    if (Fichier.open(QIODevice::ReadOnly)) Reglages += Fichier.readAll();
  }
  for (const QByteArray& Forme : {Cle.toHex(), Cle.toHex().toUpper(), Cle.toBase64(), Cle})
    EXPECT_FALSE(Reglages.contains(Forme));
  QDirIterator Dossiers(DossierRuche(TypeRucheRegistre::MachineLocale), QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
  QString DossierCle;
  while (Dossiers.hasNext()) {
    const QString Dossier = Dossiers.next();
    if (Dossier.endsWith(u"/Authentification"_s, Qt::CaseInsensitive)) DossierCle = Dossier;
  }
  ASSERT_FALSE(DossierCle.isEmpty());
  struct stat Etat {};
  ASSERT_EQ(::stat(QFile::encodeName(DossierCle).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0700u);
}
