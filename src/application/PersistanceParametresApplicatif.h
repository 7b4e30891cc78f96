#pragma once
// An application parameter file (".xcfg"): an XML document read and written whole, UTF-8 with a
// byte-order mark, root "ROOT" with the attribute "VERSION" (the writing application's version), one
// element per section, named by its owner, with an optional "VERSION" attribute (1 when absent).
//
// Reads and writes are serialised between processes by the file's lock (TVerrouFichierParametres); a write
// goes to a new file of the same folder, flushed, then renamed over the file, so that readers see the old
// file or the new one, never a part; a symbolic link in the file's place is replaced, never written through.
// A file that does not parse, whose root is not "ROOT", or larger than the setting TailleMaxFichierParametres
// (then not read at all), is set aside as "<name>.corrompu<.ext>" with the reason in "<that>.txt", and an
// empty document takes its place.
// A file that cannot be read (rights, a folder in its place, the lock held too long) is not touched: the
// read raises, and the object refuses to write until a later read succeeds or the document is reset.
//
// With a handler set, a change made by another process is never overwritten unseen: the next write is
// refused once and reported (the handler usually reads the file again); watching the file reports such
// changes at idle time. The object never reloads by itself. One thread per object.

#include "noyau/fichiers/I_DossierSpecial.h"
#include "application/VerrouFichierParametres.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/calcul/Version.h"
#include "objets/xml/DomXml.h"
#include "plateforme/ChaineRessource.h"

class TDateTime;
class TSurveillantModificationFichier;
struct IInformationApplication;
struct IServiceNorvik;

inline constexpr TChaineRessource PersistanceParametres_RS_ErreurLecture{u"Erreur lecture fichier XML",
                                                                         u"PersistanceParametres_RS_ErreurLecture"};
inline constexpr TChaineRessource PersistanceParametres_RS_RootInvalide{u"root invalide",
                                                                        u"PersistanceParametres_RS_RootInvalide"};
inline constexpr TChaineRessource PersistanceParametres_RS_TropGros_DD{
    u"Fichier de %d octets, non lu : un fichier de paramètres ne dépasse pas %d octets",
    u"PersistanceParametres_RS_TropGros_DD"};
inline constexpr TChaineRessource PersistanceParametres_RS_Illisible_SS{
    u"Impossible de lire le fichier de paramètres « %s » : %s", u"PersistanceParametres_RS_Illisible_SS"};
inline constexpr TChaineRessource PersistanceParametres_RS_EcritureRefusee_S{
    u"Le fichier de paramètres « %s » n'a pas pu être lu : il n'est pas réécrit, pour ne pas perdre son contenu",
    u"PersistanceParametres_RS_EcritureRefusee_S"};

inline constexpr TChaineRessource PersistanceParametres_RS_MisDeCote_SS{
    u"Le fichier de paramètres « %s » était endommagé : ses paramètres ont repris leurs valeurs par défaut. "
    u"Une copie en a été gardée sous « %s ».",
    u"PersistanceParametres_RS_MisDeCote_SS"};

inline constexpr TChaineRessource PersistanceParametres_RS_Dossier_S{
    u"Impossible de créer le dossier « %s » du fichier de paramètres", u"PersistanceParametres_RS_Dossier_S"};

NORVIK_DECLARER_EXCEPTION(EPersistanceParametres, Exception);

struct IPersistanceParametresApplicatif : IInterface {
  static constexpr TGUID IID = TGUID::De("{82CD5F7D-0452-4735-A581-B3FB0563599B}");

  virtual IDOMDocument GetDocument() = 0;
  // The root's "VERSION" split at "."; EConvertError for a part that is not a number; empty without it.
  virtual TypeVersion GetVersion() = 0;
  // A damaged copy was set aside (now or by an earlier run) and not yet cleared.
  virtual bool GetCorrompu() = 0;
  // What the user is told when the last read found the file damaged: the file's name and its copy's; empty
  // when the last read set nothing aside.
  virtual String GetMessageMiseDeCote() = 0;
  // True when written; false when refused because another process changed the file (the handler is told).
  // Raises when the folder or the file cannot be written, or after a failed read.
  virtual bool EcrireFichier() = 0;
  // Reads the file again into a new document. EPersistanceParametres or EVerrouParametres when the file
  // cannot be read; a damaged file is not an error.
  virtual void LireFichier() = 0;
  virtual IDOMElement GetNodeRoot() = 0;
  // The first node ANom (an XPath) selects under the root, its "VERSION" (1 when absent or not a number).
  virtual bool AtteindreNoeud(const String& ANom, IDOMNode& ANoeud, bool& AModele, Integer& AVersion) = 0;
  // The section ANom, created at the end of the root when missing (or removed first with ARecreer); its
  // "VERSION" set when AVersion is not 0.
  virtual IDOMNode AjouterNoeud(const String& ANom, Integer AVersion, bool ARecreer) = 0;
  // With AConserverAncienFichier, first copies the file to "<name>_yyyy_mm_dd_hh_nn<.ext>" (an existing copy
  // of that name is kept); then writes an empty document.
  virtual void ReInitialiserDocument(bool AConserverAncienFichier) = 0;
  virtual void EffacerCorruption() = 0;
  virtual TypeNiveauDossierSpecial GetNiveauDossierSpecial() = 0;

protected:
  ~IPersistanceParametresApplicatif() = default;
};

