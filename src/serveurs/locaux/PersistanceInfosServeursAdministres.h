#pragma once
// The machine-wide list of the local servers and of the server executables, "ListeServeursAdministrables.xml",
// which the servers and their installers write and the consoles read. Every process holds the file's lock
// (TVerrouFichierParametres) for the whole of each read or read-modify-write; the wait is bounded, so a lock
// held too long gives an error, never a hang. Reading prunes the entries whose executable is gone, from the
// list and from the file; a version number that is not an integer fails the whole read, naming the file,
// and writes nothing.
// A change is made only under the lock: where the lock cannot be made, it is refused. The lock is named from the
// file's real folder, so that every spelling of its path takes the same one.
// A file that does not parse, or whose root is not "ROOT", is set aside as the settings files are
// (noyau/fichiers/FichierCorrompu.h) before anything is written in its place, so that no entry is lost
// unseen. The servers' side records their entries here too. Main thread.

#include "application/InfosVersionExecutable.h"
#include "application/VerrouFichierParametres.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "objets/xml/DomXml.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Objet.h"
#include "plateforme/Possession.h"

struct IDossierSpecial;

inline constexpr TChaineRessource PersistanceInfosServeurs_RS_NumeroVersion_SS{
    u"Liste des serveurs locaux « %s » : « %s » n'est pas un numéro de version entier",
    u"PersistanceInfosServeurs_RS_NumeroVersion_SS"};

inline constexpr TChaineRessource PersistanceInfosServeurs_RS_SansVerrou_S{
    u"La liste des serveurs locaux « %s » n'a pas été modifiée : son verrou ne peut pas être créé (dossier absent, "
    u"ou ce compte n'a pas le droit d'y écrire), et sans lui une autre modification pourrait être perdue.",
    u"PersistanceInfosServeurs_RS_SansVerrou_S"};

struct TypeInfosServeurAdministre {
  String NomTubeNomme;
  String Nom;
  String Descriptif;
  // The key of the entry.
  String IdentifiantServiceWindows;
  String CheminCompletExe;
  TypeVersion Version;
  TypePlateforme Plateforme = TypePlateforme::win32;
  TypePaysDistribution PaysDistribution = TypePaysDistribution::FRANCE;
  String GUID;
};

struct TypeInfosExecutable {
  String CheminCompletExe;
  TypeVersion Version;
  TypePlateforme Plateforme = TypePlateforme::win32;
  TypePaysDistribution PaysDistribution = TypePaysDistribution::FRANCE;
};

struct TypeInfosServeurs {
  QList<TypeInfosExecutable> InfosExecutables;
  QList<TypeInfosServeurAdministre> InfosServeursSignales;
};

inline const String NomFichierInfosServeursAdministres = u"ListeServeursAdministrables.xml"_s;

class TPersistanceInfosServeursAdministres final : public TObject {
  NORVIK_CLASSE(TPersistanceInfosServeursAdministres, TObject);

  // The file in the versioned folder of the component, under the country's sub-folder, created when missing.
  static TPossede<TPersistanceInfosServeursAdministres> Create(IDossierSpecial* ADossiers, const String& AComposant);
  explicit TPersistanceInfosServeursAdministres(const String& ANomFichier,
                                                Int64 ADelaiVerrouMs = DelaiVerrouParametresMs);

  const String& NomFichier() const { return FNomFichier; }
  // The copy of a damaged file set aside, by this object or earlier by another process, while it is there;
  // empty otherwise.
  String GetCopieCorrompue() const;

  // An empty list when the file is missing, cannot be read or is damaged (then set aside). Entries without
  // "GUID" give an empty GUID. EConvertError for a version number that is not an integer; EVerrouParametres
  // when the lock stays held.
  TypeInfosServeurs GetInfosServeursAdministres();
  // True when an entry with that service name was removed and the file written; false, writing nothing,
  // when there is none. EVerrouParametres when the lock stays held, or cannot be made.
  bool SupprimerServeur(const String& AIdentifiantServiceWindows);

  // The servers' side: records the server's entry, in place of the entry of the same service name, and
  // writes the file (made when missing, or when damaged and set aside). EVerrouParametres when the lock stays
  // held, or cannot be made; EFOpenError when the file is there but cannot be read; EFCreateError when it cannot be written.
  void EnregistrerServeur(const TypeInfosServeurAdministre& AServeur);

private:
  // Takes the lock for a change; EVerrouParametres when it cannot be made.
  void VerrouillerPourModifier();
  // Under the lock: the document, nil when the file is missing or damaged (then set aside). EFOpenError
  // when it cannot be read.
  IDOMDocument LireDocument();

  const String FNomFichier;
  const Int64 FDelaiVerrouMs;
  TVerrouFichierParametres FVerrou;
  String FCopieCorrompue;
};
