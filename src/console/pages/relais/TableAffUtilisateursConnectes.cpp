/*
 * Turns the sessions reported by a server into the rows of a display tree, and orders them.
 * ChargerDepuisServeur empties the table, reads the sessions, counts in FRelais those carried by
 * each gateway, then passes them one by one to AjouterLigne, which computes the texts and picks
 * the parent row. RattacherAuMode and RattacherAuRelais make the group rows on demand and remember
 * their numbers in two maps, so that later sessions find them. The counts must be complete before
 * the first row is added. ComparerLignes and GetInfosCumul then work on the stored texts and
 * fields.
 */
#include "console/pages/relais/TableAffUtilisateursConnectes.h"

#include "application/ImplInformationApplication.h"
#include "plateforme/DateHeure.h"

#include <algorithm>
#include <cmath>

namespace {

using enum TypeColonneUtilisateurConnecte;
using enum TypeGenreApplicationNorvik;

// CalculerTextes shows these kinds as plainly connected and gives them "-" as mode, without
// looking at their status or kind of user.
bool EstServiceSansUtilisateur(TypeGenreApplicationNorvik AGenre) {
  return AGenre == GAN_Relais || AGenre == GAN_ServeurHttp || AGenre == GAN_ServiceWeb ||
         AGenre == GAN_ClientEchangeData;
}

bool EstAutorise(TypeStatutConnexion AStatut) {
  return AStatut == TypeStatutConnexion::AutoriseModif || AStatut == TypeStatutConnexion::AutoriseModifRestreinte ||
         AStatut == TypeStatutConnexion::AutoriseConsult;
}

String TexteMode(Byte AGenreUtilisateur) {
  switch (AGenreUtilisateur) {
  case 0: return UtilisateursConnectes_RS_Administratif.Chaine();
  case 1: return UtilisateursConnectes_RS_Enseignant.Chaine();
  case 2: return UtilisateursConnectes_RS_VieScolaire.Chaine();
  default: return String();
  }
}

String TexteDuree(const TypeAffUtilisateurConnecte& ALigne) {
  if (ALigne.HeureConnexion == TDateTime()) return u"-"_s;
  if (!EstAutorise(ALigne.Statut)) return String();
  // The floor at 0 covers a connection time ahead of the local clock. The whole part counts the
  // days and the rest is a time: 2.25 gives 2 days and 0.25, which is six hours.
  const double Ecoule = std::max(0.0, Now() - ALigne.HeureConnexion);
  const Integer Jours = Integer(std::floor(Ecoule));
  String Texte;
  if (Jours >= 2)
    Texte = Format(UtilisateursConnectes_RS_Jours_D, {Jours});
  else if (Jours == 1)
    Texte = Format(UtilisateursConnectes_RS_Jour_D, {Jours});
  return Texte + TimeToStr(TDateTime(Ecoule - Jours));
}

String TexteBase(const TypeAffUtilisateurConnecte& ALigne) {
  using enum TypeGenreBaseDemandee;
  if (ALigne.GenreClient == GAN_Relais) return u"-"_s;
  // Tested before the switch, so that no year, archive or backup text is built around an empty
  // name.
  if (ALigne.StrBase.isEmpty())
    return ALigne.GenreBaseDemandee == GBD_BaseLocaleClient ? UtilisateursConnectes_RS_BaseLocale.Chaine()
                                                            : UtilisateursConnectes_RS_NonDisponible.Chaine();
  switch (ALigne.GenreBaseDemandee) {
  case GBD_BaseAnneePrecedente: return Format(UtilisateursConnectes_RS_Annee_S, {ALigne.StrBase});
  case GBD_BaseArchive: return Format(UtilisateursConnectes_RS_Archive_S, {ALigne.StrBase});
  case GBD_BaseSauvegarde: return Format(UtilisateursConnectes_RS_Sauvegarde_S, {ALigne.StrBase});
  case GBD_BaseLocaleClient: return UtilisateursConnectes_RS_BaseLocale.Chaine();
  default: return ALigne.StrBase;
  }
}

// The version from five characters before its first "-", the whole text when that "-" comes too early.
String TexteVersion(const String& AVersion) {
  // indexOf gives -1 when there is no "-", which the test below catches too. In "abc 1.2.3-x" the
  // "-" is at 9, so the text is cut at 4 and "1.2.3-x" remains.
  const qsizetype Tiret = AVersion.indexOf(u'-');
  return Tiret < 5 ? AVersion : AVersion.mid(Tiret - 5);
}

// Reduces a comparison to -1, 0 or 1, so that ComparerLignes can multiply it by a sort direction.
Integer Signe(Integer AValeur) { return AValeur < 0 ? -1 : (AValeur > 0 ? 1 : 0); }

}  // namespace

