#pragma once
// A row of the display tables that the selection-list tests fill: a tree of group rows and their children,
// sorted by rank, shown while their parents are deployed.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct LigneArbreEssai {
  Cardinal Ref = 0;
  Cardinal Pere = 0;
  bool Deploye = true;
  Integer Rang = 0;
  String Nom;
  String Detail;
  bool Groupe = false;
  bool Visible = true;
};
BOOST_DESCRIBE_STRUCT(LigneArbreEssai, (), (Ref, Pere, Deploye, Rang, Nom, Detail, Groupe, Visible))
