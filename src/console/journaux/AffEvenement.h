#pragma once
// A row of an event journal's table: one event, or the group row of a category.

#include "plateforme/DateHeure.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

enum class TypeNiveauEvenement : Byte { neInformation, neAvertissement, neErreur, neAucun };
BOOST_DESCRIBE_ENUM(TypeNiveauEvenement, neInformation, neAvertissement, neErreur, neAucun)

struct TypeAffEvenement {
  bool FEstUnCumul = false;
  Integer FValeurTri = 0;
  bool FVisible = false;
  // The group row of the event's category; 0 for a group row.
  Cardinal FNumeroPere = 0;
  bool FEstDeploye = false;
  // Local date and time.
  TDateTime Date;
  // Rank among the EVENT elements of its page, from 0.
  Integer Position = 0;
  TypeNiveauEvenement Niveau = TypeNiveauEvenement::neInformation;
  // The category's display text.
  String Categorie;
  // On one line.
  String Msg;
};
BOOST_DESCRIBE_STRUCT(TypeAffEvenement, (),
                      (FEstUnCumul, FValeurTri, FVisible, FNumeroPere, FEstDeploye, Date, Position, Niveau, Categorie,
                       Msg))
