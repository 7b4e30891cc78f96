#pragma once
// The machine-wide lock of one parameter file: flock on a lock file beside it, named from the MD5 of the
// file's path in lower case (".<32 hexadecimal digits>.verrou"). The lock file takes the parameter file's
// permissions, so that exactly the accounts that may read the file may take its lock, and every wait for it
// is bounded: an account that holds the lock forever makes the others fail with an error, not hang.
// Processes and threads share it alike (each object opens its own descriptor).

#include "plateforme/ChaineRessource.h"
#include "plateforme/DescripteurPossede.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource VerrouParametres_RS_Delai_SD{
    u"Le fichier de paramètres « %s » est verrouillé par un autre processus depuis plus de %d ms",
    u"VerrouParametres_RS_Delai_SD"};
inline constexpr TChaineRessource VerrouParametres_RS_Ouverture_SS{
    u"Impossible d'ouvrir le verrou « %s » du fichier de paramètres : %s", u"VerrouParametres_RS_Ouverture_SS"};

NORVIK_DECLARER_EXCEPTION(EVerrouParametres, Exception);

inline constexpr Int64 DelaiVerrouParametresMs = 10000;

class TVerrouFichierParametres final {
public:
  explicit TVerrouFichierParametres(const String& ANomFichier);
  TVerrouFichierParametres(const TVerrouFichierParametres&) = delete;
  TVerrouFichierParametres& operator=(const TVerrouFichierParametres&) = delete;

  // "Global\" and the MD5, in upper-case hexadecimal, of the UTF-8 of the path in lower case.
  static String NomVerrou(const String& ANomFichier);
  const String& CheminVerrou() const { return FCheminVerrou; }

  // Takes the lock, waiting at most ADelaiMs (EVerrouParametres then). False, without a lock, when the lock
  // cannot exist: the folder is missing, or this account may not create files in it (it can then read the
  // file, which writers replace whole, but not write it). Not reentrant.
  bool Acquerir(Int64 ADelaiMs = DelaiVerrouParametresMs);
  void Liberer();

private:
  bool Ouvrir();

  const String FNomFichier;
  const String FCheminVerrou;
  TDescripteurPossede FDescripteur;
};

// Holds the lock for a scope.
class TGardeVerrouParametres final {
public:
  explicit TGardeVerrouParametres(TVerrouFichierParametres& AVerrou) : FVerrou(AVerrou) { FVerrou.Acquerir(); }
  ~TGardeVerrouParametres() { FVerrou.Liberer(); }
  TGardeVerrouParametres(const TGardeVerrouParametres&) = delete;
  TGardeVerrouParametres& operator=(const TGardeVerrouParametres&) = delete;

private:
  TVerrouFichierParametres& FVerrou;
};
