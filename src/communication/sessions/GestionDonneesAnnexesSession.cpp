/*
 * Carries a user session across a remote call. EcrireDonneesAnnexes writes the current session's
 * identifier into the request; LireDonneesAnnexes turns it back into a transaction whose Debuter
 * switches to that session and whose Terminer puts the earlier one back. Both ends share the
 * session manager, taken from the constructor, the reading context or the extension dictionary.
 */
#include "communication/sessions/GestionDonneesAnnexesSession.h"

#include "communication/sessions/ContexteSerialisationSessionUtilisateur.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Flux.h"

#include <array>

void TGestionDonneesAnnexesSession::EcrireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) {
  // Reader and writer test the same bits: if only one of them skipped the 16 bytes, the rest of
  // the stream would be read out of step.
  if (AAutorisations & CAutorisationsSansSession) return;
  if (!FGestionSessions)
    FGestionSessions =
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IGestionSessionsUtilisateurs>();
  const TypeIdSession IdSession = FGestionSessions->GetIdSessionCourante();
  if (IdSession == TypeIdSession()) throw Exception(GestionDonneesAnnexesSession_RS_AccesInterdit);
  std::array<Byte, TGUID::TailleOctets> Octets;
  IdSession.EcrireOctets(Octets.data());
  AFormateur.EcrireTampon(Octets.data(), static_cast<Integer>(Octets.size()));
}

IRef<ITransactionBackendServices> TGestionDonneesAnnexesSession::LireDonneesAnnexes(IFormatter& AFormateur,
                                                                                    Integer AAutorisations) {
  if (AAutorisations & CAutorisationsSansSession) return nullptr;
  TStream& Flux = AFormateur.GetFlux();
  // Checked before the read, so that a truncated annex gives the same refusal as an all-zero
  // identifier.
  if (Flux.GetSize() - Flux.GetPosition() < static_cast<Int64>(TGUID::TailleOctets))
    throw Exception(GestionDonneesAnnexesSession_RS_AccesInterdit);
  std::array<Byte, TGUID::TailleOctets> Octets;
  AFormateur.LireTampon(Octets.data(), static_cast<Integer>(Octets.size()));
  const TypeIdSession IdSession = TGUID::LireOctets(Octets.data());
  if (IdSession == TypeIdSession()) throw Exception(GestionDonneesAnnexesSession_RS_AccesInterdit);
  if (!FGestionSessions)
    FGestionSessions =
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IGestionSessionsUtilisateurs>();
  return Creer<TTransactionBackendServicesIdSession>(FGestionSessions, IdSession);
}

void TGestionDonneesAnnexesSession::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TImplemente::Deserialiser(AFormateur, AFormat);
  // Cleared first, so that a context without a manager leads to the dictionary lookup at first
  // use.
  FGestionSessions = nullptr;
  IRef<IInterface> Gestion;
  if (const IRef<IContexteSerialisation> Contexte = AFormateur.GetContexte())
    if (Contexte->TryGetInterface(QString::fromUtf16(CNomGestionSessionsUtilisateurs), Gestion))
      FGestionSessions = Interroger<IGestionSessionsUtilisateurs>(Gestion);
}

void TTransactionBackendServicesIdSession::Debuter(const IRef<IJournalInvocationsServices>& AJournal) {
  // Saved before the switch. ActiverSession raises on an unknown identifier before it changes the
  // current session.
  FSauvegarde = FGestionSessions->SauverSessionCourante();
  FGestionSessions->ActiverSession(FIdSession, true);
  if (AJournal)
    AJournal->JournaliserTexte(String(GestionDonneesAnnexesSession_RS_InvocationPourSession) +
                               GUIDToString(FIdSession));
}

void TTransactionBackendServicesIdSession::Terminer(bool) { FGestionSessions->RestaurerSessionCourante(FSauvegarde); }

void DeclarerMetaInfosGestionDonneesAnnexesSession() { TGestionDonneesAnnexesSession::DeclarerMetaInfoClasse(); }