TAffichageListeUtilisateurConnecte::TAffichageListeUtilisateurConnecte() {
  DeclarerChampsTechniques(u"Pere"_s, String(), u"Deployable"_s, u"Deploye"_s, u"ValeurTri"_s, u"Visible"_s);
  SetColonnesTri({TCUC_Poste, TCUC_NomUtil});
}

// Shared by plain rows and relay group rows. ALigne must already hold the server's fields, and a
// text that differs from the computed one must be set after the call, which would otherwise
// overwrite it.
void TAffichageListeUtilisateurConnecte::CalculerTextes(TypeAffUtilisateurConnecte& ALigne, Integer ARelais,
                                                        bool AAvecVersion, bool AServeurModeExclusif) {
  auto Texte = [&ALigne](TypeColonneUtilisateurConnecte AColonne) -> String& {
    return ALigne.StrAffiche[std::size_t(AColonne)];
  };
  Texte(TCUC_Appli) = String();
  // Reset first, so that without versions the row keeps none from an earlier computation.
  ALigne.Version = TypeVersion();
  if (AAvecVersion) {
    Texte(TCUC_Appli) = TexteVersion(ALigne.StrVersion);
    TypeVersion::TryParse(Texte(TCUC_Appli), ALigne.Version);
  }
  Texte(TCUC_DureeCnx) = TexteDuree(ALigne);
  String Utilisateur;
  // ARelais matters only here: 0, 1 and 3 give "Relais (aucune connexion)", "Relais (1 connexion)"
  // and "Relais (3 connexions)".
  if (ALigne.GenreClient == GAN_Relais)
    Utilisateur = ARelais == 0   ? UtilisateursConnectes_RS_RelaisSansConnexion.Chaine()
                  : ARelais == 1 ? UtilisateursConnectes_RS_RelaisUneConnexion.Chaine()
                                 : Format(UtilisateursConnectes_RS_RelaisConnexions_D, {ARelais});
  else if (ALigne.GenreClient == GAN_ServeurHttp)
    Utilisateur = GetNomProduit(ALigne.Produit) + u".net"_s;
  else
    Utilisateur = ALigne.StrIdentite;
  Texte(TCUC_NomUtil) = Utilisateur.isEmpty() ? UtilisateursConnectes_RS_NonDisponible.Chaine() : Utilisateur;
  // The order of the tests decides. A service is connected whatever its status, then a session in
  // exclusive mode is named as such, and only after that does the server's exclusive mode turn the
  // two modification statuses into a temporary consultation. AutoriseConsult keeps its usual
  // label.
  if (EstServiceSansUtilisateur(ALigne.GenreClient))
    Texte(TCUC_EtatCnx) = UtilisateursConnectes_RS_Connecte.Chaine();
  else if (ALigne.ModeExclusif)
    Texte(TCUC_EtatCnx) = UtilisateursConnectes_RS_ConnecteModeExclusif.Chaine();
  else if (AServeurModeExclusif && (ALigne.Statut == TypeStatutConnexion::AutoriseModif ||
                                    ALigne.Statut == TypeStatutConnexion::AutoriseModifRestreinte))
    Texte(TCUC_EtatCnx) = UtilisateursConnectes_RS_ConsultationTemporaire.Chaine();
  else
    Texte(TCUC_EtatCnx) = GetLibelleEtatAutorisation(ALigne.Statut);
  Texte(TCUC_Poste) = ALigne.Poste;
  Texte(TCUC_Mode) = EstServiceSansUtilisateur(ALigne.GenreClient) ? u"-"_s : TexteMode(ALigne.GenreUtilisateur);
  Texte(TCUC_Base) = TexteBase(ALigne);
}

