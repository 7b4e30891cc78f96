/*
 * Carries out the window side of an application run: windows disabled during waits, the main form
 * shown and freed, the end of the desktop session answered. The wait wrapper forwards the waiting
 * itself to the wait it holds and adds the two window calls. The loop and the main form are stored
 * in the shared Application() object.
 */
#include "vcl/formes/ApplicationNorvikFenetres.h"

#include "vcl/controles/Bulles.h"
#include "vcl/controles/Screen.h"
#include "vcl/controles/StdCtrls.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"
#include "application/I_MessageSimple.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/CompteAtomique.h"

#include <QApplication>
#include <QPointer>
#include <QSessionManager>
#include <QWidget>

#include <vector>

using TListeFenetres = std::vector<QPointer<QWidget>>;

// Windows that are already disabled stay out of the list, so the matching call does not enable
// them by mistake: with three visible windows, one of them disabled, two are listed and the third
// is still disabled afterwards.
void* DesactiverFenetresApplication() {
  auto Fenetres = std::make_unique<TListeFenetres>();
  for (QWidget* const Fenetre : QApplication::topLevelWidgets())
    if (Fenetre->isVisible() && Fenetre->isEnabled()) Fenetres->emplace_back(Fenetre);
  if (Fenetres->empty()) return nullptr;
  for (const QPointer<QWidget>& Fenetre : *Fenetres)
    Fenetre->setEnabled(false);
  // Ownership leaves as a bare pointer. It must come back to ReactiverFenetresApplication exactly
  // once, or the list leaks or is freed twice.
  return Fenetres.release();
}

void ReactiverFenetresApplication(void* AFenetres) {
  const std::unique_ptr<TListeFenetres> Fenetres(static_cast<TListeFenetres*>(AFenetres));
  if (!Fenetres) return;
  // A QPointer becomes null when its widget is destroyed, so a window that went away during the
  // wait is skipped.
  for (const QPointer<QWidget>& Fenetre : *Fenetres)
    if (Fenetre) Fenetre->setEnabled(true);
}

namespace {

// The application's wait with the window hooks; everything else goes to the wait it wraps. Held by the
// workers it wakes as well: its count is atomic, as the wait's.
class TAttenteFenetres final : public TCompteAtomique<IAttente, IReveilThread> {
public:
  explicit TAttenteFenetres(IRef<IAttente> AAttente) : FAttente(std::move(AAttente)) {}

  void Reveiller(TThread* AThread) override { FAttente->Reveiller(AThread); }
  void ActiverReveilSurInactiviteLongue() override { FAttente->ActiverReveilSurInactiviteLongue(); }
  void DesactiverReveilSurInactiviteLongue() override { FAttente->DesactiverReveilSurInactiviteLongue(); }
  void Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) override {
    FAttente->Attendre(ACondition, ADelaiMaxAvantVerif);
  }
  bool EstEnAttente() override { return FAttente->EstEnAttente(); }
  void* DesactiverFenetres() override { return DesactiverFenetresApplication(); }
  void ReactiverFenetres(void* AFenetres) override { ReactiverFenetresApplication(AFenetres); }

private:
  IRef<IAttente> FAttente;
};

class TControleActifEcran final : public TImplemente<TObjetInterfacable, IControleActif> {
  NORVIK_CLASSE(TControleActifEcran, TObjetInterfacable);

public:
  TControleActifEcran() : TImplemente(true) {}
  bool EstListeDerouleeOuverte() override {
    // The cast gives nullptr both for no active control and for one that is not a combo box;
    // either way the answer is false.
    const auto* const Combo = dynamic_cast<const TCustomComboBox*>(Screen().ActiveControl());
    return Combo && Combo->GetDroppedDown();
  }

protected:
  ~TControleActifEcran() override = default;
};

// The end of the desktop session: the main form may refuse it, as it may refuse to close.
class TSessionBureau final : public QObject {
public:
  TSessionBureau() {
    // Without a GUI application object nothing is connected. Passing this as the context ties the
    // connection to the object's life: destroying it stops the following.
    if (auto* const Gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      connect(Gui, &QGuiApplication::commitDataRequest, this, [](QSessionManager& AGestionnaire) {
        TCustomForm* const Principale = Application().GetMainForm();
        // CloseQuery may need to talk to the user, so it is called only if the session manager
        // allows interaction. Otherwise the form is not asked and the application terminates. A
        // refusal cancels the session's end and leaves the loop running.
        if (Principale && AGestionnaire.allowsInteraction() && !Principale->CloseQuery()) {
          AGestionnaire.cancel();
          return;
        }
        Application().Terminate();
      });
  }
};

}  // namespace

IRef<IAttente> CreerAttenteFenetres(const IRef<IAttente>& AAttente) {
  return IRef<IAttente>(new TAttenteFenetres(AAttente));
}

IRef<IControleActif> CreerControleActifEcran() { return IRef<IControleActif>(Creer<TControleActifEcran>()); }

std::unique_ptr<QObject> SuivreFinSessionBureau() { return std::make_unique<TSessionBureau>(); }

void DonnerBoucleApplication(TBoucleApplication* ABoucle) { Application().SetBoucle(ABoucle); }

void MontrerFichePrincipale(TCustomForm* AFiche) {
  if (!AFiche) return;
  // Set before Show, so that code run by the showing already finds the form through GetMainForm().
  Application().SetMainForm(AFiche);
  AFiche->Show();
}

void LibererFichePrincipale() {
  TCustomForm* const Fiche = Application().GetMainForm();
  if (!Fiche) return;
  // Cleared before Free, so that code run during the destruction cannot reach a half-destroyed
  // form through GetMainForm().
  Application().SetMainForm(nullptr);
  Fiche->Free();
}

void LibererFenetresApplication() {
  for (QWidget* const Fenetre : QApplication::topLevelWidgets())
    if (Fenetre->windowType() == Qt::Popup && Fenetre->isVisible()) Fenetre->hide();
  if (TGestionnaireBulles* const Bulles = TGestionnaireBulles::Instance()) Bulles->Masquer();
}

void AfficherErreurFenetre(const String& AMessage) { AfficherErreur(AMessage, String()); }

void AfficherInformationFenetre(const String& AMessage) { AfficherInformation(AMessage); }
