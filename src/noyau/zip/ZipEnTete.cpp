/*
 * Turns zip headers into bytes and back, and converts MS-DOS timestamps. The encoders build each
 * record from a signature, fixed fields and variable-length parts, through the little-endian
 * append helpers. Central records are also decoded: length and signature are checked first, then
 * the fixed fields are read and the name, extra field and comment sliced out. Nothing is kept
 * between calls.
 */
#include "noyau/zip/ZipEnTete.h"

#include <QDateTime>

#include <algorithm>

namespace zip_octets {

Word LireMot(const char* AOctets) {
  // Going through unsigned char keeps bytes of 0x80 and above from sign-extending: 50 4B gives
  // 0x4B50.
  const auto* Octets = reinterpret_cast<const unsigned char*>(AOctets);
  return static_cast<Word>(Octets[0] | (Octets[1] << 8));
}

Cardinal LireCardinal(const char* AOctets) {
  // The high word is widened before the shift; a Word would be promoted to int and could overflow
  // into its sign bit.
  return Cardinal{LireMot(AOctets)} | (Cardinal{LireMot(AOctets + 2)} << 16);
}

void AjouterMot(TBytes& AOctets, Word AValeur) {
  AOctets.append(static_cast<char>(AValeur & 0xFF));
  AOctets.append(static_cast<char>(AValeur >> 8));
}

void AjouterCardinal(TBytes& AOctets, Cardinal AValeur) {
  AjouterMot(AOctets, static_cast<Word>(AValeur & 0xFFFF));
  AjouterMot(AOctets, static_cast<Word>(AValeur >> 16));
}

}  // namespace zip_octets

using namespace zip_octets;

namespace {

// The fields from the version needed up to the lengths, common to both headers.
void AjouterChampsCommuns(TBytes& AOctets, const TZipHeader& AEnTete) {
  AjouterMot(AOctets, AEnTete.RequiredVersion);
  AjouterMot(AOctets, AEnTete.Flag);
  AjouterMot(AOctets, AEnTete.CompressionMethod);
  AjouterCardinal(AOctets, AEnTete.ModifiedDateTime);
  AjouterCardinal(AOctets, AEnTete.CRC32);
  AjouterCardinal(AOctets, AEnTete.CompressedSize);
  AjouterCardinal(AOctets, AEnTete.UncompressedSize);
  // Lengths come from the byte arrays, not from FileNameLength and ExtraFieldLength; the casts
  // truncate above 65535, so both must stay within that.
  AjouterMot(AOctets, static_cast<Word>(AEnTete.FileName.size()));
  AjouterMot(AOctets, static_cast<Word>(AEnTete.ExtraField.size()));
}

}  // namespace

// Emits 38 bytes, without signature or local header offset: with the 4-byte signature before them,
// the offset lands at byte 42.
void AjouterChampsCentraux(TBytes& AOctets, const TZipHeader& AEnTete) {
  AjouterMot(AOctets, AEnTete.MadeByVersion);
  AjouterChampsCommuns(AOctets, AEnTete);
  AjouterMot(AOctets, static_cast<Word>(AEnTete.FileComment.size()));
  AjouterMot(AOctets, AEnTete.DiskNumberStart);
  AjouterMot(AOctets, AEnTete.InternalAttributes);
  AjouterCardinal(AOctets, AEnTete.ExternalAttributes);
}

// Needs 42 readable bytes, signature included, and does not check them. LocalHeaderOffset and the
// three byte arrays keep their defaults.
TZipHeader LireChampsCentraux(const char* ARecord) {
  const char* P = ARecord;
  TZipHeader H;
  H.MadeByVersion = LireMot(P + 4);
  H.RequiredVersion = LireMot(P + 6);
  H.Flag = LireMot(P + 8);
  H.CompressionMethod = LireMot(P + 10);
  H.ModifiedDateTime = LireCardinal(P + 12);
  H.CRC32 = LireCardinal(P + 16);
  H.CompressedSize = LireCardinal(P + 20);
  H.UncompressedSize = LireCardinal(P + 24);
  H.FileNameLength = LireMot(P + 28);
  H.ExtraFieldLength = LireMot(P + 30);
  H.FileCommentLength = LireMot(P + 32);
  H.DiskNumberStart = LireMot(P + 34);
  H.InternalAttributes = LireMot(P + 36);
  H.ExternalAttributes = LireCardinal(P + 38);
  return H;
}

// The length depends only on the name and extra field, so the record can be rewritten in place
// once sizes and CRC are known.
TBytes EncoderEnTeteLocale(const TZipHeader& AEnTete) {
  TBytes Octets;
  Octets.reserve(TailleEnTeteLocale + AEnTete.FileName.size() + AEnTete.ExtraField.size());
  AjouterCardinal(Octets, SignatureEnTeteLocale);
  AjouterChampsCommuns(Octets, AEnTete);
  Octets.append(AEnTete.FileName);
  Octets.append(AEnTete.ExtraField);
  return Octets;
}

