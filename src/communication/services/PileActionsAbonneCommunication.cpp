/*
 * Turns each report of a communication thread into an object that remembers the arguments and can
 * repeat the call later. The proxy builds one action per call and hands it to FEmpiler at once, so
 * no subscriber runs during the report. Whoever takes the action back calls Executer with a
 * receiver of its choice, which the action does not know beforehand. Arguments are therefore
 * stored in the action itself, never as references to the caller's variables.
 */
#include "communication/services/PileActionsAbonneCommunication.h"

namespace {

// Nothing to store: the class of the action alone says which report to repeat.
class TActionTraiterActivation final : public TActionAbonneCommunication {
  NORVIK_CLASSE(TActionTraiterActivation, TActionAbonneCommunication);
  void Executer(IAbonneCommunication* AAbonne) override { AAbonne->TraiterActivation(); }
};

class TActionTraiterDesactivation final : public TActionAbonneCommunication {
  NORVIK_CLASSE(TActionTraiterDesactivation, TActionAbonneCommunication);
  void Executer(IAbonneCommunication* AAbonne) override { AAbonne->TraiterDesactivation(); }
};

class TActionTraiterOuvertureCanal final : public TActionAbonneCommunication {
  NORVIK_CLASSE(TActionTraiterOuvertureCanal, TActionAbonneCommunication);
  // The name is kept as a String of the action's own, since the caller's reference may be gone
  // when Executer runs.
  TActionTraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) : FCanal(ACanal), FNomCanal(ANomCanal) {}
  void Executer(IAbonneCommunication* AAbonne) override { AAbonne->TraiterOuvertureCanal(FCanal, FNomCanal); }

private:
  THandleCanal FCanal;
  String FNomCanal;
};

class TActionTraiterFermetureCanal final : public TActionAbonneCommunication {
  NORVIK_CLASSE(TActionTraiterFermetureCanal, TActionAbonneCommunication);
  explicit TActionTraiterFermetureCanal(THandleCanal ACanal) : FCanal(ACanal) {}
  void Executer(IAbonneCommunication* AAbonne) override { AAbonne->TraiterFermetureCanal(FCanal); }

private:
  THandleCanal FCanal;
};

class TActionTraiterEnvoiDonnees final : public TActionAbonneCommunication {
  NORVIK_CLASSE(TActionTraiterEnvoiDonnees, TActionAbonneCommunication);
  TActionTraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange) : FCanal(ACanal), FIdEchange(AIdEchange) {}
  void Executer(IAbonneCommunication* AAbonne) override { AAbonne->TraiterEnvoiDonnees(FCanal, FIdEchange); }

private:
  THandleCanal FCanal;
  Integer FIdEchange;
};

class TActionTraiterReceptionDonnees final : public TActionAbonneCommunication {
  NORVIK_CLASSE(TActionTraiterReceptionDonnees, TActionAbonneCommunication);
  // FDonnees starts empty, so the swap leaves the caller with an empty array and moves the bytes
  // without copying them, however large the message.
  TActionTraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) : FCanal(ACanal) { FDonnees.swap(ADonnees); }
  // The receiver gets FDonnees itself, by modifiable reference, and may empty it. An action
  // therefore delivers its bytes once; a second Executer could hand over an empty array.
  void Executer(IAbonneCommunication* AAbonne) override { AAbonne->TraiterReceptionDonnees(FCanal, FDonnees); }

private:
  THandleCanal FCanal;
  TBytes FDonnees;
};

class TActionTraiterErreur final : public TActionAbonneCommunication {
  NORVIK_CLASSE(TActionTraiterErreur, TActionAbonneCommunication);
  // Channel, text and gravity are kept together, so the receiver can judge the error without
  // asking the thread, which may have gone on or ended by then.
  TActionTraiterErreur(THandleCanal ACanal, const String& AMessage, TypeGraviteErreurCommunication AGravite)
      : FCanal(ACanal), FMessage(AMessage), FGravite(AGravite) {}
  void Executer(IAbonneCommunication* AAbonne) override { AAbonne->TraiterErreur(FCanal, FMessage, FGravite); }

private:
  THandleCanal FCanal;
  String FMessage;
  TypeGraviteErreurCommunication FGravite;
};

class TActionTraiterTrace final : public TActionAbonneCommunication {
  NORVIK_CLASSE(TActionTraiterTrace, TActionAbonneCommunication);
  explicit TActionTraiterTrace(const String& ATrace) : FTrace(ATrace) {}
  void Executer(IAbonneCommunication* AAbonne) override { AAbonne->TraiterTrace(FTrace); }

private:
  String FTrace;
};

}  // namespace

// Both accepted identifiers give this same object, and any other sets AObjet to nil. No reference
// is added, because _AddRef counts nothing: the pointer obtained does not prolong the proxy's
// life.
HRESULT TProxyAbonneCommunication::QueryInterface(const TGUID& AIID, void** AObjet) {
  *AObjet = AIID == IAbonneCommunication::IID || AIID == IInterface::IID ? this : nullptr;
  return *AObjet ? S_OK : E_NOINTERFACE;
}

// As in the other reports, FEmpiler receives a bare pointer and the proxy keeps none, so the
// action belongs to the push from here on. An empty FEmpiler would make the call throw
// std::bad_function_call.
void TProxyAbonneCommunication::TraiterActivation() { FEmpiler(new TActionTraiterActivation); }

void TProxyAbonneCommunication::TraiterDesactivation() { FEmpiler(new TActionTraiterDesactivation); }

void TProxyAbonneCommunication::TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) {
  FEmpiler(new TActionTraiterOuvertureCanal(ACanal, ANomCanal));
}

void TProxyAbonneCommunication::TraiterFermetureCanal(THandleCanal ACanal) {
  // Cancels nothing: actions pushed earlier for the same channel stay where they are.
  FEmpiler(new TActionTraiterFermetureCanal(ACanal));
}

void TProxyAbonneCommunication::TraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange) {
  FEmpiler(new TActionTraiterEnvoiDonnees(ACanal, AIdEchange));
}

void TProxyAbonneCommunication::TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) {
  // ADonnees is already empty when FEmpiler is called, so the thread can reuse its array as soon
  // as this returns.
  FEmpiler(new TActionTraiterReceptionDonnees(ACanal, ADonnees));
}

void TProxyAbonneCommunication::TraiterErreur(THandleCanal ACanal, const String& AMessage,
                                              TypeGraviteErreurCommunication AGravite) {
  FEmpiler(new TActionTraiterErreur(ACanal, AMessage, AGravite));
}

void TProxyAbonneCommunication::TraiterTrace(const String& ATrace) { FEmpiler(new TActionTraiterTrace(ATrace)); }
