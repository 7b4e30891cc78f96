/*
 * Runs the life of an entry and its forced refreshes. Actualiser and ForcerActualisationPendant
 * both go through ForcerActualisation, which queues a TTraitementDiffereForcerActualisation; its
 * GetEtat says when it may run, and Executer drives the refresh service, then queues a successor
 * while the end tick is ahead. The link goes both ways: the treatment keeps a bare pointer to the
 * entity, whose before-destruction list holds a reference to the treatment. Delier cuts it from
 * the treatment's side, Demanteler from the entity's.
 */
#include "serveurs/entite/EntiteAdministrable.h"

#include "noyau/dates/HorlogeApplication.h"

namespace {

// In seconds, whereas the intervals of ForcerActualisation are in milliseconds.
constexpr Integer CPeriodeActualisationSecondes = 10;

}  // namespace

// FActualisation is a bare pointer: Demanteler must end it with Terminer, as no member destructor
// will.
TEntiteAdministrable::TEntiteAdministrable(const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
                                           const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere,
                                           const String& AIcone, const String& AIcone64)
    : TObjetInterfacable(false),
      FVerrouillage(AVerrouillage),
      FGestionTraitementDiffere(AGestionTraitementDiffere),
      FIcone(AIcone),
      FIcone64(AIcone64),
      FObjets(new TDictionnaireObjetParClasse(true)),
      FActualisation(Creer<TServiceNorvikActualisation>(CPeriodeActualisationSecondes)),
      FInvocateurDemandes(CreerInvocateurMultiple<IAbonneDemandeActionSurEntiteAdministrable>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)),
      FInvocateurAvantDestruction(CreerInvocateurMultiple<IAbonneAvantDestructionEntiteAdministrable>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre)) {}

// The destructor calls this again after a descendant has: by then the subscriber list is empty,
// FActualisation is null and FObjets is empty, so nothing is done twice.
void TEntiteAdministrable::Demanteler() {
  FInvocateurAvantDestruction.Diffuseur()->AvantDestruction();
  // A treatment released here has already cleared FEntite in AvantDestruction, so its destructor
  // does not come back to this list.
  FInvocateurAvantDestruction.DesabonnerTout();
  // The refresh drops its subscribers, which the objects freed next may be.
  if (FActualisation) std::exchange(FActualisation, nullptr)->Terminer();
  // An object freed here may still call DesabonnerActualisation, which does nothing since
  // FActualisation is already null.
  FObjets->Vider();
}

String TEntiteAdministrable::GetDescription() {
  return FDescriptif.isEmpty() ? FLibelle : FLibelle + u"\r\n"_s + FDescriptif;
}

String TEntiteAdministrable::GetLibelleBarre() {
  return FInformationApplication ? FInformationApplication->GetLibelleVersion(4, OLV_NomApplication) : String();
}

void TEntiteAdministrable::Actualiser() { ForcerActualisation(true, 0, 0); }

void TEntiteAdministrable::ForcerActualisation(bool AComplet, Int64 AFin, Integer AIntervalle) {
  const IRef<ITraitementDiffere> Traitement(
      Creer<TTraitementDiffereForcerActualisation>(this, AComplet, AFin, AIntervalle));
  FGestionTraitementDiffere->AjouterTraitement(Traitement.Get(), false);
}

void TEntiteAdministrable::ForcerActualisationPendant(Integer ADuree, Integer AIntervalle) {
  // The end is fixed once as an absolute tick and handed on unchanged to the successors, so
  // repeating does not lengthen the period.
  ForcerActualisation(true, THorlogeApplication::Maintenant() + ADuree, AIntervalle);
}

void TEntiteAdministrable::ChangerLibelles(const String& ANom, const String& ADescriptif) {
  if (ANom == FLibelle && ADescriptif == FDescriptif) return;
  FLibelle = ANom;
  FDescriptif = ADescriptif;
  AnnoncerModificationLibelles();
}

