#pragma once
// The console's application object run whole, offscreen: its boxes go to the message journal, and the run
// ends once a step answers true, or after a deadline that only a hang reaches. The step is asked every
// IntervalleEtapeMs once the main window is made, in the modal loops too, and no more once it has answered
// true. TBase is the console's application class.

#include "application/InformationApplicationCommuneNorvik.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "plateforme/Registre.h"
#include "support/Environnement.h"
#include "support/TubesMachineEssai.h"
#include "vcl/formes/Application.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

template <class TBase>
class TConsoleJusquaEssai : public TBase {
public:
  // Declared by hand: the class macro cannot name a dependent parent.
  using TClasseDeclaree = TConsoleJusquaEssai;
  static constexpr TClasse Classe{u"TConsoleJusquaEssai", &TBase::Classe};
  TClass ClassType() const override { return &Classe; }

  using TEtape = std::function<bool(TFormePrincipaleAdminServeur&)>;
  // Only a hang reaches it, even on a busy machine.
  static constexpr Int64 DelaiMs = 60000;
  static constexpr int IntervalleEtapeMs = 50;

  explicit TConsoleJusquaEssai(TEtape AEtape)
      : TBase(Creer<TInformationApplicationCommuneNorvik>(TypeProduitNorvik::PZV_KIV,
                                                          TypeGenreApplicationNorvik::GAN_AdminRelais, false,
                                                          TypePaysDistribution::FRANCE),
              nullptr, PortsInterditsRelaisKiv),
        FEtape(std::move(AEtape)) {}

  bool Atteint = false;
  bool FenetreCreee = false;
  // The run ended at the deadline, not by the step or by the console itself.
  bool DelaiDepasse = false;

protected:
  // The test's journal keeps the boxes: the console stacks no handler of its own.
  IRef<IGestionMessageSimple> CreerGestionnaireMessageSimple() override { return nullptr; }
  TCustomForm* CreerFichePrincipale() override {
    TCustomForm* const Fiche = TBase::CreerFichePrincipale();
    FenetreCreee = Fiche != nullptr;
    if (!Fiche) return nullptr;
    FDepart.start();
    FMinuterie = std::make_unique<QTimer>();
    QObject::connect(FMinuterie.get(), &QTimer::timeout, [this] {
      Atteint = FEtape(*this->GetFormePrincipale());
      DelaiDepasse = !Atteint && FDepart.elapsed() > DelaiMs;
      if (!Atteint && !DelaiDepasse) return;
      // The verdict stands: the stop changes what the step reads (a connection attempt it cuts short reports
      // the stop), and a slow stop serves the events long enough for another tick.
      FMinuterie->stop();
      Application().Terminate();
    });
    FMinuterie->start(IntervalleEtapeMs);
    return Fiche;
  }
  void LibererFenetrePrincipale() override {
    FMinuterie.reset();
    TBase::LibererFenetrePrincipale();
  }

private:
  TEtape FEtape;
  std::unique_ptr<QTimer> FMinuterie;
  QElapsedTimer FDepart;
};

// The machine's pipes and the common data of the console in the test's environment.
inline bool DonneesConsoleDansLEnvironnement(const TEnvironnementPrive& AEnvironnement) {
  DefinirDossierTubesMachine(AEnvironnement);
  TCleRegistre Cle;
  return Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true) == 0 &&
         Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(AEnvironnement.Chemin(u"donnees"_s))) == 0;
}
