#pragma once
// The zip services: IZipper writes or updates an archive, IUnZipper reads and extracts one. Objects behind
// them are used by one thread.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QList>

#include <functional>
#include <memory>

class TObject;
class TStream;

// Percentage (0 to 100) of the entry being extracted.
using TProgressionZip = std::function<void(TObject* AEmetteur, Integer APourcentage)>;

struct IZipper : IInterface {
  static constexpr TGUID IID = TGUID::De("{BA95AF3F-7D94-4025-A271-4D36E9081E2E}");

  // Updates the archive when the file exists, otherwise creates it.
  virtual void OuvrirFichier(const String& ANomFichier) = 0;
  // A new archive replacing the stream's content; the stream stays the caller's and must outlive Fermer.
  virtual void OuvrirFlux(TStream& AFlux) = 0;
  virtual void CreerFlux(TStream& AFlux) = 0;
  // An archive opened for update and left unchanged is not rewritten.
  virtual void Fermer() = 0;
  virtual void AjouterOctets(const String& ANomArchive, const TBytes& AOctets) = 0;
  // The whole stream, from position 0.
  virtual void AjouterFlux(const String& ANomArchive, TStream& AFlux) = 0;
  // EZipException when the archive already holds an entry of that name.
  virtual void AjouterFichier(const String& ANomFichier, const String& ANomArchive) = 0;
  virtual void GererPreAllocation(Int64 ATailleMajoreeProchainementAjoutee) = 0;
  // Entries in compressed form, moved between archives without recompression.
  virtual void AjouterFluxCompresse(const String& ANomFichier, TStream& AStream) = 0;
  virtual std::unique_ptr<TStream> RecupererFluxCompresse(Integer AIndex) = 0;
  // The archive's size without its central directory.
  virtual Int64 Taille() = 0;
  virtual Integer NombreFichiers() = 0;
  // -1 when absent; "/" and "\" are the same, and so are ASCII letters of either case.
  virtual Integer PositionDe(const String& ANom) = 0;
  virtual Cardinal Crc32Fichier(Integer APosition) = 0;
  virtual Cardinal PositionEnTeteLocale(Integer APosition) = 0;
  virtual bool EstOuvert() = 0;
  // MS-DOS date and time, date in the high word.
  virtual void ChangerDateDerniereModification(Integer AIndex, Cardinal ADerniereModification) = 0;
  virtual void ChangerExternalAttributes(Integer AIndex, Cardinal AValeur) = 0;

protected:
  ~IZipper() = default;
};

struct IUnZipper : IInterface {
  static constexpr TGUID IID = TGUID::De("{EE55BE8A-5E21-4504-A39C-CDE5B2E7267E}");

  // Bits of the options.
  static constexpr Byte ExtraireDossiers = 1;  // ExtraireFichiers also extracts directory entries
  static constexpr Byte AvecSousDossiers = 2;  // entries keep their folders below the destination

  virtual void OuvrirFichier(const String& ANomFichier) = 0;
  // Reads the archive from the stream's start; it then stays open until the unzipper is freed.
  virtual void OuvrirFlux(TStream& AFlux) = 0;
  virtual void OuvrirFluxLecture(TStream& AFlux) = 0;
  virtual void Fermer() = 0;
  // Every entry whose name does not end with "\".
  virtual void ExtraireTout() = 0;
  virtual void ExtraireFichiers(const String& AMasques) = 0;
  virtual void ExtraireFichier(const String& ANom) = 0;
  // Also gives the file the entry's date.
  virtual void ExtrairePosition(Integer APosition) = 0;
  // Append the entry's content at the stream's end.
  virtual void LireFichier(const String& ANom, TStream& AFlux) = 0;
  virtual void LirePosition(Integer APosition, TStream& AFlux) = 0;
  // Under ANomFichierRelatifImpose below the destination, or under the entry's own name when it is empty.
  virtual void ExtraireSous(Integer APosition, const String& ANomFichierRelatifImpose) = 0;
  virtual std::unique_ptr<TStream> RecupererFluxCompresse(Integer AIndex) = 0;
  // Adds the matching entries to the selection, in archive order.
  virtual void Selectionner(const String& AMasques, bool AMasqueUnique) = 0;
  virtual void ViderSelection() = 0;
  virtual Integer NombreFichiers() = 0;
  virtual Integer PositionDe(const String& ANom) = 0;
  // "\" separated.
  virtual String NomFichier(Integer APosition) = 0;
  virtual String NomFichierAffiche(Integer APosition) = 0;
  // -1 when the entry is not selected.
  virtual Integer PositionDansSelection(Integer APosition) = 0;
  virtual bool EstOuvert() = 0;
  virtual QList<Integer> PositionsSelectionnees() = 0;
  virtual String GetDossierDestination() = 0;
  virtual void SetDossierDestination(const String& ADossier) = 0;
  virtual void SetOptions(Byte AOptions) = 0;
  virtual TProgressionZip GetProgression() = 0;
  // An empty event stops the reports.
  virtual void SetProgression(const TProgressionZip& AProgression) = 0;
  // The total, in uncompressed bytes, that the reads and extractions of one opening may write.
  virtual Int64 GetTailleMaxExtraction() = 0;
  virtual void SetTailleMaxExtraction(Int64 ATaille) = 0;

protected:
  ~IUnZipper() = default;
};
