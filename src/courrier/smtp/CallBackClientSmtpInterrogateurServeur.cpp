/*
 * Gathers what a server interrogation reports: errors are kept and traced as they arrive, and
 * AfficherBilan then shows either them or a success message.
 */
#include "courrier/smtp/CallBackClientSmtpInterrogateurServeur.h"

#include "courrier/smtp/TestParametresSMTP.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "noyau/traces/Trace.h"
#include "application/I_MessageSimple.h"

TCallBackClientSmtpInterrogateurServeur::TCallBackClientSmtpInterrogateurServeur(bool ATracer) : TImplemente(true) {
  if (ATracer) FTraceur = CreerTraceurParametresSmtp(NomTraceInterrogateurServeur, FNomFichierTrace);
}

TCallBackClientSmtpInterrogateurServeur::~TCallBackClientSmtpInterrogateurServeur() = default;

void TCallBackClientSmtpInterrogateurServeur::TraiterTrace(const String& ATrace) {
  if (FTraceur) FTraceur->TracerChaine(ATrace);
}

void TCallBackClientSmtpInterrogateurServeur::TraiterErreur(const String& AErreur) {
  if (FTraceur) FTraceur->TracerChaine(AErreur);
  FErreurs.append(AErreur);
}

void TCallBackClientSmtpInterrogateurServeur::AfficherBilan() {
  if (FErreurs.isEmpty())
    AfficherInformation(CallBackClientSmtpInterrogateurServeur_RS_Succes.Chaine());
  else
    AfficherErreur(FErreurs.join(u"\r\n"_s), {});
  if (!FTraceur) return;
  // The tracer is released before the shell opens its file. A second AfficherBilan then shows the
  // result again but stops at the test above, without reopening the trace.
  FTraceur = nullptr;
  OuvrirAvecShell(FNomFichierTrace, {}, {}, {});
}
