/*
 * Sets up and takes down what the graphical console shares across its windows: global factories,
 * registered extensions, and objects owned by the class itself. Initialiser places the factories
 * before the parent's own initialisation and the services after it, then ends with a test of the
 * company folder that can stop the start with an exception. Finaliser releases the same things
 * around the parent's finalisation, and the two failure handlers turn an exception into a process
 * exit code.
 */
#include "console/application/ApplicationCommuneGraphique.h"

#include "application/orthographe/I_SpellNorvik.h"
#include "dialogues/diagnostics/Debug_IntercepteurAssert.h"
#include "dialogues/diagnostics/FiltreEspionF11.h"
#include "dialogues/diagnostics/ZvHTMLMemoDebug.h"
#include "dialogues/diagnostics/ZvHTMLTVDebugger.h"
#include "dialogues/dialogues/GestionMessageSimpleSkin.h"
#include "dialogues/dialogues/InstanciateurSearchPopupMenuItem.h"
#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "listes/listes/InstanciateursServicesListe.h"
#include "fenetres/fenetres/ZvHint.h"
#include "graphisme/fondation/GestionSkin.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "gui/serveurs/ExecutantConfigAdminAide.h"
#include "plateforme/Format.h"
#include "plateforme/Processus.h"
#include "serveurs/servicesnt/DemandesServiceWindows.h"
#include "application/I_MessageSimple.h"
#include "vcl/orthographe/ZvWineNorvikSpellChecker.h"

#include <QApplication>

TApplicationCommuneGraphique::TApplicationCommuneGraphique(const IRef<IInformationApplication>& AInformationApplication,
                                                           const IRef<IContexteExecution>& AContexteExecution)
    : TApplicationAvecFenetres(AInformationApplication, AContexteExecution) {}

// Defined here because the header only declares THintManager and TFiltreEspionF11, and
// std::unique_ptr needs their full types to destroy them.
TApplicationCommuneGraphique::~TApplicationCommuneGraphique() = default;

void TApplicationCommuneGraphique::Initialiser() {
  // Drawing goes on with a stand-in font when it is missing.
  ChargerPolicePelmFont();
  const IRef<IInstanciateursServicesComposants> Services(Creer<TInstanciateursServicesComposants>(
      [] { return IRef<IInstanciateurMemoDebugger>(Creer<TInstanciateurMemoDebugger>()); },
      [] { return IRef<IInstanciateurSearchPopupMenuItem>(Creer<TInstanciateurSearchPopupMenuItem>()); },
      [] { return IRef<IInstanciateurTVDebugger>(Creer<TInstanciateurTVDebugger>()); }));
  TSingletonInstanciateursServicesComposants::Set(Services);
  TSingletonInstanciateursServicesListe::Set(IRef<IInstanciateursServicesListe>(Creer<TInstanciateursServicesListe>()));
  // The menu-item factory is taken from Services, so both access paths share what that object
  // hands out.
  SetInstanciateurSearchPopupMenuItem(Services->GetInstanciateurSearchPopupMenuItem());
  // The services below read extensions that this class does not register itself, such as
  // IDossierSpecial and IGestionGlobaleEvenements, so they must follow this call.
  TApplicationAvecFenetres::Initialiser();
  const IRef<IDossierSpecial> Dossiers = Extension<IDossierSpecial>(false);
  AjouterExtension(IGestionSkin::IID,
                   IRef<IGestionSkin>(Creer<TGestionSkin>(Extension<IGestionGlobaleEvenements>(false))));
  AjouterExtension(IGestionCacheImages::IID, IRef<IGestionCacheImages>(Creer<TGestionCacheImages>(false, false)));
  FHintMgr = std::make_unique<THintManager>();
  TGestionnaireBulles::Instance()->SetPauseMasquage(PauseMasquageBulles);
  TSpellNorvik::Init(CreerCorrecteurOrthographe());
  FFiltreEspion = std::make_unique<TFiltreEspionF11>();
  // Qt does not take ownership of an event filter: FFiltreEspion must keep it alive as long as it
  // is to receive events.
  QApplication::instance()->installEventFilter(FFiltreEspion.get());
  InstallerIntercepteurAssert();
  AjouterExtension(IExecutantConfigAdminWindows::IID, CreerExecutantConfigAdmin());
  // Comes last because correcting the rights needs the carrier registered on the line above. An
  // exception from here leaves Initialiser.
  VerifierDroitsDossierSociete(Dossiers.Get());
}

// A writable folder returns at once, without a question. Otherwise there are two ways to the final
// exception: the user does not answer yes, or the folder still fails the second test after the
// correction.
void TApplicationCommuneGraphique::VerifierDroitsDossierSociete(IDossierSpecial* ADossiers) {
  String Dossier;
  if (PreparerDossierSociete(ADossiers, Dossier)) return;
  if (PoserQuestion(Format(ApplicationCommuneGraphique_RS_CorrigerDroits_S, {Dossier}), String()) == mrYes) {
    TypeParamConfigAdminWindows Demande;
    Demande.Titre = ApplicationCommuneGraphique_RS_AttributionDroits.Chaine();
    Demande.DossierConfig = Dossier;
    // No result is read from the request; the new test of the folder alone decides whether the
    // start goes on.
    ExecuterDemandeConfigAdminWindows(Demande);
    if (PreparerDossierSociete(ADossiers, Dossier)) return;
  }
  throw Exception(ApplicationCommuneGraphique_RS_DroitsInsuffisants.Chaine());
}

void TApplicationCommuneGraphique::Finaliser() {
  SupprimerExtension(IExecutantConfigAdminWindows::IID);
  // Destroying the filter is enough: Qt removes a destroyed object from the application's event
  // filters.
  FFiltreEspion.reset();
  SupprimerExtension(IGestionCacheImages::IID);
  SupprimerExtension(IGestionSkin::IID);
  FHintMgr.reset();
  TSpellNorvik::SetNil();
  // These globals would otherwise keep the factories alive after the application's services are
  // gone.
  TSingletonInstanciateursServicesComposants::Set(nullptr);
  TSingletonInstanciateursServicesListe::Set(nullptr);
  SetInstanciateurSearchPopupMenuItem(nullptr);
  TApplicationAvecFenetres::Finaliser();
  // The levels below may still fail an assertion while they finalise.
  DesinstallerIntercepteurAssert();
}

void TApplicationCommuneGraphique::SurEchecInitialisation(const String& AClasse, const String& AMessage) {
  TApplicationAvecFenetres::SurEchecInitialisation(AClasse, AMessage);
  // Set after the parent's handling, so that nothing done there can replace the code.
  SetCodeSortieProcessus(CodeSortieEchecInitialisation);
}

void TApplicationCommuneGraphique::SurEchecDeroulement(const String& AClasse, const String& AMessage) {
  TApplicationAvecFenetres::SurEchecDeroulement(AClasse, AMessage);
  // A different code from the one for initialisation lets a caller tell a failed start from a
  // failure during the run.
  SetCodeSortieProcessus(CodeSortieEchecDeroulement);
}

IRef<IGestionMessageSimple> TApplicationCommuneGraphique::CreerGestionnaireMessageSimple() {
  return IRef<IGestionMessageSimple>(Creer<TGestionMessageSimpleSkin>(true));
}

// Called from Initialiser and not from the constructor, so a derived class's override takes
// effect.
IRef<IExecutantConfigAdminWindows> TApplicationCommuneGraphique::CreerExecutantConfigAdmin() {
  return IRef<IExecutantConfigAdminWindows>(Creer<TExecutantConfigAdminAide>());
}
