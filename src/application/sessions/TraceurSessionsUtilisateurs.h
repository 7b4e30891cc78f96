#pragma once
// The daily text journal of the life of user sessions, in "Journaux/SessionsUtilisateurs" under the folder
// its provider gives: one file a day, 10 MiB kept over all files, lines stamped in ISO 8601. It starts
// switched off; nothing is written while it is off. A line that cannot be built or written is lost: tracing
// never fails a session or the manager.

#include "application/sessions/I_TraceurSessionsUtilisateurs.h"
#include "objets/journaux/JournalCommun.h"

// Gives the base folder of the journals.
struct IFournisseurDossierJournaux : IInterface {
  static constexpr TGUID IID = TGUID::De("{C3E1A86B-4F27-4D0E-9B5A-7D2F61E8A934}");

  virtual String GetDossier() = 0;

protected:
  ~IFournisseurDossierJournaux() = default;
};

// A folder fixed at creation.
class TFournisseurDossierJournauxFixe final : public TImplemente<TObjetInterfacable, IFournisseurDossierJournaux> {
  NORVIK_CLASSE(TFournisseurDossierJournauxFixe, TObjetInterfacable);

  explicit TFournisseurDossierJournauxFixe(String ADossier) : TImplemente(true), FDossier(std::move(ADossier)) {}

  String GetDossier() override { return FDossier; }

private:
  String FDossier;
};

class TTraceurSessionsUtilisateurs final : public TImplemente<TObjetInterfacable, ITraceurSessionsUtilisateurs> {
  NORVIK_CLASSE(TTraceurSessionsUtilisateurs, TObjetInterfacable);

  explicit TTraceurSessionsUtilisateurs(IFournisseurDossierJournaux* AFournisseur);

  // Switching it writes "Trace activée" or "Trace désactivée" on a change only.
  void SetActif(bool AActif);
  IRef<IAdministrationJournal> GetJournal() const { return FJournal; }

  void TracerCreationSession(ISessionUtilisateur* ASession) override;
  void TracerAffectationSessionLocale(const TypeIdSession& AIdSession) override;
  void TracerRemplissage(ISessionUtilisateur* ASession, TQui* AQui, Integer ANombreRestants) override;
  void TracerEtapeRemplissage(ISessionUtilisateur* ASession, TQui* AQui, Integer ANombreRestants) override;
  void TracerNouvelleSession(const TypeIdSession& AIdSession, Integer AOuvertes, Integer AGelees) override;
  void TracerPurge(Integer AOuvertes, Integer AGelees) override;
  void TracerSessionInvalide(const TypeIdSession& AIdSession) override;
  void TracerSessionRevalidee(ISessionUtilisateur* ASession, bool AJetonChange) override;
  void TracerSessionDegelee(const TypeIdSession& AIdSession, Integer AOuvertes, Integer AGelees) override;
  void TracerSessionGelee(const TypeIdSession& AIdSession, Integer AOuvertes, Integer AGelees) override;
  void TracerSessionOubliee(const TypeIdSession& AIdSession, Integer AOuvertes, Integer AGelees) override;
  void TracerSuppressionSession(const TypeIdSession& AIdSession) override;
  // Changes of current session are not journalled.
  void TracerChangementSessionCourante(ISessionUtilisateur*, ISessionUtilisateur*, Integer) override {}
  void TracerSessionInvalideUtilisee(const TypeIdSession& AIdSession) override;

private:
  void Ecrire(const TChaineRessource& AFormat, std::initializer_list<TVarRec> AArguments);

  IRef<TJournalHttpPeriodiqueSimple> FJournal;
};
