#pragma once
// A mail profile as the profiles window shows it, with what happened to it since it was read from the
// server.

#include "courrier/parametres/ParametresInternet.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

enum class TypeStatutModificationProfil : Byte { SMP_NonModifie, SMP_Cree, SMP_Modifie };
BOOST_DESCRIBE_ENUM(TypeStatutModificationProfil, SMP_NonModifie, SMP_Cree, SMP_Modifie)

struct TypeAffProfilMessagerie {
  TypeProfilMessagerie Profil;
  TypeStatutModificationProfil Statut = TypeStatutModificationProfil::SMP_NonModifie;
  // Written by the display table.
  Cardinal ValeurTri = 0;
  bool Visible = true;
};
// The profile itself is not described: only the display table's fields are named.
BOOST_DESCRIBE_STRUCT(TypeAffProfilMessagerie, (), (Statut, ValeurTri, Visible))
