#pragma once
// Days of the week by name, Monday first.

#include "plateforme/Types.h"

enum class TypeNomJoursSemaine : Byte {
  tjs_Lundi,
  tjs_Mardi,
  tjs_Mercredi,
  tjs_Jeudi,
  tjs_Vendredi,
  tjs_Samedi,
  tjs_Dimanche
};
