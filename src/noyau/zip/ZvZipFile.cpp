/*
 * Adds to the base archive a name index, a record of changes and the transfer of entries without
 * recompression. Each stored header is chained into a hash bucket by EnTeteStocke, and IndexOf
 * walks that chain. Every change raises FIsDirty, which AvantFermeture consults to decide whether
 * an archive opened for update can be closed as merely read. RecupererFluxCompresse and
 * AjouterFluxCompresse are two halves of one format, so their field order must change together.
 */
#include "noyau/zip/ZvZipFile.h"

#include "noyau/calcul/MethodesMathematique.h"
#include "plateforme/Flux.h"
#include "plateforme/Locale.h"

#include <algorithm>

using namespace zip_octets;

namespace {

// Fixed part of a compressed entry stream: the central fields without the local header offset.
constexpr Integer CTailleFixeFluxCompresse = 42;

String AvecBarresObliques(String ANom) {
  ANom.replace(u'\\', u'/');
  return ANom;
}

// Only a to z are folded: "a" equals "A", but "é" and "É" remain different. This is narrower than
// the locale upper-casing of Seau, so names sharing a bucket still need this test.
bool EgauxSaufCasseAscii(const String& A, const String& B) {
  if (A.size() != B.size()) return false;
  for (qsizetype I = 0; I < A.size(); ++I) {
    const char16_t LA = A[I].unicode();
    const char16_t LB = B[I].unicode();
    const auto Majuscule = [](char16_t C) { return C >= u'a' && C <= u'z' ? static_cast<char16_t>(C - 32) : C; };
    if (Majuscule(LA) != Majuscule(LB)) return false;
  }
  return true;
}

// Calls AVisiteur(position, tag, length) for each whole block; a cut-short last block is given with the
// length that remains, and the walk stops there.
template <class V>
void ParcourirBlocs(const TBytes& AExtra, V AVisiteur) {
  qsizetype P = 0;
  while (AExtra.size() - P >= 4) {
    const Word Tag = LireMot(AExtra.constData() + P);
    // The length is cut to what remains: with 12 bytes in all and a declared length of 20, the
    // visitor receives 8, P reaches 12 and the loop ends. Fewer than 4 trailing bytes cannot hold
    // a tag and a length, and are ignored.
    const qsizetype Longueur = std::min<qsizetype>(LireMot(AExtra.constData() + P + 2), AExtra.size() - P - 4);
    if (!AVisiteur(P, Tag, Longueur)) return;
    P += 4 + Longueur;
  }
}

}  // namespace

// Position 0 is a real entry, so an empty bucket needs -1.
TZvZipFile::TZvZipFile() { FHashTable.fill(-1); }

TZvZipFile::~TZvZipFile() {
  try {
    // Closing happens here because, once the base destructor runs, virtual calls no longer reach
    // the overrides of this class.
    Close();
  } catch (...) {
    // A destructor has no one to tell; writers who care call Close, which frees the stream either way.
  }
}

Integer TZvZipFile::Seau(const String& ANom) {
  const String LCle = AnsiUpperCase(AvecBarresObliques(ANom));
  Cardinal H = 0;
  for (const QChar C : LCle) {
    // Each character shifts the hash by 4 bits, and the top 4 bits are folded back so that 28
    // remain. For "AB": 65, then 65 * 16 + 66 = 1106, and 1106 % 1021 gives bucket 85.
    H = (H << 4) + C.unicode();
    const Cardinal G = H & 0xF0000000;
    if (G != 0) H ^= G >> 28;
    H &= 0x0FFFFFFF;
  }
  return static_cast<Integer>(H % NombreSeaux);
}

Integer TZvZipFile::IndexOf(const String& AFileName) const {
  const String Nom = AvecBarresObliques(AFileName);
  for (Integer P = FHashTable[Seau(AFileName)]; P >= 0; P = FSuivants[P])
    if (EgauxSaufCasseAscii(AvecBarresObliques(FileName(P)), Nom)) return P;
  return -1;
}

void TZvZipFile::ListeVidee() {
  FHashTable.fill(-1);
  FSuivants.clear();
  FIsDirty = false;
  FTailleAvantPreAllocation = -1;
}

void TZvZipFile::EnTeteStocke(Integer APosition, bool AModifie) {
  // The header must already be in the list, since its name picks the bucket. The entry becomes the
  // head of its chain, which is why IndexOf meets the latest duplicate first.
  Integer& Tete = FHashTable[Seau(FileName(APosition))];
  FSuivants.resize(APosition + 1);
  FSuivants[APosition] = Tete;
  Tete = APosition;
  FIsDirty = FIsDirty || AModifie;
}

void TZvZipFile::AvantFermeture() {
  // A new archive always gets its central directory, even empty, so that it opens again.
  if (FIsDirty || Mode() != TZipMode::zmReadWrite) return;
  // Nothing was added, so the space reserved in advance is given back before the mode changes to
  // read.
  if (FTailleAvantPreAllocation >= 0) Flux().SetSize(FTailleAvantPreAllocation);
  SetMode(TZipMode::zmRead);
}

void TZvZipFile::GererPreAllocation(Int64 ATaille) {
  VerifierEcriture();
  const Int64 Cible = FinDonnees() + ATaille;
  const Int64 Taille = Flux().GetSize();
  if (Cible <= Taille) return;
  // Only the first size is remembered. With data ending at 1000 and a stream of 1200, a request
  // for 500 saves 1200 and grows to 1500; a later, larger request still keeps 1200 as the size to
  // restore.
  if (FTailleAvantPreAllocation < 0) FTailleAvantPreAllocation = Taille;
  Flux().SetSize(Cible);
}

