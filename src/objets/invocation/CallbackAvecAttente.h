#pragma once
// The caller's side of an operation that a server runs on its own and reports later through a callback
// passed as a parameter: the callback receives the outcome, and the caller can wait for it through the
// application's wait service, with a time-out, a progress window shown after two seconds and an
// interruption by the user. Failure codes: 1 reported by the server, 2 the callback could no longer be
// reached, 3 the application is stopping, 4 the user interrupted, 5 the time-out passed.

#include "noyau/interfaces/I_CallbackServiceAsynchrone.h"
#include "noyau/threads/I_Attente.h"
#include "noyau/threads/ZvPatience.h"
#include "objets/invocation/I_CallbackStatutOperation.h"

inline constexpr TChaineRessource RS_InterrompuParUtilisateur{u"Interrompu par l'utilisateur",
                                                              u"RS_InterrompuParUtilisateur"};
inline constexpr TChaineRessource RS_DelaiAttenteDepasse{u"Délai d'attente dépassé", u"RS_DelaiAttenteDepasse"};

struct ICallbackStatutOperationResult : ICallbackStatutOperation {
  static constexpr TGUID IID = TGUID::De("{12E140B1-F832-48E4-B7B7-680E1874052A}");

  virtual bool EstUnSucces() = 0;
  virtual bool EstUnEchec() = 0;
  virtual bool EstFait() = 0;
  virtual String Erreur() = 0;
  virtual Cardinal CodeErreur() = 0;
  // Returns once the outcome is known; a failure, whatever its code, raises Exception with its text.
  // AProgression may be nil; it is hidden on the way out.
  virtual void Attendre(IAttente* AAttente, const IRef<IProgression>& AProgression, Integer ATimeOutMsec) = 0;

protected:
  ~ICallbackStatutOperationResult() = default;
};

// The outcome and its signals; ICallbackStatutOperation is answered here, its descendant below.
class TStatutOperation : public TImplemente<TObjetInterfacable, ICallbackStatutOperation, ICallbackServiceAsynchrone> {
  NORVIK_CLASSE(TStatutOperation, TObjetInterfacable);

  void SignalerSucces() override;
  void SignalerEchec(const String& AErreur) override { SignalerCodeEchec(1, AErreur); }
  // A later signal replaces an earlier one.
  void SignalerCodeEchec(Cardinal ACode, const String& AErreur) override;
  // Code 2 unless the outcome is already known; the interrupted flag plays no part.
  void SignalerEchecAppel(bool AInterrompu, const String& AMessage) override;

protected:
  TStatutOperation() : TImplemente(true) {}
  ~TStatutOperation() override = default;

  bool FSucces = false;
  bool FEchec = false;
  bool FFait = false;
  Cardinal FCodeErreur = 0;
  String FErreur;
};

class TCallbackAvecAttente final
    : public TImplemente<TStatutOperation, ICallbackStatutOperationResult, IConditionFinDAttente> {
  NORVIK_CLASSE(TCallbackAvecAttente, TStatutOperation);

  TCallbackAvecAttente() = default;

  void SignalerSucces() override { TStatutOperation::SignalerSucces(); }
  void SignalerEchec(const String& AErreur) override { TStatutOperation::SignalerEchec(AErreur); }
  void SignalerCodeEchec(Cardinal ACode, const String& AErreur) override {
    TStatutOperation::SignalerCodeEchec(ACode, AErreur);
  }
  bool EstUnSucces() override { return FSucces; }
  bool EstUnEchec() override { return FEchec; }
  bool EstFait() override { return FFait; }
  String Erreur() override { return FErreur; }
  Cardinal CodeErreur() override { return FCodeErreur; }
  void Attendre(IAttente* AAttente, const IRef<IProgression>& AProgression, Integer ATimeOutMsec) override;

  bool EstAtteinte(bool AArret, bool AInactif) override;

private:
  Int64 FEcheance = 0;
  Int64 FMomentAffichage = 0;
  IRef<IProgression> FProgression;
};

IRef<ICallbackStatutOperationResult> CreerCallbackAvecAttente();
