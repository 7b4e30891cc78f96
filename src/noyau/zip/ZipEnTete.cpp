#include "noyau/zip/ZipEnTete.h"

#include <QDateTime>

#include <algorithm>

namespace zip_octets {

Word LireMot(const char* AOctets) {
  const auto* LOctets = reinterpret_cast<const unsigned char*>(AOctets);
  return static_cast<Word>(LOctets[0] | (LOctets[1] << 8));
}

Cardinal LireCardinal(const char* AOctets) {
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
  AjouterMot(AOctets, static_cast<Word>(AEnTete.FileName.size()));
  AjouterMot(AOctets, static_cast<Word>(AEnTete.ExtraField.size()));
}

}  // namespace

void AjouterChampsCentraux(TBytes& AOctets, const TZipHeader& AEnTete) {
  AjouterMot(AOctets, AEnTete.MadeByVersion);
  AjouterChampsCommuns(AOctets, AEnTete);
  AjouterMot(AOctets, static_cast<Word>(AEnTete.FileComment.size()));
  AjouterMot(AOctets, AEnTete.DiskNumberStart);
  AjouterMot(AOctets, AEnTete.InternalAttributes);
  AjouterCardinal(AOctets, AEnTete.ExternalAttributes);
}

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

TBytes EncoderEnTeteLocale(const TZipHeader& AEnTete) {
  TBytes LOctets;
  LOctets.reserve(TailleEnTeteLocale + AEnTete.FileName.size() + AEnTete.ExtraField.size());
  AjouterCardinal(LOctets, SignatureEnTeteLocale);
  AjouterChampsCommuns(LOctets, AEnTete);
  LOctets.append(AEnTete.FileName);
  LOctets.append(AEnTete.ExtraField);
  return LOctets;
}

TBytes EncoderEnTeteCentral(const TZipHeader& AEnTete) {
  TBytes LOctets;
  AjouterCardinal(LOctets, SignatureRepertoireCentral);
  AjouterChampsCentraux(LOctets, AEnTete);
  AjouterCardinal(LOctets, AEnTete.LocalHeaderOffset);
  LOctets.append(AEnTete.FileName);
  LOctets.append(AEnTete.ExtraField);
  LOctets.append(AEnTete.FileComment);
  return LOctets;
}

TBytes EncoderFinRepertoire(const TFinRepertoireZip& AFin) {
  TBytes LOctets;
  AjouterCardinal(LOctets, SignatureFinRepertoire);
  AjouterMot(LOctets, 0);
  AjouterMot(LOctets, 0);
  AjouterMot(LOctets, AFin.NombreEntrees);
  AjouterMot(LOctets, AFin.NombreEntrees);
  AjouterCardinal(LOctets, AFin.TailleRepertoire);
  AjouterCardinal(LOctets, AFin.PositionRepertoire);
  AjouterMot(LOctets, static_cast<Word>(AFin.Commentaire.size()));
  LOctets.append(AFin.Commentaire);
  return LOctets;
}

TZipHeader DecoderEnTeteCentral(const TBytes& ARepertoire, qsizetype& APosition, Integer AIndex) {
  const qsizetype LDebut = APosition;
  if (ARepertoire.size() - LDebut < TailleEnTeteCentral)
    throw EZipException(SZipRepertoireTronque, {AIndex, static_cast<Int64>(LDebut)});
  const char* P = ARepertoire.constData() + LDebut;
  const Cardinal LSignature = LireCardinal(P);
  if (LSignature != SignatureRepertoireCentral)
    throw EZipException(SZipSignatureIncorrecte, {LSignature, static_cast<Int64>(LDebut), SignatureRepertoireCentral});
  TZipHeader H = LireChampsCentraux(P);
  H.LocalHeaderOffset = LireCardinal(P + 42);
  const qsizetype LVariable = qsizetype{H.FileNameLength} + H.ExtraFieldLength + H.FileCommentLength;
  if (ARepertoire.size() - LDebut - TailleEnTeteCentral < LVariable)
    throw EZipException(SZipRepertoireTronque, {AIndex, static_cast<Int64>(LDebut)});
  qsizetype LCurseur = LDebut + TailleEnTeteCentral;
  H.FileName = ARepertoire.mid(LCurseur, H.FileNameLength);
  LCurseur += H.FileNameLength;
  H.ExtraField = ARepertoire.mid(LCurseur, H.ExtraFieldLength);
  LCurseur += H.ExtraFieldLength;
  H.FileComment = ARepertoire.mid(LCurseur, H.FileCommentLength);
  APosition = LCurseur + H.FileCommentLength;
  return H;
}

Cardinal DateHeureDos(const QDateTime& AMoment) {
  const QDateTime LLocal = AMoment.toLocalTime();
  const QDate LDate = LLocal.date();
  const QTime LHeure = LLocal.time();
  const int LAnnee = std::clamp(LDate.year(), 1980, 2107);
  const Cardinal LJour = static_cast<Cardinal>(((LAnnee - 1980) << 9) | (LDate.month() << 5) | LDate.day());
  const Cardinal LTemps = static_cast<Cardinal>((LHeure.hour() << 11) | (LHeure.minute() << 5) | (LHeure.second() / 2));
  return (LJour << 16) | LTemps;
}

QDateTime DateHeureDepuisDos(Cardinal ADateHeure) {
  const Cardinal LJour = ADateHeure >> 16;
  const Cardinal LTemps = ADateHeure & 0xFFFF;
  const QDate LDate(static_cast<int>(1980 + (LJour >> 9)), static_cast<int>((LJour >> 5) & 0x0F),
                    static_cast<int>(LJour & 0x1F));
  const QTime LHeure(static_cast<int>(LTemps >> 11), static_cast<int>((LTemps >> 5) & 0x3F),
                     static_cast<int>((LTemps & 0x1F) * 2));
  return QDateTime(LDate, LHeure);
}
