#pragma once
// The support request of the wizard: it takes the caller's database information, turns the database into a
// zip file of its own folder, and runs the wizard from its first step to the sending. Main thread.

#include "assistance/CourrierAssistance.h"
#include "assistance/assistant/I_InfoBasePourEnvoiAssistance.h"
#include "assistance/jetons/I_GestionnaireListeTokenSAV.h"

class TCourrierAssistanceUtile final : public TCourrierAssistance {
  NORVIK_CLASSE(TCourrierAssistanceUtile, TCourrierAssistance);

  // The whole wizard: its first step, the database step when EtapeSuivante asks for it, then the sending.
  // True when the request was sent; false when the user cancelled or the sending failed (shown by it).
  // AInfoBasePourAssistance and AGestionnaireListeToken may be nil.
  static bool Lancer(const IRef<IInformationApplication>& AInformationApplication,
                     const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                     const IRef<IInfoBasePourEnvoiAssistance>& AInfoBasePourAssistance,
                     const IRef<IGestionnaireListeTokenSAV>& AGestionnaireListeToken,
                     const TypePiecesJointesCourrierAssistance& APiecesJointes, TypeOptionBaseJointe AOptionBaseJointe);

  // The zip file of the database in the request's folder; without bytes from the application, the request
  // goes without database.
  void PreparerBaseJointe(bool AEnMemoire, Integer ANbJours);
  void ActualiserVersionBase() override;
  const TypeVersion& GetVersionBase() const { return FVersionBase; }
  // The database's version differs from the application's: the document names it.
  bool GetAvecVersionBase() const { return FAvecVersionBase; }

protected:
  friend class TCourrierAssistanceSimple;

  TCourrierAssistanceUtile(const IRef<IInformationApplication>& AInformationApplication,
                           const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                           const IRef<IInfoBasePourEnvoiAssistance>& AInfoBasePourAssistance,
                           const TypePiecesJointesCourrierAssistance& APiecesJointes);
  ~TCourrierAssistanceUtile() override = default;

  void Initialiser() override;

private:
  IRef<IInfoBasePourEnvoiAssistance> FInfoBasePourAssistance;
};
