/*
 * Keeps an archive as a list of headers plus one offset, FFinDonnees, where the entries' data end.
 * Opening either starts both empty or fills them from the central directory found at the stream's
 * tail. Additions write a local header and data at that offset, then advance it; reads go from the
 * stored header to the local one, then inflate and compare the CRC. The directory exists only in
 * memory until Close writes it at FFinDonnees, so a modified archive is complete only after Close.
 * Every access seeks first, because all operations share the stream's position.
 */
#include "noyau/zip/ZipFile.h"

#include "noyau/zip/CheminExtraction.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/MessagesRtl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>

using namespace zip_octets;

namespace {

inline constexpr TChaineRessource SZipFinIntrouvable{
    u"Archive zip endommagée : fin du répertoire central introuvable (%d octets)", u"SZipFinIntrouvable"};
inline constexpr TChaineRessource SZipZip64{u"Archive zip64 ou sur plusieurs disques : format non pris en charge",
                                            u"SZipZip64"};
inline constexpr TChaineRessource SZipRepertoireHors{
    u"Archive zip endommagée : le répertoire central (octets %d à %d) dépasse sa fin (octet %d)",
    u"SZipRepertoireHors"};
inline constexpr TChaineRessource SZipEnTeteLocaleHors{
    u"Archive zip endommagée : l'en-tête local de l'entrée « %s » (octet %d) est hors des données",
    u"SZipEnTeteLocaleHors"};
inline constexpr TChaineRessource SZipDonneesHors{
    u"Archive zip endommagée : les données de l'entrée « %s » (octets %d à %d) dépassent la fin des données",
    u"SZipDonneesHors"};
inline constexpr TChaineRessource SZipCrcIncorrect{
    u"Archive zip endommagée : le CRC-32 de l'entrée « %s » vaut 0x%.8x au lieu de 0x%.8x", u"SZipCrcIncorrect"};
inline constexpr TChaineRessource SZipChiffree{u"L'entrée « %s » est chiffrée : non prise en charge", u"SZipChiffree"};
inline constexpr TChaineRessource SZipMethode{
    u"L'entrée « %s » utilise la méthode de compression %d : non prise en charge", u"SZipMethode"};
inline constexpr TChaineRessource SZipLien{u"Extraction refusée : l'entrée « %s » est un lien symbolique", u"SZipLien"};
inline constexpr TChaineRessource SZipTropGrand{
    u"L'entrée « %s » ne tient pas dans les 4 Go d'une archive sans zip64 (format non pris en charge)",
    u"SZipTropGrand"};
inline constexpr TChaineRessource SZipRepertoireTropLoin{
    u"Le répertoire central dépasse les 4 Go d'une archive sans zip64 (format non pris en charge)",
    u"SZipRepertoireTropLoin"};
inline constexpr TChaineRessource SZipTropDEntrees{
    u"L'archive contient %d entrées : au-delà de 65535, le format zip64 n'est pas pris en charge", u"SZipTropDEntrees"};
inline constexpr TChaineRessource SZipNomTropLong{u"Nom d'entrée trop long (%d octets au plus 65535) : « %s »",
                                                  u"SZipNomTropLong"};

// Largest value of a 32-bit size or offset field; being Int64, it makes the comparisons below run
// in 64 bits.
constexpr Int64 CMax32 = 0xFFFFFFFF;
constexpr Word CVersionDeflate = 20;
constexpr Word CVersionStockage = 10;
// Unix in the high byte of "version made by", with the file type and mode in the high word of the
// attributes. Written as Unix: unzip takes the names of an MS-DOS entry for OEM text despite the UTF-8 flag.
constexpr Word CHoteUnix = 3;
// A regular file with mode 0644, giving 0x81A40000; the low byte stays 0, so IsDirectory does not
// see a directory attribute.
constexpr Cardinal CFichierOrdinaire = 0100644u << 16;
// Mask and value for the type bits of a Unix mode: 0xA1FF masks to 0xA000, a link, while 0x81A4
// masks to 0x8000.
constexpr Cardinal CTypeFichier = 0xF000;
constexpr Cardinal CTypeLien = 0xA000;

void Positionner(TStream& AFlux, Int64 APosition) {
  // A seek that lands elsewhere raises the read error even when a write was to follow.
  if (AFlux.Seek(APosition, TSeekOrigin::soBeginning) != APosition) throw EZipException(SZipErrorRead);
}

TBytes LireOctets(TStream& AFlux, Int64 APosition, Int64 ANombre) {
  Positionner(AFlux, APosition);
  return LireExactement(AFlux, ANombre);
}

bool EstLien(const TZipHeader& AEnTete) {
  // The high word is a Unix mode only when the host byte says Unix, so that is tested first.
  return (AEnTete.MadeByVersion >> 8) == CHoteUnix && ((AEnTete.ExternalAttributes >> 16) & CTypeFichier) == CTypeLien;
}

// Offset in AQueue of the end-of-central-directory record, -1 when none: the last signature whose record
// and comment fit.
qsizetype ChercherFinRepertoire(const TBytes& AQueue) {
  // The comment after the record has a variable length, so the scan runs backwards from the last
  // place a record fits; a tail under 22 bytes skips the loop.
  for (qsizetype P = AQueue.size() - TailleFinRepertoire; P >= 0; --P) {
    const char* Octets = AQueue.constData() + P;
    if (LireCardinal(Octets) == SignatureFinRepertoire &&
        P + TailleFinRepertoire + LireMot(Octets + 20) <= AQueue.size())
      return P;
  }
  return -1;
}

}  // namespace

