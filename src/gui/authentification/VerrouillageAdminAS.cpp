/*
 * Tracks which administered entry is active and applies lock changes to it, to another entry, or
 * to the whole set. Two small subscribers feed it through weak references: one passes on the
 * server bar's change of active entry, the other clears that entry just before it is destroyed.
 * The inherited lock logic reaches the entries through VerrouillerEntites and EstToutVerrouille,
 * which walk the servers first and then the entry of the remote-server list. FEntiteActive is a
 * plain pointer, so its subscription has to follow it on each change.
 */
#include "gui/authentification/VerrouillageAdminAS.h"

#include "plateforme/ALaSortie.h"

namespace {

// Only the server bar's change of active entry matters to the lock.
class TAbonneGestionServeursAdministres final
    : public TImplemente<TObjetInterfacable, IAbonneGestionServeursAdministres> {
  NORVIK_CLASSE(TAbonneGestionServeursAdministres, TObjetInterfacable);

  explicit TAbonneGestionServeursAdministres(TRefFaible<TVerrouillageAdminAS> AVerrouillage)
      : TImplemente(true), FVerrouillage(std::move(AVerrouillage)) {}

  void SurAjoutServeur(TGestionServeurAdministre*) override {}
  void SurSuppressionServeur(TGestionServeurAdministre*) override {}
  void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable* ANouvelleGestion, bool) override {
    if (TVerrouillageAdminAS* const Verrouillage = FVerrouillage.Get()) Verrouillage->SetEntiteActive(ANouvelleGestion);
  }

private:
  const TRefFaible<TVerrouillageAdminAS> FVerrouillage;
};

// The active entry that goes is forgotten: nothing may reach it afterwards.
class TAbonneDestructionEntiteActive final
    : public TImplemente<TObjetInterfacable, IAbonneAvantDestructionEntiteAdministrable> {
  NORVIK_CLASSE(TAbonneDestructionEntiteActive, TObjetInterfacable);

  explicit TAbonneDestructionEntiteActive(TRefFaible<TVerrouillageAdminAS> AVerrouillage)
      : TImplemente(true), FVerrouillage(std::move(AVerrouillage)) {}

  void AvantDestruction() override {
    if (TVerrouillageAdminAS* const Verrouillage = FVerrouillage.Get()) Verrouillage->OublierEntiteActive();
  }

private:
  const TRefFaible<TVerrouillageAdminAS> FVerrouillage;
};

}  // namespace

TVerrouillageAdminAS::TVerrouillageAdminAS(const IRef<IGestionServeursAdministres>& AGestion,
                                           const IRef<IPersistanceParametresApplicatif>& APersistance,
                                           const IRef<IControleurActiviteUtilisateur>& AControleur)
    : TImplemente(APersistance, AControleur),
      FGestion(AGestion),
      FAbonneGestion(Creer<TAbonneGestionServeursAdministres>(FCibleAS.Ref())),
      FAbonneEntite(Creer<TAbonneDestructionEntiteActive>(FCibleAS.Ref())) {
  // The set may be nil: nothing is then subscribed, and the lock works on the active entry alone.
  if (FGestion) FGestion->GetInvocateurAbonnes().Abonner(FAbonneGestion);
}

TVerrouillageAdminAS::~TVerrouillageAdminAS() {
  // Cut first, so that an event arriving during the teardown no longer finds this lock through the
  // subscribers. The next two steps then withdraw those subscribers from the entry and from the
  // set, which can both outlive the lock.
  FCibleAS.Couper();
  SetEntiteActive(nullptr);
  if (FGestion) FGestion->GetInvocateurAbonnes().Desabonner(FAbonneGestion);
}

void TVerrouillageAdminAS::SetEntiteActive(TEntiteAdministrable* AEntite) {
  // Choosing the same entry again leaves its single subscription alone. Otherwise the old entry is
  // left before the pointer is overwritten, since it could not be reached afterwards.
  if (AEntite == FEntiteActive) return;
  if (FEntiteActive) FEntiteActive->GetInvocateurAvantDestruction().Desabonner(FAbonneEntite);
  FEntiteActive = AEntite;
  if (FEntiteActive) FEntiteActive->GetInvocateurAvantDestruction().Abonner(FAbonneEntite);
}

bool TVerrouillageAdminAS::EstVerrouille() { return FEntiteActive && FEntiteActive->EstVerrouille(); }

void TVerrouillageAdminAS::VerrouillerEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) {
  if (!AEntite) return;
  // Declared before the change but run when the scope ends, so the subscribers hear of it once the
  // entry has its new state. They are told even if the entry was already in that state.
  const TALaSortie Notification([this, AVerrouiller] { GetInvocateurAbonnes().Diffuseur()(AVerrouiller); });
  AEntite->SetVerrouille(AVerrouiller);
}

void TVerrouillageAdminAS::ChangerVerrouillageEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) {
  if (!AEntite) return;
  // The active entry takes the inherited path; the steps below serve the other entries, which
  // change without a notification from here.
  if (AEntite == FEntiteActive) return ChangerVerrouillage(AVerrouiller);
  if (AEntite->EstVerrouille() == AVerrouiller) return;
  AEntite->SetVerrouille(AVerrouiller);
  // The watch runs as long as one entry is unlocked. With two servers open and no list entry,
  // locking the first keeps it running and locking the second stops it.
  ActiverSurveillance(!EstToutVerrouille());
}

void TVerrouillageAdminAS::VerrouillerEntites(bool AVerrouiller, bool AToutes) {
  // Without a set, a request for every entry falls back to the active one.
  if (AToutes && FGestion) {
    for (TGestionServeurAdministreSignale* const Serveur : FGestion->GetServeurs())
      Serveur->SetVerrouille(AVerrouiller);
    if (TEntiteAdministrable* const Liste = FGestion->GetEntiteListeServeursADistance())
      Liste->SetVerrouille(AVerrouiller);
  } else if (FEntiteActive) {
    FEntiteActive->SetVerrouille(AVerrouiller);
  }
}

bool TVerrouillageAdminAS::EstToutVerrouille() {
  // No set counts as all locked, which leaves the watch nothing to wait for.
  if (!FGestion) return true;
  for (TGestionServeurAdministreSignale* const Serveur : FGestion->GetServeurs())
    if (!Serveur->EstVerrouille()) return false;
  const TEntiteAdministrable* const Liste = FGestion->GetEntiteListeServeursADistance();
  // An absent list entry does not count as unlocked, so a set with no server and no list is locked
  // too.
  return !Liste || Liste->EstVerrouille();
}
