/*
 * Gives each queued command its effect: Executer passes the stored arguments to the matching call
 * of the sequencer.
 */
#include "communication/transport/PileActionsSequenceurCommunication.h"

#include "communication/transport/SequenceurCommunication.h"

void TActionDemanderEnvoiDonnees::Executer(TSequenceurCommunication& ASequenceur) {
  // The bytes are moved out, so a send command can run only once.
  ASequenceur.DemanderEnvoiDonnees(FCanal, std::move(FDonnees), FIdEchange);
}

void TActionDemanderEnvoiDonnees::Annuler(IAbonneCommunication* AAbonne) {
  // With identifier 0 nobody waits for the outcome, so nothing is reported.
  if (FIdEchange != 0)
    AAbonne->TraiterErreur(FCanal, RS_CommunicationInterrompue.Chaine(), TypeGraviteErreurCommunication::gecPonctuelle);
}

void TActionDemanderFermetureCanal::Executer(TSequenceurCommunication& ASequenceur) {
  ASequenceur.DemanderFermetureCanal(FCanal, FRaison, FGravite);
}

void TActionDemanderArret::Executer(TSequenceurCommunication& ASequenceur) {
  ASequenceur.DemanderArret(FForcerFermeture);
}
