/*
 * Maps a login mode to its French label.
 */
#include "noyau/types/Type_ModeDeLogin.h"

String GetLibelleModeDeLogin(TypeModeDeLogin AMode) {
  // Without a default case, compilers can warn about a mode that lacks a label.
  switch (AMode) {
  case TypeModeDeLogin::ML_ModeAdministratif: return u"Administratif"_s;
  case TypeModeDeLogin::ML_ModeEnseignant: return u"Enseignant"_s;
  case TypeModeDeLogin::ML_VieScolaire: return u"Vie Scolaire"_s;
  }
  return u"???"_s;
}
