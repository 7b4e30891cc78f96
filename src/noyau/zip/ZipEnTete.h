#pragma once
// The records of the zip format (PKWARE APPNOTE) as the archive class keeps them, their little-endian
// codecs and the zip exception. Zip64 and multi-disk archives are outside what the program writes or reads.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

class QDateTime;

NORVIK_DECLARER_EXCEPTION(EZipException, Exception);

inline constexpr TChaineRessource SZipErrorRead{u"Erreur de lecture du fichier zip", u"SZipErrorRead"};
inline constexpr TChaineRessource SZipErrorWrite{u"Erreur d'écriture du fichier zip", u"SZipErrorWrite"};
inline constexpr TChaineRessource SZipRepertoireTronque{
    u"Archive zip endommagée : le répertoire central est tronqué à l'entrée %d (octet %d)", u"SZipRepertoireTronque"};
inline constexpr TChaineRessource SZipSignatureIncorrecte{
    u"Archive zip endommagée : signature 0x%.8x inattendue à l'octet %d (0x%.8x attendue)", u"SZipSignatureIncorrecte"};

enum class TZipCompression : Word { zcStored = 0, zcDeflate = 8 };

inline constexpr Cardinal SignatureEnTeteLocale = 0x04034B50;
inline constexpr Cardinal SignatureRepertoireCentral = 0x02014B50;
inline constexpr Cardinal SignatureFinRepertoire = 0x06054B50;
inline constexpr Cardinal SignatureLocalisateurZip64 = 0x07064B50;
inline constexpr Integer TailleEnTeteLocale = 30;
inline constexpr Integer TailleEnTeteCentral = 46;
inline constexpr Integer TailleFinRepertoire = 22;

// General-purpose flags.
inline constexpr Word DrapeauChiffre = 0x0001;
inline constexpr Word DrapeauNomsUtf8 = 0x0800;
// External attribute of a directory (MS-DOS attributes in the low byte).
inline constexpr Cardinal AttributRepertoire = 0x10;

// One entry as the central directory holds it; FileName is the stored bytes.
struct TZipHeader {
  Word MadeByVersion = 0;
  Word RequiredVersion = 0;
  Word Flag = 0;
  Word CompressionMethod = 0;
  // MS-DOS time in the low word, date in the high word, as stored.
  Cardinal ModifiedDateTime = 0;
  Cardinal CRC32 = 0;
  Cardinal CompressedSize = 0;
  Cardinal UncompressedSize = 0;
  Word FileNameLength = 0;
  Word ExtraFieldLength = 0;
  Word FileCommentLength = 0;
  Word DiskNumberStart = 0;
  Word InternalAttributes = 0;
  Cardinal ExternalAttributes = 0;
  Cardinal LocalHeaderOffset = 0;
  TBytes FileName;
  TBytes ExtraField;
  TBytes FileComment;

  bool operator==(const TZipHeader&) const = default;
};

// The end-of-central-directory record.
struct TFinRepertoireZip {
  Word NombreEntrees = 0;
  Cardinal TailleRepertoire = 0;
  Cardinal PositionRepertoire = 0;
  TBytes Commentaire;
};

namespace zip_octets {

// Little-endian integers at an offset the caller has checked.
Word LireMot(const char* AOctets);
Cardinal LireCardinal(const char* AOctets);
void AjouterMot(TBytes& AOctets, Word AValeur);
void AjouterCardinal(TBytes& AOctets, Cardinal AValeur);

}  // namespace zip_octets

// The central record's fixed fields from the version made by up to the external attributes, as both the
// central directory and the compressed entry streams hold them; the reader takes the record's start.
void AjouterChampsCentraux(TBytes& AOctets, const TZipHeader& AEnTete);
TZipHeader LireChampsCentraux(const char* ARecord);

// A local file header with its name and extra field, as written before the entry's data.
TBytes EncoderEnTeteLocale(const TZipHeader& AEnTete);
TBytes EncoderEnTeteCentral(const TZipHeader& AEnTete);
TBytes EncoderFinRepertoire(const TFinRepertoireZip& AFin);

// Decodes the entry that starts at APosition of the central directory and moves APosition past it.
// EZipException when the record is cut short or its signature is wrong; AIndex names the entry.
TZipHeader DecoderEnTeteCentral(const TBytes& ARepertoire, qsizetype& APosition, Integer AIndex);

// MS-DOS date and time (date in the high word) of a local time, clamped to 1980-2107; and back.
Cardinal DateHeureDos(const QDateTime& AMoment);
QDateTime DateHeureDepuisDos(Cardinal ADateHeure);
