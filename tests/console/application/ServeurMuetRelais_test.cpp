// The console's application object run whole, offscreen, against a stand-in relay that stays silent: from the
// start (it accepts the connection and never answers), or once it has declared its routes (no call is ever
// answered). The console shows its window and serves its menus meanwhile, closes the connection once the
// server's answer is overdue, says why on the status page, and tries again, one connection at a time.

#include "console/apropos/FicheAProposDe.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "console/menus/GestionMenuConfigurationAdminServeur.h"
#include "html/ZvDrawHTML.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Format.h"
#include "plateforme/Processus.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "serveurs/serveur/GestionServeurAdministreSignale.h"
#include "support/ConsoleJusquaEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/RelaisEssai.h"
#include "vcl/menus/Menus.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace {

// The deadline of the server's answers in these tests, in ms: short, for the console to give up soon.
constexpr Cardinal DelaiReponseMuet = 3000;

// The counts of open channels that the relay announces, read as they come.
class TCanauxRelaisMuet {
public:
  explicit TCanauxRelaisMuet(TRelaisEssai& ARelais) : FRelais(ARelais) {}

  void Lire() {
    FReste += FRelais.SortieRecente();
    for (qsizetype Fin = FReste.indexOf('\n'); Fin >= 0; Fin = FReste.indexOf('\n')) {
      const QByteArray Ligne = FReste.left(Fin).trimmed();
      FReste.remove(0, Fin + 1);
      if (!Ligne.startsWith("Canaux ouverts : ")) continue;
      const int Nombre = Ligne.mid(17).toInt();
      if (Nombre > Ouverts) ++Ouvertures;
      Ouverts = Nombre;
      Maximum = std::max(Maximum, Nombre);
      Fermee = Fermee || (Ouvertures > 0 && Nombre == 0);
    }
  }

  int Ouverts = 0;
  int Ouvertures = 0;
  int Maximum = 0;
  // The relay saw a connection of the console's closed.
  bool Fermee = false;

private:
  TRelaisEssai& FRelais;
  QByteArray FReste;
};

// The hint of the status page's error block; empty while the page shows none.
String BulleErreurPageEtatMuet(TFormePrincipaleAdminServeur& AFenetre) {
  TZvHTMLViewer* const Visionneuse = AFenetre.GetVisionneuseEtat();
  if (!Visionneuse->isVisible()) return {};
  Visionneuse->grab();
  for (const THtmlContent* const Noeud : Visionneuse->Document().Noeuds()) {
    if (Noeud->FId != QString::fromUtf16(IdBlocErreurConnexion)) continue;
    const TRect Zone = Noeud->ZoneRect();
    return Visionneuse->BulleEn((Zone.Left + Zone.Right) / 2, (Zone.Top + Zone.Bottom) / 2);
  }
  return {};
}

TMenuItem* ItemMenuMuet(TMenuItem* AMenu, const String& ALibelle) {
  for (Integer I = 0; I < AMenu->Count(); ++I)
    if (AMenu->Items(I)->GetVisible() && AMenu->Items(I)->GetCaption() == ALibelle) return AMenu->Items(I);
  return nullptr;
}

using TBaseConsoleMuet = TConsoleJusquaEssai<TApplicationAdminRelaisKiv>;

// Its stop serves the events for several of the step's intervals, as a stop that waits on a connection it
// cuts short does on a busy machine.
class TConsoleArretLentMuet final : public TBaseConsoleMuet {
  NORVIK_CLASSE(TConsoleArretLentMuet, TBaseConsoleMuet);
  using TBaseConsoleMuet::TBaseConsoleMuet;

protected:
  void LibererFenetrePrincipale() override {
    int Tours = 0;
    QTimer Minuterie;
    QObject::connect(&Minuterie, &QTimer::timeout, [&Tours] { ++Tours; });
    Minuterie.start(IntervalleEtapeMs);
    while (Tours < 3)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    TBaseConsoleMuet::LibererFenetrePrincipale();
  }
};

TGestionServeurAdministreSignale* ServeurUniqueMuet() {
  const std::vector<TGestionServeurAdministreSignale*> Serveurs =
      TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>()->GetServeurs();
  return Serveurs.size() == 1 ? Serveurs.front() : nullptr;
}

class ServeurMuetRelaisEssai : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    ASSERT_TRUE(DonneesConsoleDansLEnvironnement(Environnement));
    OptionsLibrairies().reseau.DelaiReponseServeurMax = DelaiReponseMuet;
  }
  void TearDown() override {
    OptionsLibrairies().reseau.DelaiReponseServeurMax = OptionsLibrairiesParDefaut().reseau.DelaiReponseServeurMax;
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  // Runs the console with AParametres until AAttendu holds; false when it never did.
  template <class TConsole = TBaseConsoleMuet>
  bool Executer(const QStringList& AParametres, std::function<bool(TFormePrincipaleAdminServeur&)> AAttendu) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s} + AParametres);
    auto* const Console = new TConsole(std::move(AAttendu));
    Console->Execute();
    const bool Atteint = Console->Atteint;
    Console->Free();
    return Atteint;
  }

  static QStringList ParametresDistant(const TRelaisEssai& ARelais) {
    return {u"-AdminDistance"_s, u"-AdresseServeur"_s, u"127.0.0.1"_s, u"-PortServeur"_s,
            String::number(ARelais.Port())};
  }

  TEnvironnementPrive Environnement;
  TJournalMessages Messages;
};

}  // namespace