struct ITraitementModifExternePersistanceApplicatif : IInterface {
  static constexpr TGUID IID = TGUID::De("{B2B39174-D995-49C5-A17D-9C3D134F5C90}");

  // Another process changed the file; AEcritureEnCours when a write was refused for it. Main thread.
  virtual void SurModificationExterne(IPersistanceParametresApplicatif* APersistance, bool AEcritureEnCours) = 0;

protected:
  ~ITraitementModifExternePersistanceApplicatif() = default;
};

struct IPersistanceParametresApplicatifPartages : IPersistanceParametresApplicatif {
  static constexpr TGUID IID = TGUID::De("{76CCBBE6-85EA-4B28-BD3C-FD9754753B9A}");

  virtual IRef<ITraitementModifExternePersistanceApplicatif> GetTraitementModifExterne() = 0;
  virtual void SetTraitementModifExterne(const IRef<ITraitementModifExternePersistanceApplicatif>& ATraitement) = 0;
  virtual bool GetAvecServiceNorvikSurveillance() = 0;
  // Watches the file with an idle-time application service, or stops.
  virtual void SetAvecServiceNorvikSurveillance(bool AAvecServiceNorvik) = 0;
  // With a handler, reports a change of the file made since this object last read or wrote it.
  virtual void VerifierModifExterne() = 0;

protected:
  ~IPersistanceParametresApplicatifPartages() = default;
};

// The last-write time and the file's identity: a write renames a new file into place, so two writes in the
// same clock tick still differ.
struct TypeDateFichier {
  Int64 NanoSecondes = 0;
  quint64 Inode = 0;
  friend bool operator==(const TypeDateFichier&, const TypeDateFichier&) = default;
};

class TPersistanceParametresApplicatif final
    : public TImplemente<TObjetInterfacable, IPersistanceParametresApplicatifPartages> {
  NORVIK_CLASSE(TPersistanceParametresApplicatif, TObjetInterfacable);

  // ANomFichier used as it is; the file is read at once (see LireFichier).
  TPersistanceParametresApplicatif(const String& ANomFichier, const String& AVersion, TypeNiveauDossierSpecial ANiveau);
  ~TPersistanceParametresApplicatif() override;

  // ANomFichier; a folder (ending with "/") gives that folder + the executable's name + ".xcfg"; empty, the
  // executable's path with ".xcfg".
  static IRef<IPersistanceParametresApplicatifPartages> Create(const String& ANomFichier, const String& AVersion);
  static IRef<IPersistanceParametresApplicatifPartages> CreateFichier(IInformationApplication* AInformationApplication,
                                                                      const String& ANomFichier);
  // "config.xcfg" in the special folder of that level.
  static IRef<IPersistanceParametresApplicatifPartages> CreateConfig(IInformationApplication* AInformationApplication,
                                                                     IDossierSpecial* ADossierSpecial,
                                                                     TypeNiveauDossierSpecial ANiveau);
  // "<executable>[_<ForcerSuffixeXFCGApp>].xcfg" in the application's data folder.
  static IRef<IPersistanceParametresApplicatifPartages> CreateApplication(
      IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial);

  static String NomFichierDepuis(const String& ANomFichier);
  static String NomFichierApplication(IDossierSpecial* ADossierSpecial);
  // config.xcfg: config_2026_12_13_09_45.xcfg (the damaged copy's names are in noyau/FichierCorrompu.h).
  static String NomSauvegardeDatee(const String& ANomFichier, TDateTime AMaintenant);

  const String& NomFichier() const { return FNomFichier; }

  IDOMDocument GetDocument() override { return FDocument; }
  TypeVersion GetVersion() override;
  bool GetCorrompu() override { return FCorrompu; }
  String GetMessageMiseDeCote() override;
  bool EcrireFichier() override;
  void LireFichier() override;
  IDOMElement GetNodeRoot() override;
  bool AtteindreNoeud(const String& ANom, IDOMNode& ANoeud, bool& AModele, Integer& AVersion) override;
  IDOMNode AjouterNoeud(const String& ANom, Integer AVersion, bool ARecreer) override;
  void ReInitialiserDocument(bool AConserverAncienFichier) override;
  void EffacerCorruption() override;
  TypeNiveauDossierSpecial GetNiveauDossierSpecial() override { return FNiveau; }

  IRef<ITraitementModifExternePersistanceApplicatif> GetTraitementModifExterne() override { return FTraitement; }
  void SetTraitementModifExterne(const IRef<ITraitementModifExternePersistanceApplicatif>& ATraitement) override {
    FTraitement = ATraitement;
  }
  bool GetAvecServiceNorvikSurveillance() override { return bool(FSurveillant); }
  void SetAvecServiceNorvikSurveillance(bool AAvecServiceNorvik) override;
  void VerifierModifExterne() override;

protected:
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  void LireSousVerrou();
  void MettreDeCote(const String& ARaison);
  void NouveauDocument();

  const String FNomFichier;
  const String FVersion;
  const TypeNiveauDossierSpecial FNiveau;
  IDOMDocument FDocument;
  TVerrouFichierParametres FVerrou;
  IRef<ITraitementModifExternePersistanceApplicatif> FTraitement;
  IRef<IServiceNorvik> FService;
  TSurveillantModificationFichier* FSurveillant = nullptr;
  TypeDateFichier FDateFichier;
  bool FCorrompu = false;
  bool FLectureEchouee = false;
  // Set aside by the last read; empty otherwise.
  String FCopieMiseDeCote;
};