TZipFile::TZipFile() = default;

// Virtual calls made from here reach only this class's versions, so a derived class that relies on
// AvantFermeture or ListeVidee must call Close in its own destructor.
TZipFile::~TZipFile() {
  try {
    Close();
  } catch (...) {
    // A destructor has no one to tell; writers who care call Close, which frees the stream either way.
  }
}

void TZipFile::Open(const String& AZipFileName, TZipMode AOpenMode) {
  // Tested before the file is opened, since fmCreate would already have replaced its content.
  if (FMode != TZipMode::zmClosed) throw EZipException(SZipDejaOuvert);
  const Word Acces = AOpenMode == TZipMode::zmWrite       ? fmCreate
                     : AOpenMode == TZipMode::zmReadWrite ? fmOpenReadWrite
                                                          : fmOpenRead;
  auto Fichier = std::make_unique<TFileStream>(AZipFileName, Acces);
  Open(*Fichier, AOpenMode);
  // Ownership moves only after a successful opening; on a throw the other overload has already
  // cleared FFlux before Fichier is destroyed.
  FFluxPossede = std::move(Fichier);
}

void TZipFile::Open(TStream& AZipStream, TZipMode AOpenMode) {
  if (FMode != TZipMode::zmClosed) throw EZipException(SZipDejaOuvert);
  if (AOpenMode == TZipMode::zmClosed) return;
  Vider();
  FFlux = &AZipStream;
  // Undoes a failed opening: the stream is forgotten and the list emptied, so Open can be called
  // again.
  TALaSortie Abandon([this] {
    FFlux = nullptr;
    Vider();
  });
  if (AOpenMode == TZipMode::zmWrite) {
    // Nothing is cut here; entries overwrite the stream from offset 0 and Close trims what
    // remains.
    FFinDonnees = 0;
    FCommentaire.clear();
  } else
    LireRepertoireCentral();
  Abandon.Annuler();
  // Set last, so EnTeteStocke still sees zmClosed while the directory is being read.
  FMode = AOpenMode;
}

