/*
 * Adds a wait service to the base life cycle and turns a failed step into a line of text and an
 * exit code. The three handlers differ only in their message template and code, and share Signaler
 * for the rest.
 */
#include "application/ApplicationNorvikConsole.h"

#include "application/AttentesApplication.h"
#include "plateforme/Format.h"
#include "plateforme/Processus.h"

#include <cstdio>

namespace {

void Signaler(const TChaineRessource& AModele, const String& AClasse, const String& AMessage, Integer ACode) {
  // For class EErreur and message "x", the run template gives "Échec - [EErreur] x", encoded as
  // UTF-8.
  const QByteArray Ligne = Format(AModele, {AClasse, AMessage}).toUtf8() + '\n';
  std::fwrite(Ligne.constData(), 1, size_t(Ligne.size()), stdout);
  // Flushed at once so that the line does not wait in the buffer while finalisation goes on.
  std::fflush(stdout);
  SetCodeSortieProcessus(ACode);
}

}  // namespace

void TApplicationNorvikConsole::Initialiser() {
  TApplicationNorvik::Initialiser();
  AjouterExtension(IAttente::IID, IRef<IAttente>(new TAttenteApplicationConsole()));
}

void TApplicationNorvikConsole::Finaliser() {
  SupprimerExtension(IAttente::IID);
  TApplicationNorvik::Finaliser();
}

void TApplicationNorvikConsole::SurEchecInitialisation(const String& AClasse, const String& AMessage) {
  Signaler(RS_EchecInitialisation_SS, AClasse, AMessage, 1);
}

void TApplicationNorvikConsole::SurEchecDeroulement(const String& AClasse, const String& AMessage) {
  Signaler(RS_EchecDeroulement_SS, AClasse, AMessage, 2);
}

void TApplicationNorvikConsole::SurEchecFinalisation(const String& AClasse, const String& AMessage) {
  Signaler(RS_EchecFinalisation_SS, AClasse, AMessage, 3);
}
