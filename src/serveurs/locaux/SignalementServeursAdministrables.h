#pragma once
// The announcements of the local servers. A local server, once it has recorded its entry in the machine-wide
// list, calls SignalerDemarrageServeur on the announcement pipe of the consoles of its product, kind, country
// and version. The first console to set up the pipes serves them and relays each announcement over the relay
// pipe to the others, which listen there; when it goes, the others race for the pipes. On each announcement
// every console reloads its local servers. Both pipes are machine pipes (see NomsTubes.h). All the work runs
// on the main thread through the deferred treatments: a call from a server never reloads inside the call.

#include "application/GestionTraitementDiffere.h"
#include "communication/interfaces/I_Interlocuteur.h"
#include "noyau/threads/I_Attente.h"

#include <functional>

struct IInformationApplication;
class TInterlocuteurServiceCommunication;

// The 256 exempts the call from a user session: a server announces itself before anyone logs in.
NORVIK_INTERFACE_INVOCABLE(IServiceSignalerServeurAdministrable, "{9A611487-5134-4B32-A455-E130266D5DEA}",
                           (void, SignalerDemarrageServeur, , 256));
NORVIK_INTERFACE_INVOCABLE(INotifieurSignalementServeurAdministrable, "{DFE4F734-E8CA-4C06-9EAC-4F37C600DB45}",
                           (void, SignalerDemarrageServeur, , 256));

inline const String SousNomTubeDeclaration = u"Declaration"_s;
inline const String SousNomTubeDiffusion = u"Diffusion"_s;
// Roles of the consoles' interlocutors on these pipes, and their type of client.
inline constexpr Cardinal RolesSignalement = 1024;

// "\\.\pipe\Norvik\<product>\<KIND>\<country>\<v1>.<v2>.<v3>" for the console described.
String NomBaseTubesSignalement(IInformationApplication& AInformation);
// ABase, a backslash and ASousNom.
String NomTubeSignalement(const String& ABase, const String& ASousNom);
// Both interfaces; once per process, before the first manager.
void DeclarerServicesSignalement();

enum class TypeRoleSignalement : Byte { rsAucun, rsServeur, rsEcoute, rsInactif };

class TGestionSignalementServeursAdministrables final : public TObjetInterfacable {
  NORVIK_CLASSE(TGestionSignalementServeursAdministrables, TObjetInterfacable);

  // AChargerServeursLocaux: the set's reload of its local servers. Queues the serving set-up; opens nothing.
  TGestionSignalementServeursAdministrables(std::function<void()> AChargerServeursLocaux,
                                            const IRef<IGestionTraitementDiffere>& ATraitementDiffere,
                                            const String& ABase, const IRef<IAttente>& AAttente);
  ~TGestionSignalementServeursAdministrables() override;

  TypeRoleSignalement GetRole() const { return FRole; }
  // Listening and connected to the serving console: from then on, relayed announcements reach this one.
  bool EcouteEtablie() const { return FPairEcoute != nullptr; }
  const String& NomTubeDeclaration() const { return FNomDeclaration; }

  // From the service of the announcement pipe: reloads, then relays, on the main-loop queue.
  void AnnonceRecue();
  // From the serving console, in the listening role: reloads.
  void NotificationRecue();
  // The client interlocutor's events, in the listening role.
  void SurConnexionEcoute(const IRef<IInterlocuteur>& APair);
  void SurPerteEcoute();

private:
  void MettreEnPlaceServeur();
  void MettreEnPlaceEcoute();
  void FermerServeur();
  void FermerEcoute();
  void Planifier(bool AServeur);

  std::function<void()> FChargerServeursLocaux;
  IRef<IGestionTraitementDiffere> FTraitementDiffere;
  IRef<IAttente> FAttente;
  const String FNomDeclaration;
  const String FNomDiffusion;
  TypeRoleSignalement FRole = TypeRoleSignalement::rsAucun;
  IRef<TInterlocuteurServiceCommunication> FServeurDeclaration;
  IRef<TInterlocuteurServiceCommunication> FServeurDiffusion;
  IRef<TInterlocuteurServiceCommunication> FClientDiffusion;
  IRef<IAbonneInterlocuteur> FAbonneClient;
  IRef<INotifieurSignalementServeurAdministrable> FRecepteur;
  IRef<IInterlocuteur> FPairEcoute;
};
