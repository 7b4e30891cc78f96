#pragma once
// The zip archive class the program builds on, in place of the platform's: reads, writes and updates an
// archive in a file or a caller's stream, compressing with deflate. Derived classes see its extension points
// (name look-up, entries stored and cleared, the moment before closing). One thread at a time.

#include "noyau/zip/ZipCompression.h"
#include "noyau/zip/ZipEnTete.h"

#include <QList>

#include <functional>
#include <memory>

class TStream;

inline constexpr TChaineRessource SZipNotOpen{u"Le fichier zip n'est pas ouvert", u"SZipNotOpen"};
inline constexpr TChaineRessource SZipNoWrite{u"Le fichier doit être ouvert en écriture", u"SZipNoWrite"};
inline constexpr TChaineRessource SZipNoRead{u"Le fichier doit être ouvert en lecture", u"SZipNoRead"};
inline constexpr TChaineRessource SZipDejaOuvert{u"Le fichier zip est déjà ouvert", u"SZipDejaOuvert"};
inline constexpr TChaineRessource SZipEntreeExistante{
    u"Le fichier « %s » n'est pas ajouté : l'archive contient déjà une entrée « %s »", u"SZipEntreeExistante"};

inline constexpr TChaineRessource SZipChevauchement{
    u"Archive zip endommagée : les données de l'entrée « %s » chevauchent celles d'une autre entrée",
    u"SZipChevauchement"};
inline constexpr TChaineRessource SZipExtractionTropGrande{
    u"Extraction refusée : l'entrée « %s » (%d octets) porterait le total extrait de l'archive au-delà de la "
    u"limite de %d octets",
    u"SZipExtractionTropGrande"};

// The total that reads and extractions may write after one opening of an archive: an entry holds at most
// 4 GiB without zip64, so a single honest entry always passes.
inline constexpr Int64 CTailleMaxExtractionDefaut = Int64{4} << 30;

enum class TZipMode : Byte { zmClosed, zmRead, zmReadWrite, zmWrite };

class TZipFile;
// Sent during additions and reads, after each block, with the uncompressed bytes handled so far.
using TZipProgressEvent =
    std::function<void(TZipFile& ASender, const String& AFileName, const TZipHeader& AHeader, Int64 APosition)>;

class TZipFile {
public:
  TZipFile();
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;
  // Closes the archive; an error while writing the central directory is lost, so writers call Close.
  virtual ~TZipFile();

  // zmRead and zmReadWrite read the central directory (zmReadWrite then appends after the last entry's data);
  // zmWrite starts an empty archive, replacing the file or the stream's content. A stream stays the caller's
  // and must outlive the archive's opening.
  void Open(const String& AZipFileName, TZipMode AOpenMode);
  void Open(TStream& AZipStream, TZipMode AOpenMode);
  // In the write modes, writes the central directory after the entries' data and cuts the stream there.
  void Close();

  // Add an entry at the end of the entries' data. The stream is read from its position to its end.
  void Add(const TBytes& AData, const String& AArchiveFileName,
           TZipCompression ACompression = TZipCompression::zcDeflate);
  void Add(TStream& AData, const String& AArchiveFileName, TZipCompression ACompression = TZipCompression::zcDeflate);
  // The archive name defaults to the file's name without its folder. EZipException when an entry of that name
  // already exists: two attachments must not silently become one.
  void Add(const String& AFileName, const String& AArchiveFileName = {},
           TZipCompression ACompression = TZipCompression::zcDeflate);

  // Writes the entry under APath, with its folders when ACreateSubdirs, or only its file name; returns the
  // file's path ("" for a directory entry without sub-folders). Names leaving APath and link entries are refused.
  String Extract(Integer AIndex, const String& APath, bool ACreateSubdirs = true);
  // Same, under ARelativeName instead of the entry's name.
  String ExtractAs(Integer AIndex, const String& APath, const String& ARelativeName);
  // Appends the entry's uncompressed content to ADestination; EZipException when the data are damaged, do
  // not match the stored CRC-32, overlap another entry's, or would take the total read since the opening
  // beyond TailleMaxExtraction (refused before anything is written).
  void Read(Integer AIndex, TStream& ADestination);
  Int64 TailleMaxExtraction() const { return FTailleMaxExtraction; }
  void SetTailleMaxExtraction(Int64 ATaille) { FTailleMaxExtraction = ATaille; }

  // Position of the last-stored entry of that name (exact match), -1 when absent.
  virtual Integer IndexOf(const String& AFileName) const;
  Integer FileCount() const { return static_cast<Integer>(FFiles.size()); }
  // The entry's name as stored ("/" separated); ERangeError outside 0..FileCount-1.
  String FileName(Integer AIndex) const;
  const TZipHeader& FileInfo(Integer AIndex) const;
  TZipMode Mode() const { return FMode; }
  // Names are written in UTF-8 with the UTF-8 flag (default), else in Windows-1252.
  bool UTF8Support() const { return FUtf8; }
  void SetUTF8Support(bool AValeur) { FUtf8 = AValeur; }

  TZipProgressEvent OnProgress;

  static bool IsDirectory(const TZipHeader& AHeader);

protected:
  // Called when the entry list is emptied, on opening and closing.
  virtual void ListeVidee() {}
  // Called after a header is stored at APosition: AModifie is false while the central directory is read.
  virtual void EnTeteStocke(Integer /*APosition*/, bool /*AModifie*/) {}
  // Called just before closing; a derived class may switch the mode to zmRead to leave the stream untouched.
  virtual void AvantFermeture() {}

  void SetMode(TZipMode AMode) { FMode = AMode; }
  void VerifierEcriture() const;
  TStream& Flux() const;
  // Offset of the end of the entries' data, where the next entry goes.
  Int64 FinDonnees() const { return FFinDonnees; }
  void SetFinDonnees(Int64 AFin) { FFinDonnees = AFin; }
  TZipHeader& EnTete(Integer AIndex);
  void AjouterEnTete(const TZipHeader& AEnTete, bool AModifie);
  TBytes EncoderNom(const String& ANom) const;
  String DecoderNom(const TZipHeader& AEnTete) const;
  // Offset of the entry's data, found through its local header; checked to lie inside the entries' data.
  Int64 PositionDonnees(Integer AIndex) const;

private:
  void LireRepertoireCentral();
  // Marks the entries read from the central directory whose spans overlap: the span of each is at least
  // its local header, its name and its compressed data.
  void MarquerChevauchements();
  void EcrireRepertoireCentral();
  void AjouterDonnees(TStream& ASource, const String& ANom, Cardinal ADateHeure, TZipCompression ACompression);
  String ExtraireVers(Integer AIndex, const String& APath, const String& ARelativeName);
  TAvancementZip Avancement(const String& ANom, const TZipHeader& AEnTete);
  void VerifierIndex(Integer AIndex) const;
  void Vider();
  void Liberer();

  std::unique_ptr<TStream> FFluxPossede;
  TStream* FFlux = nullptr;
  TZipMode FMode = TZipMode::zmClosed;
  bool FUtf8 = true;
  Int64 FFinDonnees = 0;
  TBytes FCommentaire;
  QList<TZipHeader> FFiles;
  // By position, for the entries read from the central directory; entries added later never overlap.
  QList<bool> FChevauchements;
  Int64 FTailleMaxExtraction = CTailleMaxExtractionDefaut;
  Int64 FTotalExtrait = 0;
};