void TZvZipFile::ChangerDateDerniereModification(Integer AIndex, Cardinal ADerniereModification) {
  VerifierEcriture();
  EnTete(AIndex).ModifiedDateTime = ADerniereModification;
  // Without the flag, AvantFermeture would switch an updated archive to read mode and the new
  // value would be lost.
  FIsDirty = true;
}

void TZvZipFile::ChangerExternalAttributes(Integer AIndex, Cardinal AValeur) {
  VerifierEcriture();
  EnTete(AIndex).ExternalAttributes = AValeur;
  FIsDirty = true;
}

std::unique_ptr<TStream> TZvZipFile::RecupererFluxCompresse(Integer AIndex) {
  const TZipHeader H = FileInfo(AIndex);
  TBytes LEnTete;
  AjouterCardinal(LEnTete, SignatureEnTeteLocale);
  AjouterChampsCentraux(LEnTete, H);
  LEnTete.append(H.FileName);
  LEnTete.append(H.ExtraField);
  LEnTete.append(H.FileComment);

  auto LFlux = std::make_unique<TMemoryStream>();
  EcrireExactement(*LFlux, LEnTete);
  Flux().SetPosition(PositionDonnees(AIndex));
  CopierDonnees(Flux(), *LFlux, H.CompressedSize);
  LFlux->SetPosition(0);
  return LFlux;
}

void TZvZipFile::AjouterFluxCompresse(const String& ANomFichier, TStream& AStream) {
  VerifierEcriture();
  AStream.SetPosition(0);
  const TBytes Fixe = LireExactement(AStream, CTailleFixeFluxCompresse);
  const char* P = Fixe.constData();
  const Cardinal Signature = LireCardinal(P);
  if (Signature != SignatureEnTeteLocale)
    throw EZipException(SZipSignatureIncorrecte, {Signature, 0, SignatureEnTeteLocale});
  TZipHeader H = LireChampsCentraux(P);
  H.FileName = LireExactement(AStream, H.FileNameLength);
  H.ExtraField = LireExactement(AStream, H.ExtraFieldLength);
  H.FileComment = LireExactement(AStream, H.FileCommentLength);
  // A new name is written in the archive's encoding, and the flag says which.
  if (!ANomFichier.isEmpty()) {
    H.FileName = EncoderNom(ANomFichier);
    H.Flag = UTF8Support() ? (H.Flag | DrapeauNomsUtf8) : (H.Flag & ~DrapeauNomsUtf8);
  }
  if (!TesterExtraFields(H.ExtraField)) {
    // Returning false after the removal is required: the walk holds a reference to the very bytes
    // just shortened, and must not go on with its old offsets.
    ParcourirBlocs(H.ExtraField, [&H](qsizetype APosition, Word ATag, qsizetype ALongueur) {
      if (ATag != TagCheminUnicode) return true;
      H.ExtraField.remove(APosition, 4 + ALongueur);
      return false;
    });
  }
  // Name lengths are stored on 16 bits, so a longer name is refused before the cast could truncate
  // it. The extra field and the comment were read with 16-bit lengths and have not grown since.
  if (H.FileName.size() > 0xFFFF) throw EZipException(SZipErrorWrite);
  H.FileNameLength = static_cast<Word>(H.FileName.size());
  H.ExtraFieldLength = static_cast<Word>(H.ExtraField.size());
  H.FileCommentLength = static_cast<Word>(H.FileComment.size());

  const Int64 Debut = FinDonnees();
  const TBytes Local = EncoderEnTeteLocale(H);
  // Local header offsets have 32 bits, so the end is checked before anything is written. Data
  // ending at 1000, a header of 50 bytes and 200 compressed bytes give 1250.
  const Int64 LFin = Debut + Local.size() + H.CompressedSize;
  if (LFin > 0xFFFFFFFF) throw EZipException(SZipErrorWrite);
  H.LocalHeaderOffset = static_cast<Cardinal>(Debut);
  Flux().SetPosition(Debut);
  EcrireExactement(Flux(), Local);
  CopierDonnees(AStream, Flux(), H.CompressedSize);
  // The end of data moves only after the copy succeeds; a failed copy leaves the previous end in
  // place and no header in the list.
  SetFinDonnees(LFin);
  AjouterEnTete(H, true);
}

bool TZvZipFile::TesterExtraFields(const TBytes& AExtra) {
  bool LValide = true;
  ParcourirBlocs(AExtra, [&](qsizetype APosition, Word ATag, qsizetype ALongueur) {
    if (ATag != TagCheminUnicode) return true;
    const TBytes Donnees = AExtra.mid(APosition + 4, ALongueur);
    const TBytes Nom = Donnees.mid(5);
    // The block holds a version byte, a 4-byte CRC-32, then the name from offset 5. The size test
    // comes first because it guards the reads after it. Invalid UTF-8 does not survive the round
    // trip through String, so the bytes then differ.
    LValide = Donnees.size() >= 5 && Donnees[0] == 1 &&
              LireCardinal(Donnees.constData() + 1) == TMethodesMathematique::Crc32(Nom, 0) &&
              String::fromUtf8(Nom).toUtf8() == Nom;
    return LValide;
  });
  return LValide;
}
