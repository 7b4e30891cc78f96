/*
 * Lets callers designate an entry by name or by position; the name forms look up the position,
 * then hand over to the position forms. A single TZvZipFile does the archive work, while the class
 * keeps the destination, the options, the selection and the progress callback around it. Opening
 * an archive resets none of these, so the caller sets them or empties the selection itself.
 */
#pragma once
// The read side of the zip services: extraction below a destination folder, by position, name, masks or
// selection, with a progress event.

#include "noyau/zip/I_Zipper.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/zip/ZvZipFile.h"

inline constexpr TChaineRessource SZipEntreeAbsente{u"L'archive ne contient aucune entrée « %s »",
                                                    u"SZipEntreeAbsente"};

class TZvUnZipper final : public TImplemente<TObjetInterfacable, IUnZipper> {
  NORVIK_CLASSE(TZvUnZipper, TObjetInterfacable);
  TZvUnZipper() : TImplemente(true) {}

  void OuvrirFichier(const String& ANomFichier) override;
  void OuvrirFlux(TStream& AFlux) override;
  void OuvrirFluxLecture(TStream& AFlux) override { OuvrirFlux(AFlux); }
  void Fermer() override;
  void ExtraireTout() override;
  void ExtraireFichiers(const String& AMasques) override;
  // An unknown name raises EZipException before anything is written.
  void ExtraireFichier(const String& ANom) override { ExtrairePosition(PositionExistante(ANom)); }
  void ExtrairePosition(Integer APosition) override;
  void LireFichier(const String& ANom, TStream& AFlux) override { LirePosition(PositionExistante(ANom), AFlux); }
  void LirePosition(Integer APosition, TStream& AFlux) override;
  void ExtraireSous(Integer APosition, const String& ANomFichierRelatifImpose) override;
  std::unique_ptr<TStream> RecupererFluxCompresse(Integer AIndex) override;
  void Selectionner(const String& AMasques, bool AMasqueUnique) override;
  void ViderSelection() override;
  Integer NombreFichiers() override { return FArchive.FileCount(); }
  // Unlike ExtraireFichier and LireFichier, this answers -1 for an unknown name instead of
  // raising.
  Integer PositionDe(const String& ANom) override { return FArchive.IndexOf(ANom); }
  String NomFichier(Integer APosition) override;
  String NomFichierAffiche(Integer APosition) override { return NomFichier(APosition); }
  Integer PositionDansSelection(Integer APosition) override;
  // Stays true after Fermer when the archive was opened on a stream, since that call then leaves
  // it open.
  bool EstOuvert() override { return FArchive.Mode() != TZipMode::zmClosed; }
  QList<Integer> PositionsSelectionnees() override { return FPositionsSelection; }
  String GetDossierDestination() override { return FDossierDestination; }
  void SetDossierDestination(const String& ADossier) override { FDossierDestination = ADossier; }
  void SetOptions(Byte AOptions) override { FOptions = AOptions; }
  TProgressionZip GetProgression() override { return FProgression; }
  void SetProgression(const TProgressionZip& AProgression) override;
  Int64 GetTailleMaxExtraction() override { return FArchive.TailleMaxExtraction(); }
  void SetTailleMaxExtraction(Int64 ATaille) override { FArchive.SetTailleMaxExtraction(ATaille); }

  // Share of an entry of ATaille bytes done at APosition: 0 without a positive position and size, 100 from
  // the size on.
  static Integer Pourcentage(Int64 APosition, Int64 ATaille);

private:
  // Turns the -1 of IndexOf into an exception, so its callers can use the result as a position
  // without testing it.
  Integer PositionExistante(const String& ANom);
  String Extraire(Integer APosition);

  TZvZipFile FArchive;
  String FDossierDestination;
  // Bit set tested with AvecSousDossiers and ExtraireDossiers; 0 means neither.
  Byte FOptions = 0;
  QList<TZipHeader> FEnTetesSelection;
  // Parallel to FEnTetesSelection: same length, same order. Any change to one must be made to the
  // other.
  QList<Integer> FPositionsSelection;
  bool FOuvertSurFlux = false;
  TProgressionZip FProgression;
};