// Silent from the start, over TCP as a remote server and through its pipe as a server of this machine (whose
// channels nothing else watches): while the console waits, the "A propos" of its menu opens; the connection is
// closed past the deadline, the status page's hint says why, and the console connects again, never holding two
// connections.
TEST_F(ServeurMuetRelaisEssai, UnRelaisQuiNeRepondJamaisEstFermeEtReessaye) {
  struct TCas {
    const char* Nom;
    QStringList Options;
    bool Distant;
  };
  const TCas Cas[] = {
      {"TCP", {u"--silence"_s}, true},
      {"tube",
       {u"--silence"_s, u"-Serveur"_s, u"{3C4D5E6F-7A8B-4C9D-8E0F-1A2B3C4D5E6F}"_s, u"--liste-consoles"_s},
       false},
  };
  const String Attendu = Format(ServeurAdministre_RS_SansPresentation_D, {Integer(DelaiReponseMuet / 1000)});
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisSilencieux"_s, LCas.Options);
    TCanauxRelaisMuet Canaux(Relais);
    String APropos;
    bool AProposDemande = false;
    String Erreur;
    String Bulle;
    EXPECT_TRUE(Executer(LCas.Distant ? ParametresDistant(Relais) : QStringList(),
                         [&](TFormePrincipaleAdminServeur& AFenetre) {
                           Canaux.Lire();
                           if (!AFenetre.isVisible() || QApplication::activeModalWidget()) return false;
                           if (!AProposDemande) {
                             TMenuItem* const Item =
                                 ItemMenuMuet(AFenetre.GetMenuConfiguration(), MenuConfiguration_RS_APropos.Chaine());
                             if (!Item) return false;
                             AProposDemande = true;
                             QuandModaleOuverte<TFicheAProposDe>(
                                 [&APropos](TFicheAProposDe& AFiche) { APropos = AFiche.GetCaption(); });
                             Item->Click();
                           }
                           TGestionServeurAdministreSignale* const Serveur = ServeurUniqueMuet();
                           Erreur = Serveur ? Serveur->GetDerniereErreurConnexion() : String();
                           Bulle = BulleErreurPageEtatMuet(AFenetre);
                           return Erreur == Attendu && Bulle == Attendu && Canaux.Ouvertures >= 2;
                         }))
        << "erreur : " << Erreur.toStdString() << "\nbulle : " << Bulle.toStdString()
        << "\nconnexions : " << Canaux.Ouvertures;
    EXPECT_EQ(APropos, FicheAProposDe_RS_Titre.Chaine());
    EXPECT_TRUE(Canaux.Fermee);
    EXPECT_EQ(Canaux.Maximum, 1);
    EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
  }
}

// Silent once its routes are declared: the window shows while the console's start-up reads wait, the connection
// is closed once they are overdue (the relay sees it go), and the status page's hint says why; the server never
// counted as reached.
TEST_F(ServeurMuetRelaisEssai, UnRelaisMuetApresLaPoigneeDeMainNeRetientPasLaFenetre) {
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisMuet"_s, {u"--muet-apres-poignee"_s});
  TCanauxRelaisMuet Canaux(Relais);
  const String Attendu = Format(ServeurAdministre_RS_LecturesSansReponse_D, {Integer(DelaiReponseMuet / 1000)});
  bool VuePendantLesLectures = false;
  bool Accessible = false;
  String Erreur;
  String Bulle;
  EXPECT_TRUE(Executer(ParametresDistant(Relais),
                       [&](TFormePrincipaleAdminServeur& AFenetre) {
                         Canaux.Lire();
                         TGestionServeurAdministreSignale* const Serveur = ServeurUniqueMuet();
                         if (!Serveur) return false;
                         Erreur = Serveur->GetDerniereErreurConnexion();
                         Accessible = Accessible || Serveur->EstAccessible();
                         // Connected, not yet answered, not yet given up: the reads are waiting.
                         if (AFenetre.isVisible() && Canaux.Ouverts == 1 && !Canaux.Fermee && Erreur.isEmpty())
                           VuePendantLesLectures = true;
                         Bulle = BulleErreurPageEtatMuet(AFenetre);
                         return Canaux.Fermee && Erreur == Attendu && Bulle == Attendu;
                       }))
      << "erreur : " << Erreur.toStdString() << "\nbulle : " << Bulle.toStdString();
  EXPECT_TRUE(VuePendantLesLectures);
  EXPECT_FALSE(Accessible);
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// The stop changes what the step reads (the connection attempt it cuts short reports the stop): once the step
// has answered true, a stop slow enough for more ticks neither asks it again nor loses its answer.
TEST_F(ServeurMuetRelaisEssai, LaReponseDeLEtapeTientPendantUnArretLent) {
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisArretLent"_s, {u"--silence"_s});
  TCanauxRelaisMuet Canaux(Relais);
  bool Repondu = false;
  int AppelsApres = 0;
  EXPECT_TRUE(Executer<TConsoleArretLentMuet>(ParametresDistant(Relais), [&](TFormePrincipaleAdminServeur&) {
    if (Repondu) {
      ++AppelsApres;
      return false;
    }
    Canaux.Lire();
    Repondu = Canaux.Ouvertures >= 1;
    return Repondu;
  }));
  EXPECT_EQ(AppelsApres, 0);
}
