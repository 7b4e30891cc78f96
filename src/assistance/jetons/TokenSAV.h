#pragma once
// A support token: a temporary access to the customer's data granted to the maker's support service, as one row
// of the token window's table, and the columns of that window's list, which are also its sort keys.

#include "plateforme/DateHeure.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

struct TypeTokenSAV {
  // Given by the token manager: a row it hides is not listed.
  bool Visible = true;
  Integer ChampTri = 0;
  // Handed back for the ticked rows.
  Cardinal Numero = 0;
  String GenreRessource;
  String Nom;
  String Prenom;
  String Droits;
  TDateTime DateFinValidite;
  bool Coche = false;
};
BOOST_DESCRIBE_STRUCT(TypeTokenSAV, (),
                      (Visible, ChampTri, Numero, GenreRessource, Nom, Prenom, Droits, DateFinValidite, Coche))

enum class TypeColonneListeTokenSAV : Byte { colCoche, colGenre, colNom, colPrenom, colNature, colValidite };
BOOST_DESCRIBE_ENUM(TypeColonneListeTokenSAV, colCoche, colGenre, colNom, colPrenom, colNature, colValidite)
