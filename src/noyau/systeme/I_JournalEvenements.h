#pragma once
// The application's writer of event-log entries, found in the extension registry.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Interface.h"

// The priority texts that EcrireEvenement recognises, compared exactly.
inline constexpr TChaineRessource RS_PrioriteInfo{u"Informations", u"RS_PrioriteInfo"};
inline constexpr TChaineRessource RS_PrioriteWarning{u"Avertissement", u"RS_PrioriteWarning"};
inline constexpr TChaineRessource RS_PrioriteErreur{u"Anomalie", u"RS_PrioriteErreur"};
inline constexpr TChaineRessource RS_PrioriteSuccesSecurite{u"SuccesSecurite", u"RS_PrioriteSuccesSecurite"};
inline constexpr TChaineRessource RS_PrioriteEchecSecurite{u"EchecSecurite", u"RS_PrioriteEchecSecurite"};

struct IJournalEvenements : IInterface {
  static constexpr TGUID IID = TGUID::De("{BE4C30A3-9420-45EA-9283-8518D5A630CE}");

  // APriorite is one of the RS_Priorite texts; any other text writes an error entry.
  virtual void EcrireEvenement(const String& ACategorie, const String& APriorite, const String& ATexte1,
                               const String& ATexte2) = 0;
  // Opens the system's log viewer; raises when it cannot be started.
  virtual bool AfficherObservateurEvenements() = 0;

protected:
  ~IJournalEvenements() = default;
};
