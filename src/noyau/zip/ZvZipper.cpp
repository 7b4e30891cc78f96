/*
 * Opens an archive for writing and passes additions, compressed transfers and in-place header
 * changes on to it. The opening call chooses the mode, which decides whether existing entries are
 * kept.
 */
#include "noyau/zip/ZvZipper.h"

#include "plateforme/Flux.h"

#include <QFileInfo>

void TZvZipper::OuvrirFichier(const String& ANomFichier) {
  // An existing file is opened for update so that its entries remain; zmWrite starts a new
  // archive.
  FArchive.Open(ANomFichier, QFileInfo::exists(ANomFichier) ? TZipMode::zmReadWrite : TZipMode::zmWrite);
}

void TZvZipper::OuvrirFlux(TStream& AFlux) { FArchive.Open(AFlux, TZipMode::zmWrite); }

void TZvZipper::AjouterOctets(const String& ANomArchive, const TBytes& AOctets) { FArchive.Add(AOctets, ANomArchive); }

void TZvZipper::AjouterFlux(const String& ANomArchive, TStream& AFlux) {
  // The stream is rewound so that it is added from its first byte, wherever the caller had left
  // it.
  AFlux.SetPosition(0);
  FArchive.Add(AFlux, ANomArchive);
}

void TZvZipper::AjouterFichier(const String& ANomFichier, const String& ANomArchive) {
  FArchive.Add(ANomFichier, ANomArchive);
}

void TZvZipper::GererPreAllocation(Int64 ATailleMajoreeProchainementAjoutee) {
  FArchive.GererPreAllocation(ATailleMajoreeProchainementAjoutee);
}

void TZvZipper::AjouterFluxCompresse(const String& ANomFichier, TStream& AStream) {
  FArchive.AjouterFluxCompresse(ANomFichier, AStream);
}

std::unique_ptr<TStream> TZvZipper::RecupererFluxCompresse(Integer AIndex) {
  return FArchive.RecupererFluxCompresse(AIndex);
}

void TZvZipper::ChangerDateDerniereModification(Integer AIndex, Cardinal ADerniereModification) {
  FArchive.ChangerDateDerniereModification(AIndex, ADerniereModification);
}

void TZvZipper::ChangerExternalAttributes(Integer AIndex, Cardinal AValeur) {
  FArchive.ChangerExternalAttributes(AIndex, AValeur);
}
