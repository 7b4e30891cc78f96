#pragma once
// One line of the connected-users list of a server, as the server builds it and sends it to the console in
// the out-parameter of GetInfosClientsConnectes; the columns of that list with their titles, hints and
// default widths.

#include "application/I_InformationApplication.h"
#include "noyau/calcul/Version.h"
#include "noyau/types/Type_GenreBaseDemandee.h"
#include "noyau/types/Type_StatutConnexion.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Guid.h"

#include <boost/describe/class.hpp>

#include <array>

enum class TypeColonneUtilisateurConnecte : Byte {
  TCUC_Poste,
  TCUC_NomUtil,
  TCUC_Base,
  TCUC_Mode,
  TCUC_EtatCnx,
  TCUC_DureeCnx,
  TCUC_Appli
};
BOOST_DESCRIBE_ENUM(TypeColonneUtilisateurConnecte, TCUC_Poste, TCUC_NomUtil, TCUC_Base, TCUC_Mode, TCUC_EtatCnx,
                    TCUC_DureeCnx, TCUC_Appli)

inline constexpr int CNombreColonnesUtilisateurConnecte = 7;

// How a line gathers others: an ordinary line, the users connected through a relay, the users of one mode.
enum class TypeGenreCumulUtilisateurConnecte : Byte { gcuc_aucun, gcuc_relais, gcuc_mode };
BOOST_DESCRIBE_ENUM(TypeGenreCumulUtilisateurConnecte, gcuc_aucun, gcuc_relais, gcuc_mode)

struct TypeAffUtilisateurConnecte {
  Integer ValeurTri = 0;
  bool Visible = false;
  bool Deploye = false;
  bool Deployable = false;
  // The article number of the grouping line.
  Cardinal Pere = 0;
  bool ConnexionDirecte = false;
  TGUID IdentifiantPasserelle;
  // What a disconnection names.
  TGUID IdSession;
  Cardinal IdentUtilisateur = 0;
  TypeGenreApplicationNorvik GenreClient = TypeGenreApplicationNorvik::GAN_Monoposte;
  TypeStatutConnexion Statut = TypeStatutConnexion::AutoriseModif;
  TypeProduitNorvik Produit = TypeProduitNorvik::PZV_NONASSIGNE;
  String Poste;
  String Espace;
  String StrVersion;
  String StrIdentite;
  String StrBase;
  TypeGenreBaseDemandee GenreBaseDemandee = TypeGenreBaseDemandee::GBD_Nul;
  Byte GenreUtilisateur = 0;
  TDateTime HeureConnexion;
  bool ModeExclusif = false;
  bool ModeExclusifVerrouille = false;
  // The text of each column, by TypeColonneUtilisateurConnecte.
  std::array<String, CNombreColonnesUtilisateurConnecte> StrAffiche;
  TypeGenreCumulUtilisateurConnecte GenreCumul = TypeGenreCumulUtilisateurConnecte::gcuc_aucun;
  TypeVersion Version;
};
BOOST_DESCRIBE_STRUCT(TypeAffUtilisateurConnecte, (),
                      (ValeurTri, Visible, Deploye, Deployable, Pere, ConnexionDirecte, IdentifiantPasserelle,
                       IdSession, IdentUtilisateur, GenreClient, Statut, Produit, Poste, Espace, StrVersion,
                       StrIdentite, StrBase, GenreBaseDemandee, GenreUtilisateur, HeureConnexion, ModeExclusif,
                       ModeExclusifVerrouille, StrAffiche, GenreCumul, Version))

using TAffUtilisateurConnecteDynArray = QList<TypeAffUtilisateurConnecte>;

// The column of that enumeration name; TCUC_Poste when no name matches.
TypeColonneUtilisateurConnecte ChaineVersTypeColonneUtilisateurConnecte(const String& ATexte);
String TypeColonneUtilisateurConnecteVersChaine(TypeColonneUtilisateurConnecte AColonne);
// Empty for a value outside the enumeration.
String GetTitre(TypeColonneUtilisateurConnecte AColonne);
String GetHint(TypeColonneUtilisateurConnecte AColonne);
// At 96 DPI; 80 for a value outside the enumeration.
Integer GetLargeurDefaut(TypeColonneUtilisateurConnecte AColonne);

// The text of an authorisation state: connected to modify or to consult, one request of each kind, or a
// connection under way.
String GetLibelleEtatAutorisation(TypeStatutConnexion AStatut);
