/*
 * Keeps the process-wide calculator in a single reference that the two free functions read and
 * replace. Storing a calculator also arranges for the reference to be dropped at an early stage of
 * finalisation.
 */
#include "application/assistance/I_CalculateurStrategieApplicativeMethodeEnvoiCA.h"

#include "noyau/modele/ClasseFinalisable.h"

namespace {

// Cleared with the application, before the objects it could still hold are gone.
class TCalculateurApplication final : public TClasseFinalisable {
public:
  // A function-local static is built on first use, so callers do not depend on the initialisation
  // order of other files.
  static IRef<ICalculateurStrategieApplicativeMethodeEnvoiCA>& Valeur() {
    static IRef<ICalculateurStrategieApplicativeMethodeEnvoiCA> LValeur;
    return LValeur;
  }
  static void Definir(const IRef<ICalculateurStrategieApplicativeMethodeEnvoiCA>& ACalculateur) {
    // Registers only on the passage from nil to a calculator; replacing one by another adds no
    // second registration.
    if (ACalculateur && !Valeur())
      RecenserFinalisation<TCalculateurApplication>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    Valeur() = ACalculateur;
  }
  static void Finaliser() { Valeur() = nullptr; }
};

}  // namespace

IRef<ICalculateurStrategieApplicativeMethodeEnvoiCA> GetCalculateurStrategieApplicativeMethodeEnvoiCA() {
  return TCalculateurApplication::Valeur();
}

void SetCalculateurStrategieApplicativeMethodeEnvoiCA(
    const IRef<ICalculateurStrategieApplicativeMethodeEnvoiCA>& ACalculateur) {
  TCalculateurApplication::Definir(ACalculateur);
}