void TAffichageListeUtilisateurConnecte::ChargerDepuisServeur(IServiceInfosServeur* AService) {
  // The two group maps hold numbers of rows that go with this call, so they are emptied along with
  // it; a number left over would attach sessions to a parent that is gone.
  Vider();
  FRelais.clear();
  FGroupesModes.clear();
  FGroupesRelais.clear();
  FErreurLecture.clear();
  if (AService) {
    TAffUtilisateurConnecteDynArray Recus;
    try {
      AService->GetInfosClientsConnectes({TypeFiltreAffSession::FAS_ClientExecutable},
                                         TSortie<bool>(FServeurModeExclusif),
                                         TSortie<TAffUtilisateurConnecteDynArray>(Recus));
    } catch (const Exception& E) {
      // The exception stops here and becomes a text for the caller to show. Whatever was received
      // is dropped, so that a partial list is not displayed.
      FErreurLecture = Format(UtilisateursConnectes_RS_ListeIllisible_S, {E.Message()});
      Recus.clear();
    }
    // A relay's own session before those it carries, then by kind of user and identity.
    std::stable_sort(Recus.begin(), Recus.end(), [](const auto& A, const auto& B) {
      if (A.IdentifiantPasserelle != B.IdentifiantPasserelle)
        return GUIDToString(A.IdentifiantPasserelle) < GUIDToString(B.IdentifiantPasserelle);
      if (A.ConnexionDirecte != B.ConnexionDirecte) return A.ConnexionDirecte;
      if (A.GenreUtilisateur != B.GenreUtilisateur) return A.GenreUtilisateur < B.GenreUtilisateur;
      return A.StrIdentite < B.StrIdentite;
    });
    // operator[] creates a missing entry with a count of 0, so FRelais ends up holding exactly the
    // gateways that carry sessions.
    for (const TypeAffUtilisateurConnecte& Recu : Recus)
      if (!Recu.ConnexionDirecte) ++FRelais[Recu.IdentifiantPasserelle].second;
    // Needs the counts above, because contains() is what keeps out relays without sessions. For a
    // relay with three sessions the entry becomes its row and 3. If the relay was not returned,
    // the row stays a default one, which RattacherAuRelais recognises.
    for (const TypeAffUtilisateurConnecte& Recu : Recus)
      if (Recu.GenreClient == GAN_Relais && Recu.ConnexionDirecte && FRelais.contains(Recu.IdentifiantPasserelle))
        FRelais[Recu.IdentifiantPasserelle].first = Recu;
    for (const TypeAffUtilisateurConnecte& Recu : Recus) {
      const bool Porteur = Recu.GenreClient == GAN_Relais && Recu.ConnexionDirecte;
      // value() gives a default pair for an absent gateway, so a relay without sessions is passed
      // 0 and stays a plain row.
      AjouterLigne(Recu, Porteur ? FRelais.value(Recu.IdentifiantPasserelle).second : 0);
    }
  }
  FRelais.clear();
  ValiderModifications();
}

void TAffichageListeUtilisateurConnecte::AjouterLigne(TypeAffUtilisateurConnecte ALigne, Integer ARelais) {
  // Only the server's fields are kept.
  ALigne.ValeurTri = 0;
  ALigne.Visible = true;
  ALigne.Deploye = true;
  ALigne.Deployable = false;
  ALigne.Pere = 0;
  ALigne.GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_aucun;
  CalculerTextes(ALigne, ARelais, FAvecVersion, FServeurModeExclusif);
  // A relay with sessions becomes their group row when the first of them is attached.
  if (ALigne.GenreClient == GAN_Relais && ALigne.ConnexionDirecte && ARelais > 0) return;
  // Comes after the return above, so that a relay about to become a group row does not open a mode
  // group on its own account.
  const Cardinal PereMode = FOrdonnerParMode ? RattacherAuMode(ALigne.GenreUtilisateur) : 0;
  // A direct session hangs under its mode group, or has 0 as parent without one. A session through
  // a gateway hangs under the relay's group, which itself takes PereMode as parent: mode, relay,
  // session.
  ALigne.Pere = ALigne.ConnexionDirecte ? PereMode : RattacherAuRelais(ALigne, PereMode);
  Ajouter(ALigne);
}

