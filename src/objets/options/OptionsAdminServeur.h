/*
 * Two switches, both off at the start, with the descriptions by which generic code can find them
 * by name and give them a French label. A new option needs its member, its place in the Boost
 * description and its label.
 */
#pragma once
// The console's developer options.

#include "objets/metainfo/AttributsRTTI.h"
#include "objets/metainfo/OptionsDynamiques.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeOptionsAdminServeur {
  bool debug = false;
  bool ForcerVisibiliteBarre = false;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsAdminServeur, (), (debug, ForcerVisibiliteBarre))

template <>
struct AttributsOptions<TypeOptionsAdminServeur> {
  static constexpr DeclNomOptions Nom{u"Options Admin Serveur"};
  static constexpr DeclOptionChamp Champs[] = {
      {"debug", u"active le mode de debug"}, {"ForcerVisibiliteBarre", u"Force la visibilité de la barre de contrôle"}};
};

const TypeOptionsAdminServeur& OptionsAdminServeurParDefaut();
// The process-wide record; main thread.
TypeOptionsAdminServeur& OptionsAdminServeur();