void TZipFile::LireRepertoireCentral() {
  const Int64 Taille = Flux().GetSize();
  // The end record and its longest comment take 22 + 65535 = 65557 bytes, so no more than that is
  // read.
  const Int64 LongueurQueue = std::min<Int64>(Taille, TailleFinRepertoire + 0xFFFF);
  const TBytes Queue = Taille >= TailleFinRepertoire ? LireOctets(Flux(), Taille - LongueurQueue, LongueurQueue)
                                                     : TBytes();
  const qsizetype P = ChercherFinRepertoire(Queue);
  if (P < 0) throw EZipException(SZipFinIntrouvable, {Taille});
  const char* LFin = Queue.constData() + P;
  // The zip64 locator is 20 bytes long and sits just before the end record; P >= 20 keeps the
  // look-back inside Queue.
  const bool Localisateur64 = P >= 20 && LireCardinal(LFin - 20) == SignatureLocalisateurZip64;
  const Word Nombre = LireMot(LFin + 10);
  if (Localisateur64 || LireMot(LFin + 4) != 0 || LireMot(LFin + 6) != 0 || LireMot(LFin + 8) != Nombre)
    throw EZipException(SZipZip64);
  // Held as Int64 so that the sum of two 32-bit values cannot wrap past the bounds check.
  const Int64 TailleRepertoire = LireCardinal(LFin + 12);
  const Int64 DebutRepertoire = LireCardinal(LFin + 16);
  // Turns the offset within the tail into one in the stream: for 100000 bytes and P = 65535, 34443
  // + 65535 = 99978.
  const Int64 PositionFin = Taille - LongueurQueue + P;
  if (DebutRepertoire + TailleRepertoire > PositionFin)
    throw EZipException(SZipRepertoireHors, {DebutRepertoire, DebutRepertoire + TailleRepertoire, PositionFin});

  const TBytes Repertoire = LireOctets(Flux(), DebutRepertoire, TailleRepertoire);
  qsizetype LCurseur = 0;
  for (Integer I = 0; I < Nombre; ++I)
    AjouterEnTete(DecoderEnTeteCentral(Repertoire, LCurseur, I), false);
  MarquerChevauchements();
  // New entries start where the old directory stood and overwrite it; Close then writes a full one
  // after them.
  FFinDonnees = DebutRepertoire;
  FCommentaire = Queue.mid(P + TailleFinRepertoire, LireMot(LFin + 20));
}

void TZipFile::MarquerChevauchements() {
  struct TPlage {
    Int64 Debut;
    Int64 Fin;
    Integer Index;
  };
  QList<TPlage> Plages;
  Plages.reserve(FFiles.size());
  for (Integer I = 0; I < FileCount(); ++I) {
    const TZipHeader& H = FFiles[I];
    const Int64 Debut = H.LocalHeaderOffset;
    // Debut is Int64, so the sum cannot wrap. The extra field is left out because the local header
    // has its own length for it.
    Plages.append({Debut, Debut + TailleEnTeteLocale + H.FileNameLength + H.CompressedSize, I});
  }
  // Sorting by start lets a single pass compare each span with the farthest end alone.
  std::sort(Plages.begin(), Plages.end(), [](const TPlage& A, const TPlage& B) { return A.Debut < B.Debut; });
  FChevauchements = QList<bool>(FFiles.size(), false);
  // An entry that starts before the farthest end seen so far overlaps the entry that reaches that end.
  Int64 FinMax = -1;
  Integer IndexFinMax = -1;
  for (const TPlage& P : Plages) {
    // With spans 0-100, 50-60 and 70-120, the second and third both start before 100, so all three
    // are marked. A span starting exactly at 100 would not be. The first span never enters here,
    // as its start is at least 0 and FinMax is -1, so IndexFinMax is valid when used.
    if (P.Debut < FinMax) {
      FChevauchements[P.Index] = true;
      FChevauchements[IndexFinMax] = true;
    }
    if (P.Fin > FinMax) {
      FinMax = P.Fin;
      IndexFinMax = P.Index;
    }
  }
}

void TZipFile::Close() {
  if (FMode == TZipMode::zmClosed) return;
  // Built before the steps that may throw, so the stream is released and the mode reset even when
  // writing the directory fails.
  const TALaSortie LLiberer([this] { Liberer(); });
  AvantFermeture();
  // The mode is read after AvantFermeture, which may have changed it.
  if (FMode == TZipMode::zmWrite || FMode == TZipMode::zmReadWrite) EcrireRepertoireCentral();
}

void TZipFile::Liberer() {
  // The pointer is dropped before the owned stream is destroyed, so it never dangles; a caller's
  // stream is left open.
  FFlux = nullptr;
  FFluxPossede.reset();
  Vider();
  FMode = TZipMode::zmClosed;
}

