#pragma once
// The console's side of the UDP discovery: requests to the IPv4 group, the IPv4 broadcast address and the
// IPv6 group of the settings, answers read as they come and kept as rows rated by their compatibility with
// the console. Until a request to the IPv4 group has been answered, the IPv4 requests alternate between the
// group and the broadcast address, so that a server reachable by broadcast only is still found. Malformed
// answers are dropped unseen. Main thread: the sockets report through the event loop.

#include "serveurs/decouverte/CompatibiliteApplications.h"
#include "serveurs/decouverte/Type_ParametrageUDPClient.h"
#include "serveurs/decouverte/XiServeurSignaleUDP.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/DescripteurPossede.h"
#include "plateforme/Possession.h"

#include <sys/socket.h>

#include <array>
#include <functional>

class QSocketNotifier;

inline constexpr TChaineRessource RechercheServeursUDP_RS_Initialisation_DSS{
    u"L'initialisation de la recherche UDP a échoué (%2:s, %0:d) : %1:s",
    u"RechercheServeursUDP_RS_Initialisation_DSS"};
inline constexpr TChaineRessource RechercheServeursUDP_RS_TropDeServeurs_D{
    u"Recherche UDP : %d serveurs sont listés, les réponses d'autres serveurs sont ignorées.",
    u"RechercheServeursUDP_RS_TropDeServeurs_D"};
inline constexpr TChaineRessource RechercheServeursUDP_RS_Envoi_DSS{u"La recherche UDP a échoué (%2:s, %0:d) : %1:s",
                                                                    u"RechercheServeursUDP_RS_Envoi_DSS"};

// How often the requests go, and how long a server stays listed after its last answer.
inline constexpr Integer IntervalleRechercheUDP = 5000;
inline constexpr Int64 DureeVieServeurUDP = 7000;

enum class TypeDestinationUDP : Byte { duGroupeIPv4, duDiffusionIPv4, duGroupeIPv6 };

class TRechercheServeursUDP final {
public:
  // AConsole rates the answers with ACriteres (no tolerance ahead or behind); it outlives the search.
  TRechercheServeursUDP(IInformationApplication* AConsole, const TypeCriteresCompatibilite& ACriteres,
                        const TypeParametresRechercheUDPClient& AParametres);
  ~TRechercheServeursUDP();
  TRechercheServeursUDP(const TRechercheServeursUDP&) = delete;
  TRechercheServeursUDP& operator=(const TRechercheServeursUDP&) = delete;

  // Opens both sockets and sends the first requests, to the groups; raises with the failing call named.
  void Demarrer();
  // The periodic round: the IPv4 request (group or broadcast, see above) and the IPv6 one, then the expiry.
  // Raises on a send error other than an unreachable destination.
  void Relancer();
  // New settings: the rows are dropped and the first requests go again.
  void Redemarrer(const TypeParametresRechercheUDPClient& AParametres);
  // Reads an answer that came from AAdresseSource (an address in text); false when it is dropped. An answer
  // on the IPv4 socket to a request sent to the group marks the group as answered. With as many rows as the
  // library options allow (reseau.NombreMaxServeursUDP), an answer of a server not listed is dropped, and the
  // first one so dropped is traced.
  bool TraiterReponse(const TBytes& ADatagramme, const String& AAdresseSource, bool AIPv4);
  // True when a row went.
  bool SupprimerExpires();

  const TypeParametresRechercheUDPClient& Parametres() const { return FParametres; }
  TXiServeurSignaleUDP& Serveurs() { return *FServeurs; }
  TypeDestinationUDP DerniereDestinationIPv4() const { return FDerniereDestinationIPv4; }
  bool GroupeIPv4SansReponse() const { return FGroupeIPv4SansReponse; }
  // The socket's local port (0 before Demarrer), where the answers come.
  Word PortLocal(bool AIPv4) const;

  // A row was added, replaced or dropped.
  std::function<void()> SurServeursChanges;

private:
  struct TSocket {
    TDescripteurPossede Descripteur;
    QSocketNotifier* Notificateur = nullptr;
  };

  void CalculerDestinations();
  void OuvrirSocket(TSocket& ASocket, int AFamille);
  void FermerSockets();
  void Envoyer(TypeDestinationUDP ADestination);
  void Lire(bool AIPv4);
  void Signaler();

  IInformationApplication* FConsole;
  const TypeCriteresCompatibilite FCriteres;
  TypeParametresRechercheUDPClient FParametres;
  TBytes FDemande;
  std::array<sockaddr_storage, 3> FDestinations{};
  std::array<TSocket, 2> FSockets;
  TypeDestinationUDP FDerniereDestinationIPv4 = TypeDestinationUDP::duGroupeIPv4;
  bool FGroupeIPv4SansReponse = true;
  // The bound of the rows was traced; again once rows have gone.
  bool FLimiteTracee = false;
  TPossede<TXiServeurSignaleUDP> FServeurs;
};
