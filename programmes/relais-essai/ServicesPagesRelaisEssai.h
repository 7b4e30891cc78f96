#pragma once
// The services of the stand-in relay behind the console's pages of connected users and update settings,
// from the "Sessions", "ModeExclusif" and "MiseAJour" entries of its state file, and the failures asked for
// by its "Defaillances" entry: services the relay does not offer ("ServicesAbsents", interface names) and
// methods that raise ("Echecs", method names). The sessions listed are those of the file followed by the
// relay's own sessions, the console's among them; disconnecting one removes it.

#include "communication/interlocuteur/Interlocuteur.h"
#include "communication/sessions/I_GestionSessionsUtilisateurs.h"
#include "serveurs/relais/ServicesAdministrationRelais.h"

#include <boost/json/fwd.hpp>

inline constexpr TChaineRessource RelaisEssai_RS_EchecDemande_S{u"Échec de %s demandé au relais d'essai.",
                                                                u"RelaisEssai_RS_EchecDemande_S"};

struct TEtatPagesRelaisEssai {
  TypeParamClientSvcMaj ParamMaj;
  bool ConnecteMaj = false;
  TypeVersion MeilleureVersion;
  TypeVersion DerniereVersion;
  QList<TypeVersion> VersionsTelechargees;
  TypeVersion VersionInstallee;
  // The file's sessions, connection times already made absolute.
  TAffUtilisateurConnecteDynArray Sessions;
  bool ModeExclusif = false;
  // What the consoles asked, in order: the sessions of each DemanderInfosClients, the categories and index
  // of each GetJournal.
  QList<TypeSessionsClients> InfosDemandees;
  QStringList JournauxDemandes;
  QStringList ServicesAbsents;
  QStringList Echecs;
  // The relay's own sessions, when it has accounts.
  IRef<IGestionSessionsUtilisateurs> GestionSessions;

  // Raises EExceptionSerialisable RelaisEssai_RS_EchecDemande_S when AMethode is among Echecs.
  void VerifierEchec(const String& AMethode) const;
  bool EstAbsent(const TGUID& AService) const;
};

// Reads the entries above from the state file's root; raises std::exception for a wrong shape.
void LireEtatPagesRelaisEssai(const boost::json::object& ARacine, TEtatPagesRelaisEssai& AEtat);

// Serves IServiceASConfigMaj and IServiceInfosServeur on AServeur for ATypesDeClient, but those absent.
void RecenserServicesPagesRelaisEssai(const IRef<TInterlocuteur>& AServeur, TEtatPagesRelaisEssai& AEtat,
                                      Cardinal ATypesDeClient);
