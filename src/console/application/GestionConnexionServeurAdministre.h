#pragma once
// One remote server asked for its version by the headless update: a client socket connection whose first
// connection, error or time-out (5000 ms) gives exactly one report, queued on the main loop. Freed by the
// application once the report has arrived. Main thread.

#include "application/GestionTraitementDiffere.h"
#include "communication/connecteurs/I_ConnecteurServiceCommunication.h"
#include "application/I_InformationApplication.h"
#include "communication/interfaces/I_Interlocuteur.h"
#include "noyau/threads/I_Attente.h"
#include "serveurs/distants/I_ListeServeursAdministresADistance.h"

#include <memory>

class QTimer;

class TApplicationAdminServeurPourMaJ;

class TGestionConnexionServeurAdministre final : public TObject {
  NORVIK_CLASSE(TGestionConnexionServeurAdministre, TObject);

  // ACompatible: the kind of server whose version counts, with the console's product, country and first two
  // version numbers.
  TGestionConnexionServeurAdministre(const TypeServeurAdministreADistance& AServeur,
                                     TypeGenreApplicationNorvik ACompatible,
                                     TApplicationAdminServeurPourMaJ* AApplication,
                                     const IRef<IGestionTraitementDiffere>& ADiffere,
                                     const IRef<IInformationApplication>& AInformation, const IRef<IAttente>& AAttente);

  // Resolves the server and starts connecting; false, without a word, when it cannot.
  bool Demarrer();
  // The connected server's identity: its version when it is a compatible server, else an empty one.
  void NotifierConnexion(const IRef<IInformationApplication>& AInfoApp);
  void NotifierErreur();

  const TypeServeurAdministreADistance& GetServeur() const { return FServeurAdministreADistance; }

protected:
  ~TGestionConnexionServeurAdministre() override;

private:
  void Signaler(const TypeVersion& AVersion);

  TypeServeurAdministreADistance FServeurAdministreADistance;
  IRef<IConnecteurServiceCommunication> FConnecteur;
  IRef<IInterlocuteur> FInterlocuteurLocal;
  IRef<IAbonneInterlocuteur> FAbonneInterlocuteur;
  TApplicationAdminServeurPourMaJ* FApplicationAdminServeurPourMaJ;
  IRef<IGestionTraitementDiffere> FGestionTraitementDiffere;
  IRef<IInformationApplication> FInformationApplication;
  IRef<IInformationApplication> FInfoAppServeurCompatible;
  IRef<IAttente> FAttente;
  // The server's silence counts as an error after 5000 ms.
  std::unique_ptr<QTimer> FDelai;
  bool FSignale = false;
};