TBytes EncoderEnTeteCentral(const TZipHeader& AEnTete) {
  TBytes Octets;
  AjouterCardinal(Octets, SignatureRepertoireCentral);
  AjouterChampsCentraux(Octets, AEnTete);
  AjouterCardinal(Octets, AEnTete.LocalHeaderOffset);
  Octets.append(AEnTete.FileName);
  Octets.append(AEnTete.ExtraField);
  Octets.append(AEnTete.FileComment);
  return Octets;
}

TBytes EncoderFinRepertoire(const TFinRepertoireZip& AFin) {
  TBytes Octets;
  AjouterCardinal(Octets, SignatureFinRepertoire);
  // Both disk numbers are 0 and the entry count is written twice, for this disk and in total;
  // LireRepertoireCentral refuses anything else.
  AjouterMot(Octets, 0);
  AjouterMot(Octets, 0);
  AjouterMot(Octets, AFin.NombreEntrees);
  AjouterMot(Octets, AFin.NombreEntrees);
  AjouterCardinal(Octets, AFin.TailleRepertoire);
  AjouterCardinal(Octets, AFin.PositionRepertoire);
  AjouterMot(Octets, static_cast<Word>(AFin.Commentaire.size()));
  Octets.append(AFin.Commentaire);
  return Octets;
}

// APosition moves only on success; a throw leaves it at the start of the record.
TZipHeader DecoderEnTeteCentral(const TBytes& ARepertoire, qsizetype& APosition, Integer AIndex) {
  const qsizetype Debut = APosition;
  if (ARepertoire.size() - Debut < TailleEnTeteCentral)
    throw EZipException(SZipRepertoireTronque, {AIndex, static_cast<Int64>(Debut)});
  const char* P = ARepertoire.constData() + Debut;
  const Cardinal Signature = LireCardinal(P);
  if (Signature != SignatureRepertoireCentral)
    throw EZipException(SZipSignatureIncorrecte, {Signature, static_cast<Int64>(Debut), SignatureRepertoireCentral});
  TZipHeader H = LireChampsCentraux(P);
  H.LocalHeaderOffset = LireCardinal(P + 42);
  // Three 16-bit lengths, at most 196605 together, checked first because mid would silently return
  // shortened slices.
  const qsizetype Variable = qsizetype{H.FileNameLength} + H.ExtraFieldLength + H.FileCommentLength;
  if (ARepertoire.size() - Debut - TailleEnTeteCentral < Variable)
    throw EZipException(SZipRepertoireTronque, {AIndex, static_cast<Int64>(Debut)});
  qsizetype LCurseur = Debut + TailleEnTeteCentral;
  H.FileName = ARepertoire.mid(LCurseur, H.FileNameLength);
  LCurseur += H.FileNameLength;
  H.ExtraField = ARepertoire.mid(LCurseur, H.ExtraFieldLength);
  LCurseur += H.ExtraFieldLength;
  H.FileComment = ARepertoire.mid(LCurseur, H.FileCommentLength);
  APosition = LCurseur + H.FileCommentLength;
  return H;
}

Cardinal DateHeureDos(const QDateTime& AMoment) {
  const QDateTime Local = AMoment.toLocalTime();
  const QDate Date = Local.date();
  const QTime LHeure = Local.time();
  // Seven bits hold the year, hence 1980 + 127 = 2107. Only the year is clamped: 2 June 1975
  // becomes 2 June 1980.
  const int Annee = std::clamp(Date.year(), 1980, 2107);
  const Cardinal Jour = static_cast<Cardinal>(((Annee - 1980) << 9) | (Date.month() << 5) | Date.day());
  // Five bits hold the seconds halved: 14:30:45 packs to 0x73D6 and reads back as 14:30:44.
  const Cardinal Temps = static_cast<Cardinal>((LHeure.hour() << 11) | (LHeure.minute() << 5) | (LHeure.second() / 2));
  return (Jour << 16) | Temps;
}

QDateTime DateHeureDepuisDos(Cardinal ADateHeure) {
  const Cardinal Jour = ADateHeure >> 16;
  const Cardinal Temps = ADateHeure & 0xFFFF;
  // A stored month or day of 0 yields an invalid date, as when ADateHeure is 0.
  const QDate Date(static_cast<int>(1980 + (Jour >> 9)), static_cast<int>((Jour >> 5) & 0x0F),
                   static_cast<int>(Jour & 0x1F));
  const QTime LHeure(static_cast<int>(Temps >> 11), static_cast<int>((Temps >> 5) & 0x3F),
                     static_cast<int>((Temps & 0x1F) * 2));
  return QDateTime(Date, LHeure);
}
