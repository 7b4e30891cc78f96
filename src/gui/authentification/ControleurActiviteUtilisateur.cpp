/*
 * Detects inactivity by pairing a timer with an event filter on the application object. The filter
 * passes events to SurEvenement, which restarts the countdown on real input; when the timer fires,
 * it is stopped and SurInactivite is called. Activer starts the watch and Desactiver ends it. The
 * delay is loaded at construction and saved by SetDelai, which leaves the timer's interval alone:
 * Activer must be called for the timer to take the new value.
 */
#include "gui/authentification/ControleurActiviteUtilisateur.h"

#include "noyau/dates/HorlogeApplication.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Nombres.h"
#include "vcl/systeme/Timer.h"

#include <QApplication>
#include <QMouseEvent>

#include <limits>

namespace {

const String NoeudControleur = u"ControleurActiviteUtilisateur"_s;
const String NoeudDelai = u"Delai"_s;
constexpr Integer VersionNoeud = 1;
// The timer counts milliseconds in an int.
constexpr Integer DelaiMaximal = std::numeric_limits<int>::max() / 1000;

}  // namespace

// Sees the events of every object of the main thread, before their target.
class TControleurActiviteUtilisateur::TFiltreActivite final : public QObject {
public:
  explicit TFiltreActivite(TControleurActiviteUtilisateur& AControleur) : FControleur(AControleur) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TFiltreActivite() override {
    // The application object may already be gone when the controller dies; instance() is then null
    // and there is nothing to detach from.
    if (QCoreApplication* const Application = QCoreApplication::instance()) Application->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* AEvenement) override {
    FControleur.SurEvenement(*AEvenement);
    // False lets the event go on to its target: the filter only observes.
    return false;
  }

private:
  TControleurActiviteUtilisateur& FControleur;
};

TControleurActiviteUtilisateur::TControleurActiviteUtilisateur(
    const IRef<IPersistanceParametresApplicatif>& APersistance, Integer ADelaiInitial)
    : TImplemente(true),
      FPersistance(APersistance),
      FEcheance(THorlogeApplication::Now()),
      FMinuterie(new TTimer(nullptr)) {
  FMinuterie->SetEnabled(false);
  FMinuterie->OnTimer = [this](TObject*) {
    // Stopped first, so the timer cannot fire again while SurInactivite runs, and a watch
    // restarted from there is not undone on return.
    FMinuterie->SetEnabled(false);
    SurInactivite();
  };
  FFiltre = std::make_unique<TFiltreActivite>(*this);
  if (ADelaiInitial != 0)
    FDelai = ADelaiInitial;
  else
    InitialiserDelaiParDefaut();
  LireDelai();
}

// Defined here, where TFiltreActivite is complete, as the unique_ptr needs to delete it. The
// filter is declared after the timer, so it goes first and no event reaches a destroyed timer.
TControleurActiviteUtilisateur::~TControleurActiviteUtilisateur() = default;

void TControleurActiviteUtilisateur::LireDelai() {
  if (!FPersistance) return;
  IDOMNode Noeud;
  bool Modele = false;
  Integer Version = 0;
  if (!FPersistance->AtteindreNoeud(NoeudControleur, Noeud, Modele, Version)) return;
  // The limit is 2147483647 / 1000 = 2147483 seconds, whose 2147483000 milliseconds still fit an
  // int. Zero is accepted and means no countdown; a refused text leaves FDelai as the constructor
  // set it.
  Integer Delai = 0;
  // A delay the timer cannot count is as unreadable as a text that is not a number.
  if (TryStrToInt(TXMLUtils::ValeurTexte(Noeud, NoeudDelai, String()), Delai) && Delai >= 0 && Delai <= DelaiMaximal)
    FDelai = Delai;
}

void TControleurActiviteUtilisateur::EcrireDelai() {
  if (!FPersistance) return;
  const IDOMNode Noeud = FPersistance->AjouterNoeud(NoeudControleur, VersionNoeud, true);
  TXMLUtils::AjouterNoeudInt(Noeud, NoeudDelai, FDelai);
  FPersistance->EcrireFichier();
}

void TControleurActiviteUtilisateur::Desactiver() {
  if (FMinuterie->GetEnabled()) FMinuterie->SetEnabled(false);
  FAbonne = nullptr;
}

void TControleurActiviteUtilisateur::Activer(
    const IRef<IAbonneChangementPolitiqueControleActiviteUtilisateur>& AAbonne) {
  if (FDelai != 0) {
    FMinuterie->SetInterval(Cardinal(FDelai) * 1000);
    if (!FMinuterie->GetEnabled()) Redemarrer();
  } else {
    FMinuterie->SetEnabled(false);
  }
  if (AAbonne != FAbonne) FAbonne = AAbonne;
}

void TControleurActiviteUtilisateur::SetDelai(Integer ASecondes) {
  FDelai = ASecondes;
  EcrireDelai();
}

bool TControleurActiviteUtilisateur::EstActif() { return FMinuterie->GetEnabled(); }

// Switching the timer off and on makes it count from zero again. FEcheance is in days, so 180
// seconds add 180 / 86400, about 0.00208.
void TControleurActiviteUtilisateur::Redemarrer() {
  FMinuterie->SetEnabled(false);
  FMinuterie->SetEnabled(true);
  FEcheance = THorlogeApplication::Now() + double(FDelai) / 86400.0;
}

void TControleurActiviteUtilisateur::SurEvenement(const QEvent& AEvenement) {
  // Without this test, input would revive a stopped watch, since Redemarrer enables the timer.
  if (!FMinuterie->GetEnabled()) return;
  switch (AEvenement.type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel: Redemarrer(); break;
  case QEvent::MouseMove: {
    // One of our windows has the focus.
    if (!QApplication::activeWindow()) break;
    const QPoint Position = static_cast<const QMouseEvent&>(AEvenement).globalPosition().toPoint();
    // Only a changed screen position counts as activity. The filter can see one move several times
    // as Qt offers it to a widget and then its parents; the repeats carry the same global position
    // and stop here.
    if (Position == FDernierePosition) break;
    FDernierePosition = Position;
    Redemarrer();
    break;
  }
  default: break;
  }
}
