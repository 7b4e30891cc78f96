/*
 * Takes entries out of one open archive and writes them below the destination folder or into a
 * stream. An opening call has to come first, after which positions run from 0 to FileCount() - 1.
 * ExtrairePosition, ExtraireFichiers and ExtraireTout go through Extraire, which reads the folder
 * and the options at that moment, so both must be set beforehand. The selection is separate: masks
 * fill two parallel lists, and extraction does not consult them.
 */
#include "noyau/zip/ZvUnZipper.h"

#include "noyau/zip/MasquesZip.h"
#include "plateforme/Flux.h"

#include <QDateTime>
#include <QFile>

void TZvUnZipper::OuvrirFichier(const String& ANomFichier) {
  FArchive.Open(ANomFichier, TZipMode::zmRead);
  FOuvertSurFlux = false;
}

void TZvUnZipper::OuvrirFlux(TStream& AFlux) {
  AFlux.SetPosition(0);
  FArchive.Open(AFlux, TZipMode::zmRead);
  FOuvertSurFlux = true;
}

void TZvUnZipper::Fermer() {
  // The caller's stream may be read again: the archive stays open on it until the unzipper goes.
  if (!FOuvertSurFlux) FArchive.Close();
}

String TZvUnZipper::Extraire(Integer APosition) {
  return FArchive.Extract(APosition, FDossierDestination, (FOptions & AvecSousDossiers) != 0);
}

void TZvUnZipper::ExtraireTout() {
  if (FArchive.Mode() != TZipMode::zmRead && FArchive.Mode() != TZipMode::zmReadWrite) throw EZipException(SZipNoRead);
  for (Integer I = 0; I < FArchive.FileCount(); ++I)
    if (!FArchive.FileName(I).endsWith(u'\\')) Extraire(I);
}

void TZvUnZipper::ExtraireFichiers(const String& AMasques) {
  for (Integer I = 0; I < FArchive.FileCount(); ++I) {
    const bool Repertoire = TZipFile::IsDirectory(FArchive.FileInfo(I));
    // A directory entry is considered only with the ExtraireDossiers option; the masks then decide
    // as they do for a file.
    if ((!Repertoire || (FOptions & ExtraireDossiers) != 0) &&
        CorrespondAuxMasques(FArchive.FileName(I), Repertoire, AMasques, false))
      Extraire(I);
  }
}

void TZvUnZipper::ExtrairePosition(Integer APosition) {
  const String Chemin = Extraire(APosition);
  const QDateTime Date = DateHeureDepuisDos(FArchive.FileInfo(APosition).ModifiedDateTime);
  QFile Fichier(Chemin);
  // QFile sets a time only on an open file, hence the opening after extraction. An empty path, an
  // invalid date or a file that does not open leaves the time as it is, without an error.
  if (!Chemin.isEmpty() && Date.isValid() && Fichier.open(QIODevice::ReadWrite))
    Fichier.setFileTime(Date, QFileDevice::FileModificationTime);
}

void TZvUnZipper::LirePosition(Integer APosition, TStream& AFlux) {
  // The entry is appended after what the stream already holds; nothing is overwritten.
  AFlux.Seek(0, TSeekOrigin::soEnd);
  FArchive.Read(APosition, AFlux);
}

void TZvUnZipper::ExtraireSous(Integer APosition, const String& ANomFichierRelatifImpose) {
  FArchive.ExtractAs(APosition, FDossierDestination,
                     ANomFichierRelatifImpose.isEmpty() ? FArchive.FileName(APosition) : ANomFichierRelatifImpose);
}

std::unique_ptr<TStream> TZvUnZipper::RecupererFluxCompresse(Integer AIndex) {
  return FArchive.RecupererFluxCompresse(AIndex);
}

void TZvUnZipper::Selectionner(const String& AMasques, bool AMasqueUnique) {
  for (Integer I = 0; I < FArchive.FileCount(); ++I) {
    const TZipHeader& H = FArchive.FileInfo(I);
    if (CorrespondAuxMasques(FArchive.FileName(I), TZipFile::IsDirectory(H), AMasques, AMasqueUnique)) {
      // Both lists grow together, so one index designates the same entry in each. Successive calls
      // accumulate, and an entry matched twice is listed twice.
      FEnTetesSelection.append(H);
      FPositionsSelection.append(I);
    }
  }
}

void TZvUnZipper::ViderSelection() {
  FEnTetesSelection.clear();
  FPositionsSelection.clear();
}

String TZvUnZipper::NomFichier(Integer APosition) { return FArchive.FileName(APosition).replace(u'/', u'\\'); }

Integer TZvUnZipper::PositionDansSelection(Integer APosition) {
  // Finds the first selected header equal to this entry's; -1 when there is none.
  return static_cast<Integer>(FEnTetesSelection.indexOf(FArchive.FileInfo(APosition)));
}

void TZvUnZipper::SetProgression(const TProgressionZip& AProgression) {
  FProgression = AProgression;
  if (!FProgression) {
    FArchive.OnProgress = {};
    return;
  }
  // The handler reads FProgression at each call and captures this, so it must not outlive the
  // unzipper.
  FArchive.OnProgress = [this](TZipFile&, const String&, const TZipHeader& AEnTete, Int64 APosition) {
    FProgression(this, Pourcentage(APosition, AEnTete.UncompressedSize));
  };
}

Integer TZvUnZipper::Pourcentage(Int64 APosition, Int64 ATaille) {
  if (APosition <= 0 || ATaille <= 0) return 0;
  // The division rounds down: 999 bytes of 1000 give 99, and 100 appears only once the whole size
  // is reached.
  return APosition < ATaille ? static_cast<Integer>(APosition * 100 / ATaille) : 100;
}

Integer TZvUnZipper::PositionExistante(const String& ANom) {
  const Integer Position = FArchive.IndexOf(ANom);
  if (Position < 0) throw EZipException(SZipEntreeAbsente, {ANom});
  return Position;
}