void TZipFile::EcrireRepertoireCentral() {
  if (FFiles.size() > 0xFFFF) throw EZipException(SZipTropDEntrees, {static_cast<Int64>(FFiles.size())});
  TBytes Repertoire;
  for (const TZipHeader& H : FFiles)
    Repertoire.append(EncoderEnTeteCentral(H));
  if (FFinDonnees + Repertoire.size() > CMax32) throw EZipException(SZipRepertoireTropLoin);
  TFinRepertoireZip LFin;
  LFin.NombreEntrees = static_cast<Word>(FFiles.size());
  // Taken before the end record is appended to the same buffer, since this size covers the
  // directory alone.
  LFin.TailleRepertoire = static_cast<Cardinal>(Repertoire.size());
  LFin.PositionRepertoire = static_cast<Cardinal>(FFinDonnees);
  LFin.Commentaire = FCommentaire;
  Repertoire.append(EncoderFinRepertoire(LFin));
  Positionner(Flux(), FFinDonnees);
  EcrireExactement(Flux(), Repertoire);
  // Removes leftovers when the archive has become shorter; otherwise old bytes would follow the
  // new end record.
  Flux().SetSize(FFinDonnees + Repertoire.size());
}

void TZipFile::Vider() {
  FFiles.clear();
  FChevauchements.clear();
  // The extraction total restarts with each opening.
  FTotalExtrait = 0;
  ListeVidee();
}

void TZipFile::Add(const TBytes& AData, const String& AArchiveFileName, TZipCompression ACompression) {
  TBytesStream LFlux(AData);
  Add(LFlux, AArchiveFileName, ACompression);
}

// Unlike the overload taking a file name, this accepts a name already present; IndexOf then finds
// the later entry.
void TZipFile::Add(TStream& AData, const String& AArchiveFileName, TZipCompression ACompression) {
  VerifierEcriture();
  AjouterDonnees(AData, AArchiveFileName, DateHeureDos(QDateTime::currentDateTime()), ACompression);
}

void TZipFile::Add(const String& AFileName, const String& AArchiveFileName, TZipCompression ACompression) {
  VerifierEcriture();
  const QFileInfo Info(AFileName);
  const String LNom = AArchiveFileName.isEmpty() ? Info.fileName() : AArchiveFileName;
  // Checked before the file is opened or anything written; IndexOf is virtual, so a derived class
  // decides which names count as equal.
  if (IndexOf(LNom) >= 0) throw EZipException(SZipEntreeExistante, {AFileName, LNom});
  TFileStream Fichier(AFileName, fmOpenRead);
  AjouterDonnees(Fichier, LNom, DateHeureDos(Info.lastModified()), ACompression);
}

// Writes a provisional local header, then the data, then the header again with its final values.
// FFinDonnees and the list change only at the end, so after a throw the next addition or Close
// writes over the abandoned bytes.
void TZipFile::AjouterDonnees(TStream& ASource, const String& ANom, Cardinal ADateHeure, TZipCompression ACompression) {
  const TBytes OctetsNom = EncoderNom(ANom);
  if (OctetsNom.size() > 0xFFFF) throw EZipException(SZipNomTropLong, {static_cast<Int64>(OctetsNom.size()), ANom});
  // The entry's start must fit the 32-bit LocalHeaderOffset.
  if (FFinDonnees > CMax32) throw EZipException(SZipTropGrand, {ANom});
  const bool Deflate = ACompression == TZipCompression::zcDeflate;
  TZipHeader H;
  H.MadeByVersion = static_cast<Word>((CHoteUnix << 8) | CVersionDeflate);
  H.ExternalAttributes = CFichierOrdinaire;
  H.RequiredVersion = Deflate ? CVersionDeflate : CVersionStockage;
  H.Flag = FUtf8 ? DrapeauNomsUtf8 : 0;
  H.CompressionMethod = static_cast<Word>(ACompression);
  H.ModifiedDateTime = ADateHeure;
  H.FileName = OctetsNom;
  H.FileNameLength = static_cast<Word>(OctetsNom.size());
  H.LocalHeaderOffset = static_cast<Cardinal>(FFinDonnees);

  // Sizes and CRC are known once the data are written: the local header is completed afterwards.
  Positionner(Flux(), FFinDonnees);
  EcrireExactement(Flux(), EncoderEnTeteLocale(H));
  // Progress handlers receive H while its CRC and sizes are still 0.
  const TResultatCompression R = CompresserFlux(ASource, Flux(), Deflate, Z_DEFAULT_COMPRESSION, Avancement(ANom, H));
  // An entry at 0 with a 5-byte name and 100 compressed bytes ends at 0 + 30 + 5 + 100 = 135.
  const Int64 LFin = FFinDonnees + TailleEnTeteLocale + OctetsNom.size() + R.TailleCompressee;
  if (R.TailleDecompressee > CMax32 || LFin > CMax32) throw EZipException(SZipTropGrand, {ANom});
  H.CRC32 = R.Crc32;
  H.CompressedSize = static_cast<Cardinal>(R.TailleCompressee);
  H.UncompressedSize = static_cast<Cardinal>(R.TailleDecompressee);
  // The second header has the same length as the first, so it does not touch the data behind it.
  Positionner(Flux(), FFinDonnees);
  EcrireExactement(Flux(), EncoderEnTeteLocale(H));
  FFinDonnees = LFin;
  AjouterEnTete(H, true);
}

