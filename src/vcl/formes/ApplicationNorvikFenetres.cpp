#include "vcl/formes/ApplicationNorvikFenetres.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"
#include "vcl/formes/I_MessageSimple.h"

#include "noyau/threads/I_Attente.h"

#include <QApplication>
#include <QPointer>
#include <QSessionManager>
#include <QWidget>

#include <vector>

using TListeFenetres = std::vector<QPointer<QWidget>>;

void* DesactiverFenetresApplication() {
  auto Fenetres = std::make_unique<TListeFenetres>();
  for (QWidget* const Fenetre : QApplication::topLevelWidgets())
    if (Fenetre->isVisible() && Fenetre->isEnabled()) Fenetres->emplace_back(Fenetre);
  if (Fenetres->empty()) return nullptr;
  for (const QPointer<QWidget>& Fenetre : *Fenetres)
    Fenetre->setEnabled(false);
  return Fenetres.release();
}

void ReactiverFenetresApplication(void* AFenetres) {
  const std::unique_ptr<TListeFenetres> Fenetres(static_cast<TListeFenetres*>(AFenetres));
  if (!Fenetres) return;
  for (const QPointer<QWidget>& Fenetre : *Fenetres)
    if (Fenetre) Fenetre->setEnabled(true);
}

// The application's wait with the window hooks; everything else goes to the wait it wraps.
class TApplicationNorvikFenetres::TAttenteFenetres final : public TImplemente<TObjetInterfacable, IAttente> {
  NORVIK_CLASSE(TAttenteFenetres, TObjetInterfacable);

  explicit TAttenteFenetres(IRef<IAttente> AAttente) : TImplemente(true), FAttente(std::move(AAttente)) {}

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

// The end of the desktop session: the main form may refuse it, as it may refuse to close.
class TApplicationNorvikFenetres::TSessionBureau final : public QObject {
public:
  TSessionBureau() {
    if (auto* const Gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      connect(Gui, &QGuiApplication::commitDataRequest, this, [](QSessionManager& AGestionnaire) {
        TCustomForm* const Principale = Application().GetMainForm();
        if (Principale && AGestionnaire.allowsInteraction() && !Principale->CloseQuery()) {
          AGestionnaire.cancel();
          return;
        }
        Application().Terminate();
      });
  }
};

// Out of line: the members' types are complete only here.
TApplicationNorvikFenetres::TApplicationNorvikFenetres(const IRef<IInformationApplication>& AInformationApplication,
                                                       const IRef<IContexteExecution>& AContexteExecution)
    : TApplicationNorvikVcl(AInformationApplication, AContexteExecution) {}

TApplicationNorvikFenetres::~TApplicationNorvikFenetres() = default;

void TApplicationNorvikFenetres::Initialiser() {
  TApplicationNorvikVcl::Initialiser();
  Application().SetBoucle(Boucle());
  const IRef<IAttente> Attente = Extension<IAttente>(false);
  SupprimerExtension(IAttente::IID);
  AjouterExtension(IAttente::IID, IRef<IAttente>(Creer<TAttenteFenetres>(Attente)));
  FSession = std::make_unique<TSessionBureau>();
  if (const IRef<IGestionMessageSimple> Gestionnaire = CreerGestionnaireMessageSimple())
    AjouterExtension(IPileGestionMessageSimple::IID,
                     IRef<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(Gestionnaire)));
}

void TApplicationNorvikFenetres::Finaliser() {
  SupprimerExtension(IPileGestionMessageSimple::IID);
  FSession.reset();
  Application().SetBoucle(nullptr);
  TApplicationNorvikVcl::Finaliser();
}

void TApplicationNorvikFenetres::CreerFenetrePrincipale() {
  TCustomForm* const Fiche = CreerFichePrincipale();
  if (!Fiche) return;
  Application().SetMainForm(Fiche);
  Fiche->Show();
}

void TApplicationNorvikFenetres::LibererFenetrePrincipale() {
  TCustomForm* const Fiche = Application().GetMainForm();
  if (!Fiche) return;
  Application().SetMainForm(nullptr);
  Fiche->Free();
}

IRef<IGestionMessageSimple> TApplicationNorvikFenetres::CreerGestionnaireMessageSimple() { return nullptr; }

void TApplicationNorvikFenetres::AfficherErreur(const String& AMessage) { ::AfficherErreur(AMessage, String()); }

void TApplicationNorvikFenetres::AfficherInformation(const String& AMessage) { ::AfficherInformation(AMessage); }
