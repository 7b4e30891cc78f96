/*
 * Bounds how long a server may stay silent during a series of exchanges. The start of the series,
 * the end of an exchange and the server's progress notices all count as signs of life, and the
 * check interrupts the exchanges once the latest of them is too old.
 */
#include "gui/serveurs/PatienceInterlocuteurAS.h"

#include "noyau/dates/HorlogeApplication.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Format.h"

#include <algorithm>

void TPatienceInterlocuteurAS::Activer() {
  TPatienceInterlocuteur::Activer();
  FSilenceMax = OptionsLibrairies().Interlocuteur.DelaiAttenteMax;
  FDerniereReponse = THorlogeApplication::Maintenant();
}

void TPatienceInterlocuteurAS::TerminerEchange(IInterlocuteur* AInterlocuteur, Integer ANumero) {
  FDerniereReponse = THorlogeApplication::Maintenant();
  TPatienceInterlocuteur::TerminerEchange(AInterlocuteur, ANumero);
}

void TPatienceInterlocuteurAS::VerifierEchanges() {
  TPatienceInterlocuteur::VerifierEchanges();
  // The console's own window, shown, leaves the interruption to the user.
  if (FSilenceMax <= 0 || NombreEchanges() == 0 || PeutAfficherPatience()) return;
  const Int64 DernierSigne = std::max(FDerniereReponse, FProgressions->DernierAvis());
  // The limit is in milliseconds and is announced rounded up: 1500 reads as 2 s, and 1 as 1 s.
  if (THorlogeApplication::Maintenant() - DernierSigne > FSilenceMax)
    InterrompreEchanges(Format(RS_ServeurNeRepondPlus_D, {Integer((FSilenceMax + 999) / 1000)}));
}

bool TPatienceInterlocuteurAS::PeutAfficherPatience() { return !FProgressions->UneFenetreAffichee(); }