TAvancementZip TZipFile::Avancement(const String& ANom, const TZipHeader& AEnTete) {
  if (!OnProgress) return {};
  // The name is captured by value but the header by reference: AEnTete must outlive the returned
  // function, as the callers' local H does.
  return [this, ANom, &AEnTete](Int64 APosition) { OnProgress(*this, ANom, AEnTete, APosition); };
}

String TZipFile::Extract(Integer AIndex, const String& APath, bool ACreateSubdirs) {
  String LNom = FileName(AIndex);
  // With one kind of separator, "docs\a.txt" becomes "docs/a.txt" and shortens to "a.txt"; a name
  // without a separator stays whole, and "docs/" shortens to nothing.
  LNom.replace(u'\\', u'/');
  if (!ACreateSubdirs) {
    LNom = LNom.mid(LNom.lastIndexOf(u'/') + 1);
    if (LNom.isEmpty()) return {};
  }
  return ExtraireVers(AIndex, APath, LNom);
}

String TZipFile::ExtractAs(Integer AIndex, const String& APath, const String& ARelativeName) {
  // ExtraireVers indexes the list directly, so the check belongs here.
  VerifierIndex(AIndex);
  return ExtraireVers(AIndex, APath, ARelativeName);
}

String TZipFile::ExtraireVers(Integer AIndex, const String& APath, const String& ARelativeName) {
  const TZipHeader& H = FFiles[AIndex];
  if (EstLien(H)) throw EZipException(SZipLien, {FileName(AIndex)});
  const String LChemin = PreparerCheminExtraction(APath, ARelativeName);
  if (IsDirectory(H)) {
    QDir().mkpath(LChemin);
    return LChemin;
  }
  TFileStream Fichier(LChemin, fmCreate);
  // Runs if Read throws, for instance on a CRC mismatch, which is found only after the data are
  // written; Annuler keeps the finished file.
  TALaSortie Supprimer([&] { QFile::remove(LChemin); });
  Read(AIndex, Fichier);
  Supprimer.Annuler();
  return LChemin;
}

void TZipFile::Read(Integer AIndex, TStream& ADestination) {
  VerifierIndex(AIndex);
  // A copy stays valid even if a progress handler adds entries and the list reallocates.
  const TZipHeader H = FFiles[AIndex];
  const String LNom = FileName(AIndex);
  if (H.Flag & DrapeauChiffre) throw EZipException(SZipChiffree, {LNom});
  const bool Deflate = H.CompressionMethod == static_cast<Word>(TZipCompression::zcDeflate);
  if (!Deflate && H.CompressionMethod != static_cast<Word>(TZipCompression::zcStored))
    throw EZipException(SZipMethode, {LNom, H.CompressionMethod});
  // Entries added since opening lie beyond this list, hence the bound test.
  if (AIndex < FChevauchements.size() && FChevauchements[AIndex]) throw EZipException(SZipChevauchement, {LNom});
  // The inflater never writes more than the size announced: checking that size bounds what is written.
  if (FTotalExtrait + H.UncompressedSize > FTailleMaxExtraction)
    throw EZipException(SZipExtractionTropGrande, {LNom, Int64{H.UncompressedSize}, FTailleMaxExtraction});
  // PositionDonnees moves the stream to read the local header, so the seek to the data has to come
  // after it.
  Positionner(Flux(), PositionDonnees(AIndex));
  const TResultatCompression R =
      DecompresserFlux(Flux(), H.CompressedSize, Deflate, H.UncompressedSize, ADestination, LNom, Avancement(LNom, H));
  FTotalExtrait += R.TailleDecompressee;
  // ADestination already holds the content when this throws; the caller has to discard it.
  if (R.Crc32 != H.CRC32) throw EZipException(SZipCrcIncorrect, {LNom, R.Crc32, H.CRC32});
}

