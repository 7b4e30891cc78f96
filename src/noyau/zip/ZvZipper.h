/*
 * Exposes a writable archive through the IZipper interface, with no state beyond the TZvZipFile it
 * owns. An opening call comes first, then additions and changes, then Fermer, at which the central
 * directory is written if something changed or the archive is new.
 */
#pragma once
// The write side of the zip services, over the program's archive.

#include "noyau/zip/I_Zipper.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/zip/ZvZipFile.h"

class TZvZipper final : public TImplemente<TObjetInterfacable, IZipper> {
  NORVIK_CLASSE(TZvZipper, TObjetInterfacable);
  TZvZipper() : TImplemente(true) {}

  void OuvrirFichier(const String& ANomFichier) override;
  void OuvrirFlux(TStream& AFlux) override;
  void CreerFlux(TStream& AFlux) override { OuvrirFlux(AFlux); }
  // Call this rather than rely on destruction: errors raised while closing reach the caller here,
  // whereas the archive's destructor swallows them.
  void Fermer() override { FArchive.Close(); }
  void AjouterOctets(const String& ANomArchive, const TBytes& AOctets) override;
  void AjouterFlux(const String& ANomArchive, TStream& AFlux) override;
  void AjouterFichier(const String& ANomFichier, const String& ANomArchive) override;
  void GererPreAllocation(Int64 ATailleMajoreeProchainementAjoutee) override;
  void AjouterFluxCompresse(const String& ANomFichier, TStream& AStream) override;
  std::unique_ptr<TStream> RecupererFluxCompresse(Integer AIndex) override;
  Int64 Taille() override { return FArchive.Taille(); }
  Integer NombreFichiers() override { return FArchive.FileCount(); }
  // Gives -1 for an unknown name, to be tested before the result is used as a position.
  Integer PositionDe(const String& ANom) override { return FArchive.IndexOf(ANom); }
  Cardinal Crc32Fichier(Integer APosition) override { return FArchive.FileInfo(APosition).CRC32; }
  Cardinal PositionEnTeteLocale(Integer APosition) override { return FArchive.FileInfo(APosition).LocalHeaderOffset; }
  bool EstOuvert() override { return FArchive.Mode() != TZipMode::zmClosed; }
  void ChangerDateDerniereModification(Integer AIndex, Cardinal ADerniereModification) override;
  void ChangerExternalAttributes(Integer AIndex, Cardinal AValeur) override;

private:
  TZvZipFile FArchive;
};
