/*
 * Shows the event journal of an administered server, with a box for the automatic sending of its
 * error reports. The base frame reads the journal through a source that asks the server for its
 * interlocutor at each reading. The box reads and writes its value through another service of the
 * same server, which may be absent. Rafraichir renews both.
 */
#include "console/pages/relais/FrameJournalEvenementsAS.h"

#include "console/journaux/SourceJournalEvenementsServeur.h"
#include "controles/controles/ZvRadioCheck.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "noyau/interfaces/ServiceAdministrationApplicatifServeur.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "application/I_MessageSimple.h"

#include <QApplication>

TFrameJournalDesEvenementsAS::TFrameJournalDesEvenementsAS(TComponent* AOwner, TGestionServeurAdministre* AServeur,
                                                           Cardinal ARole, const QStringList& ACategories)
    : TFrameJournalDesEvenements(AOwner), FCheckBox(new TZvCheckBox(this)), FServeur(AServeur), FRole(ARole) {
  FCheckBox->SetParent(this);
  FCheckBox->SetCaption(FrameJournalEvenementsAS_RS_RapportsErreurs.Chaine());
  FCheckBox->SetAlign(TAlign::alTop);
  FCheckBox->SetAlignWithMargins(true);
  FCheckBox->OnClick = [this](TObject*) { ChangerRapportErreur(); };
  // Called at each reading: the page holds no reference to the server's interlocutor.
  Initialiser(
      Creer<TSourceJournalEvenementsServeur>([AServeur, ARole] { return AServeur->GetInterlocuteurServeur(ARole); }),
      ACategories);
  ActualiserCheckBox();
  // Last: a page whose first reading fails is not left among the server's subscribers.
  FServeur->AbonnerActualisation(this, false);
}

TFrameJournalDesEvenementsAS::~TFrameJournalDesEvenementsAS() {
  // The page leaves the subscribers before it drops its source, so a refresh pass cannot reach a
  // page without one.
  FServeur->DesabonnerActualisation(this, false);
  OublierSource();
}

void TFrameJournalDesEvenementsAS::Rafraichir() {
  TFrameJournalDesEvenements::Rafraichir();
  ActualiserCheckBox();
}

void TFrameJournalDesEvenementsAS::ChangerRapportErreur() {
  try {
    // Without the service nothing is sent and no message appears; the box keeps its clicked state
    // until ActualiserCheckBox next gets an answer.
    if (const auto Service = FServeur->TryGetService<IServiceAdministrationApplicatifServeur>())
      Service->SetConfigRapportErreur(FCheckBox->GetChecked());
  } catch (const Exception&) {
    AfficherErreur(FrameJournalEvenementsAS_RS_ConnexionInterrompue.Chaine(), String());
  }
}

void TFrameJournalDesEvenementsAS::ActualiserCheckBox() {
  const auto Service = FServeur->TryGetService<IServiceAdministrationApplicatifServeur>();
  if (!Service) return;
  bool Valeur = false;
  try {
    Valeur = Service->GetConfigRapportErreur();
  } catch (const Exception&) {
    // The box keeps its state until the server answers.
    return;
  }
  // The handler is off while the value is set, so SetChecked cannot start ChangerRapportErreur.
  const TNotifyEvent Clic = std::exchange(FCheckBox->OnClick, nullptr);
  FCheckBox->SetChecked(Valeur);
  FCheckBox->OnClick = Clic;
}

TControl* TInstanciateurJournalDesEvenements::CreerFrame(TComponent* AOwner) {
  // The comparison is exact: with Alt held as well as Shift and Ctrl, Toutes is false and the
  // default categories apply.
  const bool Toutes = QApplication::queryKeyboardModifiers() == (Qt::ShiftModifier | Qt::ControlModifier);
  auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(GetEntite());
  if (!Serveur) return nullptr;
  return new TFrameJournalDesEvenementsAS(AOwner, Serveur, FRole, Toutes ? QStringList() : GetCategoriesParDefaut());
}