TTraitementDiffereAbonneEntiteAdministrable::TTraitementDiffereAbonneEntiteAdministrable(TEntiteAdministrable* AEntite)
    : TImplemente(), FEntite(AEntite) {
  FEntite->GetInvocateurAvantDestruction().Abonner(IRef<IAbonneAvantDestructionEntiteAdministrable>(this));
}

TTraitementDiffereAbonneEntiteAdministrable::~TTraitementDiffereAbonneEntiteAdministrable() { Delier(); }

// FEntite is cleared before unsubscribing, so a second call does nothing. The list's reference
// goes here, so the caller must hold its own: Executer still reads fields afterwards.
void TTraitementDiffereAbonneEntiteAdministrable::Delier() {
  TEntiteAdministrable* const Entite = std::exchange(FEntite, nullptr);
  if (Entite)
    Entite->GetInvocateurAvantDestruction().Desabonner(IRef<IAbonneAvantDestructionEntiteAdministrable>(this));
}

void TTraitementDiffereAbonneEntiteAdministrable::AvantDestruction() { FEntite = nullptr; }

TypeEtatTraitementDiffere TTraitementDiffereAbonneEntiteAdministrable::GetEtat(bool ATerminee) {
  const TypeEtatTraitementDiffere Etat = FEntite ? TTraitementDiffere::GetEtat(ATerminee)
                                                 : TypeEtatTraitementDiffere::etdAbandonner;
  if (Etat == TypeEtatTraitementDiffere::etdAbandonner) Delier();
  return Etat;
}

TTraitementDiffereForcerActualisation::TTraitementDiffereForcerActualisation(TEntiteAdministrable* AEntite,
                                                                             bool AComplet, Int64 AFin,
                                                                             Integer AIntervalle)
    : TTraitementDiffereAbonneEntiteAdministrable(AEntite),
      FComplet(AComplet),
      FProchaineEcheance(AIntervalle != 0 ? THorlogeApplication::Maintenant() + AIntervalle : 0),
      FFin(AFin),
      FIntervalle(AIntervalle) {}

TypeEtatTraitementDiffere TTraitementDiffereForcerActualisation::GetEtat(bool ATerminee) {
  // Switching the refresh off abandons the treatment for good: once unbound, the inherited GetEtat
  // answers etdAbandonner.
  if (GetEntite() && !GetEntite()->EstActualisationActive()) Delier();
  const TypeEtatTraitementDiffere Etat = TTraitementDiffereAbonneEntiteAdministrable::GetEtat(ATerminee);
  if (Etat != TypeEtatTraitementDiffere::etdPret) return Etat;
  if (FProchaineEcheance != 0 && THorlogeApplication::Maintenant() < FProchaineEcheance)
    return TypeEtatTraitementDiffere::etdPasEncore;
  return Etat;
}

bool TTraitementDiffereForcerActualisation::Executer() {
  TEntiteAdministrable* const Entite = GetEntite();
  if (!Entite) return true;
  TServiceNorvikActualisation& Service = Entite->GetServiceActualisation();
  if (Service.DebuterExecution()) {
    const TALaSortie Terminer([&Service] { Service.TerminerExecution(); });
    try {
      Service.Actualiser(FComplet);
    } catch (const Exception&) {
      // A page that fails to refresh waits for the next refresh.
    }
    // Announced even when the refresh raised Exception, but not when DebuterExecution refused.
    Entite->AnnoncerEtatActualise();
  }
  Delier();
  // With an end at 60000 and an interval of 2000, a run at 58000 queues one due at 60000; that one
  // runs and queues nothing.
  if (FFin != 0 && THorlogeApplication::Maintenant() < FFin) Entite->ForcerActualisation(FComplet, FFin, FIntervalle);
  return true;
}

void DeclarerMetaInfosEntiteAdministrable() {
  DeclarerServiceInvocable<IAbonneAvantDestructionEntiteAdministrable>();
  DeclarerServiceInvocable<IAbonneDemandeActionSurEntiteAdministrable>();
}
