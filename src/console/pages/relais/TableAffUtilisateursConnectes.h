#pragma once
// The display table of a server's connected users: the sessions that the server returns, each relay with
// sessions through it turned into a group row holding them (one per kind of user when grouping by mode),
// optionally grouped by kind of user, with the text of every column computed once per row. Sessions whose
// relay the server did not return go under a row of their own for that unknown relay. A failed reading
// empties the table and says so, so that an empty list is never taken for "nobody". Main thread.

#include "listes/listes/tables/XiTableAffListe.h"
#include "serveurs/relais/services/ServiceInfosServeur.h"

#include <QHash>

inline constexpr TChaineRessource UtilisateursConnectes_RS_Jours_D{u"%d jours", u"UtilisateursConnectes_RS_Jours_D"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_Jour_D{u"%d jour", u"UtilisateursConnectes_RS_Jour_D"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_RelaisSansConnexion{
    u"Relais (aucune connexion)", u"UtilisateursConnectes_RS_RelaisSansConnexion"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_RelaisUneConnexion{
    u"Relais (1 connexion)", u"UtilisateursConnectes_RS_RelaisUneConnexion"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_RelaisConnexions_D{
    u"Relais (%d connexions)", u"UtilisateursConnectes_RS_RelaisConnexions_D"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_RelaisInconnu{u"Relais inconnu",
                                                                         u"UtilisateursConnectes_RS_RelaisInconnu"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_NonDisponible{u"Non disponible",
                                                                         u"UtilisateursConnectes_RS_NonDisponible"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_Connecte{u"Connecté", u"UtilisateursConnectes_RS_Connecte"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_ConnecteModeExclusif{
    u"Connecté en mode usage exclusif", u"UtilisateursConnectes_RS_ConnecteModeExclusif"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_ConsultationTemporaire{
    u"En consultation temporaire", u"UtilisateursConnectes_RS_ConsultationTemporaire"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_Administratif{u"Administratif",
                                                                         u"UtilisateursConnectes_RS_Administratif"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_Enseignant{u"Enseignant",
                                                                      u"UtilisateursConnectes_RS_Enseignant"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_VieScolaire{u"Vie scolaire",
                                                                       u"UtilisateursConnectes_RS_VieScolaire"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_Annee_S{u"Année %s", u"UtilisateursConnectes_RS_Annee_S"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_Archive_S{u"Archive du %s",
                                                                     u"UtilisateursConnectes_RS_Archive_S"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_Sauvegarde_S{u"Sauvegarde du %s",
                                                                        u"UtilisateursConnectes_RS_Sauvegarde_S"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_BaseLocale{u"Base locale au client",
                                                                      u"UtilisateursConnectes_RS_BaseLocale"};
inline constexpr TChaineRessource UtilisateursConnectes_RS_ListeIllisible_S{
    u"La liste des utilisateurs connectés n'a pas pu être lue : %s", u"UtilisateursConnectes_RS_ListeIllisible_S"};

// Created with Creer<...>() without automatic freeing; its owner frees it with Free.
class TAffichageListeUtilisateurConnecte final : public TXiTableAffListe<TypeAffUtilisateurConnecte> {
  NORVIK_CLASSE(TAffichageListeUtilisateurConnecte, TXiTableAffListe<TypeAffUtilisateurConnecte>);

  TAffichageListeUtilisateurConnecte();

  // Rebuilds every row from the server; without a service the table stays empty. A failed call leaves the
  // table empty with its error (GetErreurLecture).
  void ChargerDepuisServeur(IServiceInfosServeur* AService);
  // Empty when the last reading succeeded or there was no service.
  const String& GetErreurLecture() const { return FErreurLecture; }

  // The sort columns of the list's two cursors; re-sorts at once.
  void SetColonnesTri(const QList<TypeColonneUtilisateurConnecte>& AColonnes);
  const QList<TypeColonneUtilisateurConnecte>& GetColonnesTri() const { return FColonnesTri; }

  bool GetServeurModeExclusif() const { return FServeurModeExclusif; }
  bool GetAvecVersion() const { return FAvecVersion; }
  void SetAvecVersion(bool AValeur) { FAvecVersion = AValeur; }
  bool GetOrdonnerParMode() const { return FOrdonnerParMode; }
  // Takes effect at the next reading.
  void SetOrdonnerParMode(bool AValeur) { FOrdonnerParMode = AValeur; }

  // The row at that rank of the display (from 1), nil beyond.
  const TypeAffUtilisateurConnecte* LigneAuRang(Integer ARang) const;

  // Declared without grouping field: a relay's row is always a group, a mode's while grouping by mode.
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override;
  Integer ComparerLignes(const TypeAffUtilisateurConnecte& A, const TypeAffUtilisateurConnecte& B) override;
  void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal ANumero,
                            const TypeAffUtilisateurConnecte& AArticle) override;

  // The text of a column of a row, as the table computes it; ARelais: the sessions through a relay's row.
  static void CalculerTextes(TypeAffUtilisateurConnecte& ALigne, Integer ARelais, bool AAvecVersion,
                             bool AServeurModeExclusif);

protected:
  ~TAffichageListeUtilisateurConnecte() override = default;

private:
  void AjouterLigne(TypeAffUtilisateurConnecte ALigne, Integer ARelais);
  Cardinal RattacherAuMode(Byte AGenreUtilisateur);
  Cardinal RattacherAuRelais(const TypeAffUtilisateurConnecte& ASession, Cardinal APereMode);
  Integer ComparerColonne(const TypeAffUtilisateurConnecte& A, const TypeAffUtilisateurConnecte& B,
                          TypeColonneUtilisateurConnecte AColonne) const;

  bool FServeurModeExclusif = false;
  QList<TypeColonneUtilisateurConnecte> FColonnesTri;
  bool FAvecVersion = false;
  bool FOrdonnerParMode = false;
  String FErreurLecture;
  // During a reading: the relays returned with their sessions counted, by gateway, and the group rows made.
  QHash<TGUID, std::pair<TypeAffUtilisateurConnecte, Integer>> FRelais;
  QHash<Byte, Cardinal> FGroupesModes;
  QHash<std::pair<TGUID, Byte>, Cardinal> FGroupesRelais;
};
