#pragma once
// The callback of a server interrogation: it supplies no mail, keeps the errors in order of arrival and,
// when tracing, writes every line to the trace file "InterrogateurServeur.log", opened at the end. Main
// thread.

#include "courrier/smtp/I_CallBackClientSmtpInterrogateurServeur.h"
#include "plateforme/Possession.h"

class TCustomTraceur;

inline constexpr TChaineRessource CallBackClientSmtpInterrogateurServeur_RS_Succes{
    u"La communication a été établie avec succès.", u"CallBackClientSmtpInterrogateurServeur_RS_Succes"};

class TCallBackClientSmtpInterrogateurServeur final
    : public TImplemente<TObjetInterfacable, ICallBackClientSmtpInterrogateurServeur> {
  NORVIK_CLASSE(TCallBackClientSmtpInterrogateurServeur, TObjetInterfacable);

  // Freed with its last reference. ATracer: the trace file is created and emptied (its errors raise).
  explicit TCallBackClientSmtpInterrogateurServeur(bool ATracer);

  TypeCourriersSmtp DemanderApprovisionement() override { return {}; }
  void TraiterTrace(const String& ATrace) override;
  void TraiterErreur(const String& AErreur) override;
  void TraiterEchecCourrierEnvoye(const String&, const TypeCourrierSmtp&) override {}
  void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp&) override {}
  void AfficherBilan() override;

  const QStringList& Erreurs() const { return FErreurs; }
  // Empty when not tracing.
  const String& NomFichierTrace() const { return FNomFichierTrace; }

protected:
  ~TCallBackClientSmtpInterrogateurServeur() override;

private:
  String FNomFichierTrace;
  TPossede<TCustomTraceur> FTraceur;
  QStringList FErreurs;
};
