// Helper process of the application tests, started through its life cycle; the first parameter picks what
// it does, and it reports on its standard output and through its exit code:
//   echec-initialisation, echec-deroulement, echec-finalisation
//                         an application whose step fails (initialisation after the base level's);
//   demarrage             prints what the start-up put in place (cipher self-test, grade order, options,
//                         extensions, meta-information);
//   preparer-options      writes the console's option file with "debug" on, without an application;
//   instance              takes the only instance slot, or hands over to the instance that holds it;
//   attendre              waits for the stop request of its executable ("ARRET"), ignorer waits without
//                         listening;
//   FERMETUREAPPSOEURS    the sister-closing variant;
//   install, uninstall    the installation variant, the data folder given to the process's own group.

#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "application/ApplicationInstallation.h"
#include "application/ApplicationNorvikConsole.h"
#include "application/GestionInstancesApplication.h"
#include "application/ImplInformationApplication.h"
#include "noyau/conteneurs/GenericsListe.h"
#include "objets/durees/OutilDuree.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"
#include "noyau/systeme/I_ServiceTachesPlanifiees.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/types/TypeNote.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"
#include "objets/options/OptionsWrapperAdminServeur.h"
#include "plateforme/Possession.h"
#include "plateforme/Processus.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <cstdio>

#include <grp.h>
#include <unistd.h>

namespace {

constexpr int DelaiMaximumMs = 30000;

void Ecrire(const QString& ALigne) {
  std::puts(ALigne.toUtf8().constData());
  std::fflush(stdout);
}

// Runs the Qt loop until AFin is called or the delay ends.
void Boucler(const std::function<void(const std::function<void()>&)>& AArmer) {
  QEventLoop Boucle;
  AArmer([&] { Boucle.quit(); });
  QTimer::singleShot(DelaiMaximumMs, &Boucle, &QEventLoop::quit);
  Boucle.exec();
}

class TApplicationEssai final : public TApplicationNorvikConsole {
  NORVIK_CLASSE(TApplicationEssai, TApplicationNorvikConsole);

  explicit TApplicationEssai(const QString& AMode) : TApplicationNorvikConsole(nullptr, nullptr), FMode(AMode) {}

protected:
  void Initialiser() override {
    TApplicationNorvikConsole::Initialiser();
    if (FMode == u"echec-initialisation"_s) throw EConvertError(u"initialisation impossible"_s);
  }

  void Derouler() override {
    Ecrire(u"DEROULER"_s);
    if (FMode == u"echec-deroulement"_s) throw Exception(u"déroulement impossible"_s);
    if (FMode == u"demarrage"_s) DecrireDemarrage();
    if (FMode == u"instance"_s) ControlerInstance();
    if (FMode == u"attendre"_s) AttendreArret();
    if (FMode == u"ignorer"_s) {
      Ecrire(u"PRET"_s);
      Boucler([](const std::function<void()>&) {});
    }
  }

  void Finaliser() override {
    Ecrire(u"FINALISER"_s);
    TApplicationNorvikConsole::Finaliser();
    if (FMode == u"echec-finalisation"_s) throw EAbort(u"finalisation impossible"_s);
  }

private:
  static void DecrireDemarrage() {
    Ecrire(u"chiffrement défaillant: "_s + (CngDefaillant() ? u"oui"_s : u"non"_s));
    TypeListe<TypeNote> Notes = TypeListe<TypeNote>::CreerDepuisTableau({12, NoteAbsent, NoteNonNotee, 8});
    Notes.Trier();
    QStringList Textes;
    for (const TypeNote Note : Notes.GetCopieTableau())
      Textes << TUtilitaireNoteString::NoteToStr(Note, true, 0, 20, false, false, false, false);
    Ecrire(u"notes: "_s + Textes.join(u' '));
    Ecrire(u"debug: "_s + (OptionsAdminServeur().debug ? u"oui"_s : u"non"_s));
    const auto Connait = [](const TGUID& AGuid) {
      return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(AGuid) ? u"oui"_s : u"non"_s;
    };
    Ecrire(u"outil durée: "_s + Connait(IOutilDuree::IID));
    Ecrire(u"tâches planifiées: "_s + Connait(IServiceTachesPlanifiees::IID));
    TSingletonMetaInfo::TVerrou Verrou;
    const bool Declare = bool(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(u"EResultat"_s)));
    Ecrire(u"méta-informations: "_s + (Declare ? u"oui"_s : u"non"_s));
  }

  void ControlerInstance() {
    const IRef<IInformationApplication> Information(Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({4, 2, 17}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune));
    const IRef<IGestionInstancesApplication> Instances(
        Creer<TGestionInstancesApplication>(Information.Get(), false, 4, u"LOCAL"_s));
    String Message;
    if (!Instances->ControlerInstance(1, Message, true)) {
      Ecrire(Message);
      SetCodeSortieProcessus(4);
      return;
    }
    Boucler([&](const std::function<void()>& AFin) {
      FRecepteur = std::make_unique<TRecepteurMessagesInterProcessus>([AFin](Cardinal, Cardinal) {
        Ecrire(u"ACTIVEE"_s);
        AFin();
      });
      AutoriserMessagesWindows(*FRecepteur, {Instances->GetMessageActivation()});
      Ecrire(u"PRET"_s);
    });
  }

  void AttendreArret() {
    Boucler([&](const std::function<void()>& AFin) {
      FRecepteur = std::make_unique<TRecepteurMessagesInterProcessus>([AFin](Cardinal, Cardinal) {
        Ecrire(u"ARRET"_s);
        AFin();
      });
      AutoriserMessagesWindows(
          *FRecepteur,
          {GetMessageWindowsInterProcessus(CheminExecutableCourant(), TypeOperationInterProcessus::OIP_ArretDemande)});
      Ecrire(u"PRET"_s);
    });
  }

  const QString FMode;
  std::unique_ptr<TRecepteurMessagesInterProcessus> FRecepteur;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication Qt(argc, argv);
  const QString Mode = TLigneDeCommande::ParamStr(1);
  if (Mode == u"preparer-options"_s) {
    OptionsAdminServeur().debug = true;
    const TPossede<TOptionsWrapperAdminServeur> Wrapper(new TOptionsWrapperAdminServeur);
    Wrapper->Actualiser();
    Wrapper->SauverFichier();
    return 0;
  }
  if (Mode == u"FERMETUREAPPSOEURS"_s) {
    const TPossede<TApplicationFermetureApplicationSoeurs> Fermeture(new TApplicationFermetureApplicationSoeurs);
    Fermeture->Execute();
    return GetCodeSortieProcessus();
  }
  if (TApplicationInstallation::GereCePremierParametre(Mode) || Mode == u"installer"_s) {
    const IRef<IInformationApplication> Information(Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({4, 2, 17}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune));
    const TPossede<TApplicationInstallation> Installation(
        new TApplicationInstallation(Information, {}, QString::fromLocal8Bit(getgrgid(getegid())->gr_name)));
    Installation->Execute();
    return GetCodeSortieProcessus();
  }
  // The start-up self-test must clear it.
  SetCngDefaillant(true);
  const TPossede<TApplicationEssai> Application(new TApplicationEssai(Mode));
  Application->Execute();
  return GetCodeSortieProcessus();
}
