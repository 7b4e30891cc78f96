#pragma once
// The client/server security and the event journal of the stand-in relay, from its JSON state file (keys
// "Securite", "Journal" and "Defaillances", see etat-relais-essai.json). Every change a console makes is
// journalled, "SECURITE" for the security settings and "HIST" for the others. On demand (key "Defaillances"):
// services left out, journal pages that do not parse, setters that refuse with a message.

#include "communication/interlocuteur/Interlocuteur.h"
#include "serveurs/relais/services/ServiceFournisseurJournalEvenements.h"
#include "serveurs/relais/services/ServiceSecuriteServeurTCP.h"

#include <boost/json/fwd.hpp>

struct TEvenementRelaisEssai {
  TDateTime Date;
  // 0 information, 1 warning, 2 error.
  Integer Statut = 0;
  String Categorie;
  String Message;
};

struct TEtatSecuriteJournalRelaisEssai {
  Integer NiveauSecurite = 3;
  bool FiltrageDesApplications = false;
  bool GererParInterdiction = false;
  TypeParametreInterdictionApplication InterdictionApplication;
  TypeBlocsIpBlacklistage Blocs;
  QList<TypeIPPosteConnecte> Postes;
  QList<double> DatesSaturation;
  bool RapportErreurAuto = false;
  // Oldest first.
  QList<TEvenementRelaisEssai> Evenements;
  Integer EvenementsParPage = 20;
  // Interface names of the services not served, shared with the other services of the stand-in.
  QStringList ServicesAbsents;
  bool PagesIllisibles = false;
  // When not empty, every setter refuses with it.
  String EchecReglages;

  void Journaliser(const String& ACategorie, const String& AMessage);
};

// Reads the keys of the state file's root AEtat into AResultat; raises as boost or EConvertError does.
void LireEtatSecuriteJournalRelaisEssai(const boost::json::object& AEtat, TEtatSecuriteJournalRelaisEssai& AResultat);

// Serves the security and journal services on AServeur for ATypesDeClient, but those left out.
void RecenserServicesSecuriteJournalRelaisEssai(const IRef<TInterlocuteur>& AServeur,
                                                TEtatSecuriteJournalRelaisEssai& AEtat, Cardinal ATypesDeClient);
