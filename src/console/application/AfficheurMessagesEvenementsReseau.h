#pragma once
// The messages about a server's network events (a lost connection, a lost login, a connection test passed),
// queued by kind and shown one at a time. A lost connection is queued once until it has been shown. While a
// connection is being re-established, only the first message is held back: it is signalled when the
// re-establishment fails, dropped when the connection comes back or the user gives up. Main thread only.

#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "noyau/interfaces/I_GestionMessagesEvenementsReseau.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

inline constexpr TChaineRessource AfficheurMessagesReseau_RS_Diagnostiquer{u"Diagnostiquer ...",
                                                                           u"AfficheurMessagesReseau_RS_Diagnostiquer"};
// The name of the diagnosis button of the messages that offer it.
inline const String NomBoutonDiagnosticReseau = u"BtnLancerDiagReseau"_s;

// A message held back during a re-establishment.
struct TMessageEvenementReseau {
  TypeGenreMessageReseau Genre = TypeGenreMessageReseau::GM_Deconnexion;
  String AdresseServeur;
  Word PortTCPServeur = 0;
  String Message;
  String Titre;
  TypeOptionsMessageReseau Options;
};

class TAfficheurMessagesEvenementsReseau final
    : public TImplemente<TObjetInterfacable, IGestionMessagesEvenementsReseau> {
  NORVIK_CLASSE(TAfficheurMessagesEvenementsReseau, TObjetInterfacable);

  // Called with false when the user asks for the network diagnosis.
  using TLanceurDiagnostic = std::function<void(bool)>;
  using TNotifieurRetablissement = TInvocateurMultiple<IAbonneGestionRetablissementConnexion_>;

  // ACompact: every message in the compact box whose button waits 10 s. Without ALanceurDiagnostic, a message
  // that asks for the diagnosis button shows without it. ANotifieur: the re-establishments to follow.
  explicit TAfficheurMessagesEvenementsReseau(bool ACompact, TLanceurDiagnostic ALanceurDiagnostic = {},
                                              std::optional<TNotifieurRetablissement> ANotifieur = std::nullopt);

  void AfficherMessage(TypeGenreMessageReseau AGenre, bool AForcerFormeCompacte) override;
  void SignalerMessage(TypeGenreMessageReseau AGenre, const String& AAdresseServeur, Word APortTCPServeur,
                       const String& AMessage, const String& ATitre, TypeOptionsMessageReseau AOptions) override;
  bool EstDiagnosticEnCours() override { return false; }

  Integer NombreMessages(TypeGenreMessageReseau AGenre) const { return Integer(File(AGenre).size()); }

  // From the re-establishment subscriber.
  void EntrerRetablissement(const IRef<IInfosRetablissementConnexion>& AInfos);
  void SortirRetablissement(TypeRaisonSortieModeRetablissementConnexion ARaison,
                            const IRef<IInfosRetablissementConnexion>& AInfos);

protected:
  ~TAfficheurMessagesEvenementsReseau() override;

private:
  std::deque<TypeInfosMessageReseau>& File(TypeGenreMessageReseau AGenre) { return FFiles[size_t(AGenre)]; }
  const std::deque<TypeInfosMessageReseau>& File(TypeGenreMessageReseau AGenre) const { return FFiles[size_t(AGenre)]; }
  void Afficher(const TypeInfosMessageReseau& AMessage, bool ACompact);
  void AfficherAvecDiagnostic(const TypeInfosMessageReseau& AMessage);

  const bool FCompact;
  const TLanceurDiagnostic FLanceurDiagnostic;
  IRef<IAbonneGestionRetablissementConnexion> FAbonne;
  std::array<std::deque<TypeInfosMessageReseau>, 3> FFiles;
  String FAdresseServeur;
  Word FPortTCPServeur = 0;
  bool FAffichageEnCours = false;
  bool FDiagnosticDemande = false;
  // The re-establishment in progress, and the message held back for each one not yet ended.
  IRef<IInfosRetablissementConnexion> FRetablissement;
  std::vector<std::pair<IRef<IInfosRetablissementConnexion>, TMessageEvenementReseau>> FRetenus;
};
