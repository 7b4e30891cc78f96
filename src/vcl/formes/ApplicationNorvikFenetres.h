#pragma once
// The hooks of the application levels with windows, written once for every level that has them: the main
// form made by CreerFichePrincipale and shown when the run starts, freed when it ends; the stack of message
// handlers (IPileGestionMessageSimple) registered over the handler that CreerGestionnaireMessageSimple gives,
// before the levels below initialise (so that their failures can be shown) and removed after they finalise;
// waits that disable the application's windows (every visible, enabled top-level window of the main thread)
// and enable them again; the active control told to the services below (IControleActif); the end of the desktop session asking the main form, then terminating. Qt paints
// every widget through its own back buffer, so remote sessions need no buffering of their own.

#include "application/ApplicationNorvikVcl.h"
#include "application/I_ControleActif.h"
#include "noyau/threads/I_Attente.h"
#include "application/I_MessageSimple.h"

#include "plateforme/Interface.h"

#include <QObject>

#include <memory>

class TCustomForm;

// The hooks themselves, for any wait: the windows disabled, as a list that ReactiverFenetresApplication
// takes back (enabling those that still exist) and frees; nullptr when none was disabled.
void* DesactiverFenetresApplication();
void ReactiverFenetresApplication(void* AFenetres);

// The active control as the screen knows it (IControleActif).
IRef<IControleActif> CreerControleActifEcran();
// AAttente with the window hooks; everything else goes to it.
IRef<IAttente> CreerAttenteFenetres(const IRef<IAttente>& AAttente);
// Follows the end of the desktop session while it lives.
std::unique_ptr<QObject> SuivreFinSessionBureau();
// The Application()'s loop and main form, set and taken back.
void DonnerBoucleApplication(TBoucleApplication* ABoucle);
void MontrerFichePrincipale(TCustomForm* AFiche);
void LibererFichePrincipale();
// At the end of the application: the pop-up windows hidden, the hint hidden. The forms stay: the application
// owns none but its main form, released before, and a form that nothing owns belongs to the code that made
// it, which may still hold it.
void LibererFenetresApplication();
void AfficherErreurFenetre(const String& AMessage);
void AfficherInformationFenetre(const String& AMessage);

// TBase: TApplicationNorvikVcl or a level above it.
template <class TBase>
class TApplicationAvecFenetres : public TBase {
public:
  using TClasseDeclaree = TApplicationAvecFenetres;
  static constexpr TClasse Classe{u"TApplicationAvecFenetres", &TBase::Classe};
  TClass ClassType() const override { return &Classe; }

  using TBase::TBase;

protected:
  ~TApplicationAvecFenetres() override = default;

  // The stack, the levels below, then the loop handed to Application(), the wait with its window hooks.
  void Initialiser() override {
    if (const IRef<IGestionMessageSimple> Gestionnaire = CreerGestionnaireMessageSimple())
      this->AjouterExtension(IPileGestionMessageSimple::IID,
                             IRef<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(Gestionnaire)));
    TBase::Initialiser();
    DonnerBoucleApplication(this->Boucle());
    const IRef<IAttente> Attente = this->template Extension<IAttente>(false);
    this->SupprimerExtension(IAttente::IID);
    this->AjouterExtension(IAttente::IID, CreerAttenteFenetres(Attente));
    this->AjouterExtension(IControleActif::IID, CreerControleActifEcran());
    FSession = SuivreFinSessionBureau();
  }
  void Finaliser() override {
    FSession.reset();
    this->SupprimerExtension(IControleActif::IID);
    DonnerBoucleApplication(nullptr);
    TBase::Finaliser();
    this->SupprimerExtension(IPileGestionMessageSimple::IID);
  }
  // The form that becomes the main form; nullptr runs without one.
  virtual TCustomForm* CreerFichePrincipale() { return nullptr; }
  void CreerFenetrePrincipale() override { MontrerFichePrincipale(CreerFichePrincipale()); }
  void LibererFenetrePrincipale() override { LibererFichePrincipale(); }
  void LibererFenetresRestantes() override { LibererFenetresApplication(); }
  // The handler at the bottom of the stack; nil registers no stack, and messages are then answered without
  // being shown.
  virtual IRef<IGestionMessageSimple> CreerGestionnaireMessageSimple() { return nullptr; }
  void AfficherErreur(const String& AMessage) override { AfficherErreurFenetre(AMessage); }
  void AfficherInformation(const String& AMessage) override { AfficherInformationFenetre(AMessage); }

private:
  std::unique_ptr<QObject> FSession;
};

// The windows over the level of the main loop.
class TApplicationNorvikFenetres : public TApplicationAvecFenetres<TApplicationNorvikVcl> {
  NORVIK_CLASSE(TApplicationNorvikFenetres, TApplicationAvecFenetres<TApplicationNorvikVcl>);

  using TApplicationAvecFenetres::TApplicationAvecFenetres;

protected:
  ~TApplicationNorvikFenetres() override = default;
};