Cardinal TAffichageListeUtilisateurConnecte::RattacherAuMode(Byte AGenreUtilisateur) {
  // The first session of a kind creates the group; the following ones get its number back from the
  // map.
  if (const auto Trouve = FGroupesModes.constFind(AGenreUtilisateur); Trouve != FGroupesModes.cend()) return *Trouve;
  TypeAffUtilisateurConnecte Groupe;
  Groupe.Visible = true;
  Groupe.Deploye = true;
  Groupe.Deployable = true;
  Groupe.GenreUtilisateur = AGenreUtilisateur;
  Groupe.GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_mode;
  // ComparerLignes orders the mode groups by this text and ConstruireInfosCumul draws it.
  Groupe.StrAffiche[std::size_t(TCUC_Mode)] = TexteMode(AGenreUtilisateur);
  const Cardinal Numero = Ajouter(Groupe);
  FGroupesModes.insert(AGenreUtilisateur, Numero);
  return Numero;
}

Cardinal TAffichageListeUtilisateurConnecte::RattacherAuRelais(const TypeAffUtilisateurConnecte& ASession,
                                                               Cardinal APereMode) {
  // Without grouping by mode the kind is forced to 0, so that all the sessions of a gateway share
  // one key. With it, a relay carrying kinds 0 and 1 gets two group rows, one under each mode.
  const Byte Genre = FOrdonnerParMode ? ASession.GenreUtilisateur : Byte(0);
  const std::pair<TGUID, Byte> Cle{ASession.IdentifiantPasserelle, Genre};
  if (const auto Trouve = FGroupesRelais.constFind(Cle); Trouve != FGroupesRelais.cend()) return *Trouve;
  // value() returns a copy, which the const reference keeps alive to the end of the method.
  const auto& [Relais, Sessions] = FRelais.value(ASession.IdentifiantPasserelle);
  TypeAffUtilisateurConnecte Groupe = Relais;
  // An entry made by the counting alone still has its default row, which is taken as the sign that
  // the relay was not returned.
  const bool Inconnu = Groupe.GenreClient != GAN_Relais;
  if (Inconnu) {
    Groupe = TypeAffUtilisateurConnecte();
    Groupe.GenreClient = GAN_Relais;
    Groupe.ConnexionDirecte = true;
    Groupe.IdentifiantPasserelle = ASession.IdentifiantPasserelle;
  }
  CalculerTextes(Groupe, Sessions, FAvecVersion, FServeurModeExclusif);
  // Must follow CalculerTextes, which has just written a relay's usual text with its count in this
  // column.
  if (Inconnu) Groupe.StrAffiche[std::size_t(TCUC_NomUtil)] = UtilisateursConnectes_RS_RelaisInconnu.Chaine();
  // The group carries the kind it is filed under, not the one the relay's own session came with.
  Groupe.GenreUtilisateur = Genre;
  Groupe.Visible = true;
  Groupe.Deploye = true;
  Groupe.Deployable = true;
  Groupe.Pere = APereMode;
  Groupe.GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_relais;
  const Cardinal Numero = Ajouter(Groupe);
  FGroupesRelais.insert(Cle, Numero);
  return Numero;
}

void TAffichageListeUtilisateurConnecte::SetColonnesTri(const QList<TypeColonneUtilisateurConnecte>& AColonnes) {
  // Stored before SetClesTri, because ComparerLignes reads this list when the rows are sorted
  // again. A missing first or second column is passed as -1.
  FColonnesTri = AColonnes;
  SetClesTri({AColonnes.size() > 0 ? Integer(AColonnes[0]) : -1, AColonnes.size() > 1 ? Integer(AColonnes[1]) : -1});
}

const TypeAffUtilisateurConnecte* TAffichageListeUtilisateurConnecte::LigneAuRang(Integer ARang) const {
  return Article(GetNumeroAuRang(ARang), TypeArticleAbsent::abNil);
}

