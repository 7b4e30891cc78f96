#include "application/AttentesApplication.h"

#include "application/ServicesApplication.h"
#include "plateforme/Thread.h"

namespace {

std::atomic<TAttenteApplicationConsole*> GAttenteConsole{nullptr};

void ReveillerAttenteConsole(TThread* AThread) {
  if (TAttenteApplicationConsole* const Attente = GAttenteConsole.load()) Attente->Reveiller(AThread);
}

}  // namespace

HRESULT TAttenteApplicationVcl::QueryInterface(const TGUID& AIID, void** AObjet) {
  if (AIID == IInterface::IID || AIID == IReveilThread::IID || AIID == IAttente::IID) {
    *AObjet = static_cast<IAttente*>(this);
    _AddRef();
    return S_OK;
  }
  *AObjet = nullptr;
  return E_NOINTERFACE;
}

Integer TAttenteApplicationVcl::_Release() {
  const Integer LCompte = --FCompteReferences;
  if (LCompte == 0) delete this;
  return LCompte;
}

void TAttenteApplicationVcl::Reveiller(TThread*) { TBoucleMessages::ReveillerThreadPrincipal(); }

void TAttenteApplicationVcl::Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) {
  const IRef<IConditionFinDAttente> LCondition = ACondition;
  FApplication.Attendre(
      [&](bool ATerminee, bool AAvantBlocage) { return LCondition->EstAtteinte(ATerminee, AAvantBlocage); },
      ADelaiMaxAvantVerif);
}

TAttenteApplicationConsole::TAttenteApplicationConsole() {
  GAttenteConsole = this;
  TThread::SetReveilThreadPrincipal(&ReveillerAttenteConsole);
}

TAttenteApplicationConsole::~TAttenteApplicationConsole() {
  TServicesApplication::Arreter(TypeDeclenchementServiceNorvik::dsiIdle);
  TThread::SetReveilThreadPrincipal(nullptr);
  GAttenteConsole = nullptr;
}

void TAttenteApplicationConsole::PreparerAttente(bool& ADormir, bool& AVerifierInactif) {
  const bool Termine = TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  ADormir = Termine;
  AVerifierInactif = Termine;
}
