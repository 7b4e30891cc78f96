#pragma once
// The event journal of an administered server as an attachment of a support request: read from its source
// when the request is sent, saved as one XML file. Selected at creation. Main thread.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/assistance/I_PieceJointeCourrierAssistance.h"
#include "objets/journaux/I_AdminJournalEvenement.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource PieceJointeJournalEvenement_RS_Libelle{u"Joindre le journal d'évènements",
                                                                         u"PieceJointeJournalEvenement_RS_Libelle"};

class TPieceJointeJournalEvenement final : public TImplemente<TObjetInterfacable, IPieceJointeCourrierAssistance> {
  NORVIK_CLASSE(TPieceJointeJournalEvenement, TObjetInterfacable);

  explicit TPieceJointeJournalEvenement(const IRef<ISourceJournalEvenements>& ASource)
      : TImplemente(true), FSource(ASource) {}

  bool GetJointe() override { return FJointe; }
  void SetJointe(bool AValeur) override { FJointe = AValeur; }
  bool EstDisponible() override { return true; }
  bool AvecCaseACocher() override { return true; }
  String GetLibelle() override { return PieceJointeJournalEvenement_RS_Libelle; }
  String GetNomFichier() override { return u"JournalEvenements.xml"_s; }
  // The whole journal; false when the source or the saving fails.
  bool EcrireContenu(TStream& AFlux) override;

protected:
  ~TPieceJointeJournalEvenement() override = default;

private:
  IRef<ISourceJournalEvenements> FSource;
  bool FJointe = true;
};