Integer TAffichageListeUtilisateurConnecte::ComparerColonne(const TypeAffUtilisateurConnecte& A,
                                                            const TypeAffUtilisateurConnecte& B,
                                                            TypeColonneUtilisateurConnecte AColonne) const {
  switch (AColonne) {
  // With A connected at 10:00 and B at 9:00 the result is -1: the shorter session comes first.
  case TCUC_DureeCnx:
    // A later connection is a shorter duration.
    return B.HeureConnexion < A.HeureConnexion ? -1 : (A.HeureConnexion < B.HeureConnexion ? 1 : 0);
  case TCUC_Appli: {
    // This column is not ordered by its displayed text but by product name, then code of the kind
    // of application, then parsed version. The version counts only when it is shown, since
    // CalculerTextes leaves it at its default otherwise.
    if (const Integer Produits = Signe(GetNomProduit(A.Produit).localeAwareCompare(GetNomProduit(B.Produit))))
      return Produits;
    if (const Integer Genres = Signe(
            GetCodeDeGenreApplication(A.GenreClient).localeAwareCompare(GetCodeDeGenreApplication(B.GenreClient))))
      return Genres;
    return FAvecVersion ? Signe(A.Version.Comparer(B.Version)) : 0;
  }
  default: return Signe(A.StrAffiche[std::size_t(AColonne)].localeAwareCompare(B.StrAffiche[std::size_t(AColonne)]));
  }
}

Integer TAffichageListeUtilisateurConnecte::ComparerLignes(const TypeAffUtilisateurConnecte& A,
                                                           const TypeAffUtilisateurConnecte& B) {
  // Mode groups follow their own text alone, whatever the chosen columns and directions.
  if (A.GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_mode)
    return Signe(A.StrAffiche[std::size_t(TCUC_Mode)].localeAwareCompare(B.StrAffiche[std::size_t(TCUC_Mode)]));
  // The first column that differs decides. Sort directions are numbered from 1, hence I + 1.
  for (qsizetype I = 0; I < FColonnesTri.size(); ++I)
    if (const Integer Resultat = ComparerColonne(A, B, FColonnesTri[I])) return Resultat * GetSensTri(Integer(I) + 1);
  // Ties are settled by name, then by duration, without applying a sort direction.
  if (const Integer Resultat = ComparerColonne(A, B, TCUC_NomUtil)) return Resultat;
  return ComparerColonne(A, B, TCUC_DureeCnx);
}

bool TAffichageListeUtilisateurConnecte::GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) {
  const TypeAffUtilisateurConnecte* const Ligne = Article(ANumero, TypeArticleAbsent::abNil);
  if (!Ligne) return false;
  const bool Groupe = Ligne->GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_relais ||
                      (Ligne->GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_mode && FOrdonnerParMode);
  if (Groupe) ConstruireInfosCumul(AInfosCumul, ANumero, *Ligne);
  return Groupe;
}

void TAffichageListeUtilisateurConnecte::ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal,
                                                              const TypeAffUtilisateurConnecte& AArticle) {
  AInfosCumul = TypeInfoCumul();
  switch (AArticle.GenreCumul) {
  case TypeGenreCumulUtilisateurConnecte::gcuc_relais:
    // The levels shift by one under a mode group: 1 and 2 when relays are at the top, 2 and 3 when
    // grouping by mode.
    AInfosCumul.CreateLevel(AArticle.Deploye, Integer(FOrdonnerParMode) + 1, Integer(FOrdonnerParMode) + 2,
                            TypeDessinCumul::dcCustom);
    AInfosCumul.OptionsCumul = {TypeOptionCumul::ocSelectionnable, TypeOptionCumul::ocDeployable};
    AInfosCumul.AvecCouleurs = false;
    AInfosCumul.CustomColIndex = 0;
    break;
  case TypeGenreCumulUtilisateurConnecte::gcuc_mode:
    if (!FOrdonnerParMode) break;
    AInfosCumul.CreateLevel(AArticle.Deploye, 1, 2, TypeDessinCumul::dcLigne);
    // Unlike a relay's row, a mode's row can be folded but not selected.
    AInfosCumul.OptionsCumul = {TypeOptionCumul::ocDeployable};
    AInfosCumul.Texte = AArticle.StrAffiche[std::size_t(TCUC_Mode)];
    break;
  default: break;
  }
}
