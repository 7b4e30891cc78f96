/*
 * Declares a session with three states and the data that must survive a freeze. Geler, Invalider
 * and Revalider move between the states; Revalider is the way back to valid. Accessors that hand
 * out the who-object, extensions or rights raise while frozen, whereas the identifier, options,
 * reconnection token and state queries answer in every state. A caller can therefore find, age and
 * revalidate a frozen session without catching exceptions.
 */
#pragma once
// The user session object. Created by the session manager; freed with its last interface reference, with its
// who-object and its extensions. See I_SessionUtilisateur.h.

#include "application/sessions/DictExtensionsParcourable.h"
#include "application/sessions/I_RemplisseurSessionUtilisateur.h"
#include "application/sessions/I_SessionUtilisateur.h"
#include "application/sessions/I_TraceurSessionsUtilisateurs.h"
#include "application/sessions/Qui.h"
#include "noyau/types/Types_SessionUtilisateur.h"
#include "plateforme/Possession.h"

class TSessionUtilisateur final : public TImplemente<TObjetInterfacable, ISessionUtilisateur> {
  NORVIK_CLASSE(TSessionUtilisateur, TObjetInterfacable);

  // Takes AQui over. An all-zero AJeton draws a fresh reconnection token. The fillers run once here: those
  // that apply but are not ready wait for ReprendreRemplissage; their exceptions are not caught.
  TSessionUtilisateur(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, const TGUID& AJeton,
                      QList<IRef<IInterface>> ADroits, const TGUID& AIdInterlocuteur, TQui* AQui,
                      const TypeDescriptionUtilisateurSession& ADescription,
                      QList<IRef<IRemplisseurSessionUtilisateur>> ARemplisseurs, Integer AParametreCreation,
                      Byte AOptions);

  // The journal shared by every session; nil: nothing is traced.
  static void SetTraceur(const IRef<ITraceurSessionsUtilisateurs>& ATraceur);
  static IRef<ITraceurSessionsUtilisateurs> GetTraceur();

  // Geler calls this itself, so a caller that goes on to freeze the session would notify the
  // subscribers twice.
  void AnnoncerFermeture() override;
  void Geler() override;
  void Revalider(const TGUID& ANouveauJeton, const TGUID& AIdInterlocuteur,
                 const TypeDescriptionUtilisateurSession& ADescription) override;
  void ReprendreRemplissage() override;
  TypeGenreSessionUtilisateur GetGenre() override;
  TypeIdSession GetIdSession() override { return FIdSession; }
  TGUID GetIdInterlocuteur() override;
  void SetIdInterlocuteur(const TGUID& AIdInterlocuteur) override;
  TDateTime GetHeureCreation() override;
  // Strict comparison: a session frozen at tick 1000 gives true for 1001 and false for 1000. A
  // valid or invalidated session gives false whatever its tick.
  bool EstGeleeAvant(Int64 ATick) override { return FEtat == CEtatGelee && FTickGel < ATick; }
  Integer GetParametreCreation() override;
  bool EstValide() override { return FEtat == CEtatValide; }
  // Changes the state alone: no subscriber is told and nothing is traced. Called on a frozen
  // session, it also lifts the block on the accessors.
  void Invalider() override { FEtat = CEtatInvalidee; }
  TQui* GetQui() override;
  Byte GetOptions() override { return FOptions; }
  void AjouterOption(Integer ABit) override;
  void AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension) override;
  void AjouterExtensionTemporaire(const TGUID& AGuid, const IRef<IInterface>& AExtension) override;
  void SupprimerExtensionTemporaire(const TGUID& AGuid) override;
  TDictExtensionsParcourable* GetExtensions() override;
  TDictExtensionsParcourable* GetExtensionsTemporaires() override;
  void ViderExtensionsTemporaires() override;
  bool GetInformationsSession(TGUID& AGuid, IRef<IInterface>& AInformations) override;
  TypeDescriptionUtilisateurSession GetDescriptionUtilisateur() override;
  QList<IRef<IInterface>> GetDroits() override;
  TGUID GetJetonReconnexion() override { return FJetonReconnexion; }
  IRef<ISessionUtilisateur> DepilerSession() override;
  void EmpilerSession(const IRef<ISessionUtilisateur>& ASession) override { FPileSessions.append(ASession); }
  Integer GetNbSessionsEmpilees() override { return static_cast<Integer>(FPileSessions.size()); }
  void ReinitialiserHeureCreation() override;
  bool ConnaitExtension(const TGUID& AGuid) override;
  bool TryGetExtension(const TGUID& AGuid, IRef<IInterface>& AExtension) override;

private:
  // VerifierValidite refuses the frozen state only, while EstValide accepts the valid state only;
  // an invalidated session lies between the two.
  static constexpr Byte CEtatGelee = 0;
  static constexpr Byte CEtatInvalidee = 1;
  static constexpr Byte CEtatValide = 2;

  // Private, so outside code cannot delete a session or place one on the stack; its life depends
  // on its references.
  ~TSessionUtilisateur() override;
  // Raises "Session invalide" while frozen.
  void VerifierValidite();
  void Remplir();

  TypeGenreSessionUtilisateur FGenre;
  TypeIdSession FIdSession;
  // Fixed at creation; Revalider does not touch it.
  QList<IRef<IInterface>> FDroits;
  TGUID FIdInterlocuteur;
  Int64 FHeureCreation = 0;
  // Meaningful only while frozen; Revalider puts it back to 0.
  Int64 FTickGel = 0;
  Byte FEtat = CEtatValide;
  Integer FParametreCreation;
  TGUID FJetonReconnexion;
  TPossede<TDictExtensionsParcourable> FExtensions;
  TPossede<TDictExtensionsParcourable> FExtensionsTemporaires;
  // Subset of the permanent extensions, filled by AjouterExtension. It must be cleared whenever
  // FExtensions is emptied for a new filling.
  QList<IRef<IDroitAbonneChargementBase>> FDroitsChargementBase;
  // Declared after the dictionaries and so destroyed before them, which is why the destructor
  // empties them explicitly.
  TPossede<TQui> FQui;
  Byte FOptions;
  TypeDescriptionUtilisateurSession FDescription;
  QList<IRef<IRemplisseurSessionUtilisateur>> FRemplisseursEnAttente;
  QList<IRef<ISessionUtilisateur>> FPileSessions;
  // The complete list, kept for the whole life of the session because Revalider starts again from
  // it; FRemplisseursEnAttente holds only those still to run.
  QList<IRef<IRemplisseurSessionUtilisateur>> FRemplisseurs;
};
