#pragma once
// The program's zip archive: name look-up through a hash table, an archive opened for update and left
// unchanged is not rewritten, entries move between archives in compressed form, an entry's date and
// attributes change in place. One thread at a time.

#include "noyau/zip/ZipFile.h"

#include <array>
#include <memory>

class TZvZipFile final : public TZipFile {
public:
  static constexpr Integer NombreSeaux = 1021;
  // Tag of the Unicode-path extra block ("up").
  static constexpr Word TagCheminUnicode = 0x7075;

  TZvZipFile();
  ~TZvZipFile() override;

  // The later of two entries whose names differ only by ASCII case or "/" against "\" is found first.
  Integer IndexOf(const String& AFileName) const override;
  bool IsDirty() const { return FIsDirty; }
  // Offset of the end of the entries' data: the archive's size without its central directory.
  Int64 Taille() const { return FinDonnees(); }

  // The entry as a compressed entry stream (its central fields behind a local signature, its name, extra
  // field, comment and compressed data); the stream belongs to the caller.
  std::unique_ptr<TStream> RecupererFluxCompresse(Integer AIndex);
  // Appends the entry held by a compressed entry stream (read from position 0) without recompressing it,
  // under ANomFichier when not empty. EZipException (SZipErrorRead) when the stream is cut short.
  void AjouterFluxCompresse(const String& ANomFichier, TStream& AStream);

  // Write modes only; the central directory written at closing carries the new value.
  void ChangerDateDerniereModification(Integer AIndex, Cardinal ADerniereModification);
  void ChangerExternalAttributes(Integer AIndex, Cardinal AValeur);

  // Grows the archive stream to the end of the entries' data plus ATaille, once, before a large addition.
  // The stream's size is given back at closing when nothing was added.
  void GererPreAllocation(Int64 ATaille);

  // False when a Unicode-path block has a version other than 1, a CRC-32 that does not match its name, or
  // a name that is not UTF-8; true otherwise (no such block included).
  static bool TesterExtraFields(const TBytes& AExtra);
  // The bucket of a name: "\" as "/", upper-cased with the user's locale.
  static Integer Seau(const String& ANom);

protected:
  void ListeVidee() override;
  void EnTeteStocke(Integer APosition, bool AModifie) override;
  void AvantFermeture() override;

private:
  std::array<Integer, NombreSeaux> FHashTable;
  // NextItemIndex of each entry: the next position of the same bucket, -1 at the end of a chain.
  QList<Integer> FSuivants;
  bool FIsDirty = false;
  Int64 FTailleAvantPreAllocation = -1;
};
