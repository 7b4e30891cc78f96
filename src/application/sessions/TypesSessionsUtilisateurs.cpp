/*
 * Maps each session kind to a fixed, untranslated name by a switch without default.
 */
#include "application/sessions/TypesSessionsUtilisateurs.h"

String TexteGenreSessionUtilisateur(TypeGenreSessionUtilisateur AGenre) {
  switch (AGenre) {
  case TypeGenreSessionUtilisateur::GSU_Applicative: return u"Applicative"_s;
  case TypeGenreSessionUtilisateur::GSU_ClientExecutable: return u"ClientExecutable"_s;
  case TypeGenreSessionUtilisateur::GSU_ClientHttp: return u"ClientHttp"_s;
  case TypeGenreSessionUtilisateur::GSU_ApiRest: return u"ApiRest"_s;
  }
  // Reached only by a value cast from outside 0 to 3, such as 4.
  return u"???"_s;
}
