/*
 * Puts a message loop, an event filter and a main window around the base life cycle. Initialiser
 * builds the loop first, because the registered wait service works through it. Derouler creates
 * the window, runs the loop, then stops the services in a fixed order around the window's release.
 * Finaliser takes the pieces apart, with the loop going after those that depend on it.
 */
#include "application/ApplicationNorvikVcl.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "application/ServicesApplication.h"
#include "noyau/dates/FormatDate.h"
#include "plateforme/FormatSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

using enum TypeDeclenchementServiceNorvik;

// Sees every event of the main thread's objects, as a global filter on the application object does.
class TApplicationNorvikVcl::TFiltreMessages final : public QObject {
public:
  explicit TFiltreMessages(TApplicationNorvikVcl& AApplication) : FApplication(AApplication) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TFiltreMessages() override {
    // The QCoreApplication may already be gone when the filter is destroyed, and instance() is
    // then null.
    if (QCoreApplication* const Application = QCoreApplication::instance()) Application->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* AMessage) override {
    // Starts at false so that an event goes on to its receiver unless TraiterMessageApplication
    // claims it; returning true makes Qt stop the delivery.
    bool Traite = false;
    FApplication.TraiterMessageApplication(*AMessage, Traite);
    return Traite;
  }

private:
  TApplicationNorvikVcl& FApplication;
};

TApplicationNorvikVcl::TApplicationNorvikVcl(const IRef<IInformationApplication>& AInformationApplication,
                                             const IRef<IContexteExecution>& AContexteExecution)
    : TApplicationNorvik(AInformationApplication, AContexteExecution) {}

// Defined here rather than in the header because the unique_ptr members need the complete types of
// the loop and the filter to destroy them.
TApplicationNorvikVcl::~TApplicationNorvikVcl() = default;

void TApplicationNorvikVcl::Initialiser() {
  TApplicationNorvik::Initialiser();
  MettreAJourFormatDate();
  // The loop makes the main-loop services available as it is created.
  FBoucle = std::make_unique<TBoucleApplication>();
  FFiltreMessages = std::make_unique<TFiltreMessages>(*this);
  // The wait keeps a plain reference to the loop, so the loop must exist before it and must not be
  // freed while the wait is still in use.
  AjouterExtension(IAttente::IID, IRef<IAttente>(new TAttenteApplicationVcl(*FBoucle)));
}

// Stands in for a finally block: ArreterServices runs on both paths, and an exception from the
// loop then continues to Execute, which hands it to the failure handler.
void TApplicationNorvikVcl::Derouler() {
  try {
    DeroulerBoucle();
  } catch (...) {
    ArreterServices();
    throw;
  }
  ArreterServices();
}

void TApplicationNorvikVcl::DeroulerBoucle() {
  try {
    CreerFenetrePrincipale();
  } catch (const EAbort&) {
    // The loop is never entered on this path, but it is still marked as ended so that a wait
    // started while the window is released does not hold up the exit.
    FBoucle->Terminer();
    return;
  } catch (const Exception& E) {
    if (!E.Message().isEmpty()) AfficherInformation(E.Message());
    FBoucle->Terminer();
    return;
  }
  SignalerParametresMisDeCote();
  FBoucle->Derouler();
}

void TApplicationNorvikVcl::SignalerParametresMisDeCote() {
  const IRef<IListePersistanceParametresApplicatif> Fichiers = Extension<IListePersistanceParametresApplicatif>(true);
  if (!Fichiers) return;
  // Visits the described enumerators of TypeNiveauDossierSpecial, so a level added to that
  // description is covered without a change here. A level without a file, or whose file has no
  // message, is passed over.
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<TypeNiveauDossierSpecial>>([&](auto ANiveau) {
    const IRef<IPersistanceParametresApplicatif> Fichier = Fichiers->GetPersistance(ANiveau.value);
    const String Message = Fichier ? Fichier->GetMessageMiseDeCote() : String();
    if (!Message.isEmpty()) AfficherInformation(Message);
  });
}

// The idle services outlive the main window: its release may still need them.
void TApplicationNorvikVcl::ArreterServices() {
  // The main-loop services stop and are made unavailable before the window goes, so that they no
  // longer run during its release.
  TServicesApplication::Arreter(dsiBouclePrincApp);
  TServicesApplication::SetBouclePrincipaleDisponible(false);
  try {
    LibererFenetrePrincipale();
  } catch (...) {
    // The idle services must stop even when the release raises; the exception is passed on
    // afterwards.
    TServicesApplication::Arreter(dsiIdle);
    throw;
  }
  TServicesApplication::Arreter(dsiIdle);
}

// Also runs after a failed Initialiser: the two pointers may then be null, and resetting them does
// nothing.
void TApplicationNorvikVcl::Finaliser() {
  SupprimerExtension(IAttente::IID);
  FFiltreMessages.reset();
  LibererFenetresRestantes();
  FBoucle.reset();
  TApplicationNorvik::Finaliser();
}

void TApplicationNorvikVcl::SurEchecInitialisation(const String&, const String& AMessage) {
  if (!AMessage.isEmpty()) AfficherErreur(AMessage);
}

void TApplicationNorvikVcl::SurEchecDeroulement(const String&, const String& AMessage) {
  if (!AMessage.isEmpty()) AfficherErreur(AMessage);
}

void TApplicationNorvikVcl::MettreAJourFormatDate() {
  LireFormatDateLocale(FormatSettings);
  String FormatAffichage, MasqueSaisie, DateVide;
  // The call fills three values together, but only the display format is kept.
  GetMasquesSaisieDate(FormatAffichage, MasqueSaisie, DateVide);
  FormatSettings.ShortDateFormat = FormatAffichage;
}

void TApplicationNorvikVcl::TraiterMessageApplication(QEvent& AMessage, bool&) {
  if (AMessage.type() == QEvent::LocaleChange) MettreAJourFormatDate();
}