Int64 TZipFile::PositionDonnees(Integer AIndex) const {
  const TZipHeader& H = FFiles[AIndex];
  const Int64 LEnTete = H.LocalHeaderOffset;
  if (LEnTete + TailleEnTeteLocale > FFinDonnees)
    throw EZipException(SZipEnTeteLocaleHors, {FileName(AIndex), LEnTete});
  const TBytes Local = LireOctets(Flux(), LEnTete, TailleEnTeteLocale);
  const Cardinal Signature = LireCardinal(Local.constData());
  if (Signature != SignatureEnTeteLocale)
    throw EZipException(SZipSignatureIncorrecte, {Signature, LEnTete, SignatureEnTeteLocale});
  // Name and extra field lengths come from the local header, as its extra field may differ from
  // the central one. A header at 200 with lengths 8 and 28 puts the data at 200 + 30 + 8 + 28 =
  // 266.
  const Int64 Donnees = LEnTete + TailleEnTeteLocale + LireMot(Local.constData() + 26) +
                        LireMot(Local.constData() + 28);
  if (Donnees + H.CompressedSize > FFinDonnees)
    throw EZipException(SZipDonneesHors, {FileName(AIndex), Donnees, Donnees + H.CompressedSize});
  return Donnees;
}

Integer TZipFile::IndexOf(const String& AFileName) const {
  // Going backwards makes the latest of several equal names win; each comparison decodes a stored
  // name.
  for (Integer I = FileCount() - 1; I >= 0; --I)
    if (FileName(I) == AFileName) return I;
  return -1;
}

String TZipFile::FileName(Integer AIndex) const {
  VerifierIndex(AIndex);
  return DecoderNom(FFiles[AIndex]);
}

const TZipHeader& TZipFile::FileInfo(Integer AIndex) const {
  VerifierIndex(AIndex);
  // The reference points into the list, so adding an entry or closing may invalidate it.
  return FFiles[AIndex];
}

bool TZipFile::IsDirectory(const TZipHeader& AHeader) {
  // The attribute or a trailing separator of either kind is enough.
  return (AHeader.ExternalAttributes & AttributRepertoire) != 0 || AHeader.FileName.endsWith('/') ||
         AHeader.FileName.endsWith('\\');
}

void TZipFile::VerifierEcriture() const {
  if (FMode != TZipMode::zmWrite && FMode != TZipMode::zmReadWrite) throw EZipException(SZipNoWrite);
}

TStream& TZipFile::Flux() const {
  if (FFlux == nullptr) throw EZipException(SZipNotOpen);
  return *FFlux;
}

TZipHeader& TZipFile::EnTete(Integer AIndex) {
  VerifierIndex(AIndex);
  // Changes made through this reference reach the central directory at Close, but neither rewrite
  // the local header nor call EnTeteStocke.
  return FFiles[AIndex];
}

void TZipFile::AjouterEnTete(const TZipHeader& AEnTete, bool AModifie) {
  FFiles.append(AEnTete);
  // Called after the append, so an override can already look up the entry at that position.
  EnTeteStocke(FileCount() - 1, AModifie);
}

TBytes TZipFile::EncoderNom(const String& ANom) const {
  // AjouterDonnees sets the UTF-8 flag from the same FUtf8, so bytes and flag agree.
  return FUtf8 ? ANom.toUtf8() : TEncoding::ANSI()->GetBytes(ANom);
}

String TZipFile::DecoderNom(const TZipHeader& AEnTete) const {
  // Without the flag, Linux tools still write UTF-8; other bytes are taken as Windows-1252.
  const String Utf8 = String::fromUtf8(AEnTete.FileName);
  // Invalid UTF-8 does not survive the round trip: a lone E9 decodes to U+FFFD, which encodes as
  // EF BF BD, so the name is read as ANSI instead.
  if ((AEnTete.Flag & DrapeauNomsUtf8) != 0 || Utf8.toUtf8() == AEnTete.FileName) return Utf8;
  return TEncoding::ANSI()->GetString(AEnTete.FileName);
}

void TZipFile::VerifierIndex(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= FileCount()) throw ERangeError(SListIndexError, {AIndex});
}
