/*
 * Reads and rewrites user dictionary files in their own encoding, holds the shared spell checker
 * and builds the HTML shown when a language cannot be checked. Loading records the encoding, the
 * line break and whether the reading failed; saving relies on all three, so an existing file has
 * to be loaded before it is saved. The checker is set by Init, handed out by TryGet and released
 * by SetNil.
 */
#include "application/orthographe/I_SpellNorvik.h"

#include "noyau/texte/FragmentSgml.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "plateforme/MessagesRtl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

using TypeEncodageDic = TFileDicObj::TypeEncodageDic;

constexpr char OctetsBomUtf8[] = "\xEF\xBB\xBF";

// The encoding told by the byte-order mark, else UTF-8 when the bytes are valid UTF-8, else Latin-1; the mark's
// length in AMarque.
TypeEncodageDic DetecterEncodageDic(const QByteArray& AOctets, qsizetype& AMarque) {
  AMarque = 0;
  if (AOctets.startsWith(OctetsBomUtf8)) {
    AMarque = 3;
    return TypeEncodageDic::edUtf8Bom;
  }
  if (AOctets.startsWith("\xFF\xFE")) {
    AMarque = 2;
    return TypeEncodageDic::edUtf16LE;
  }
  if (AOctets.startsWith("\xFE\xFF")) {
    AMarque = 2;
    return TypeEncodageDic::edUtf16BE;
  }
  QStringDecoder Utf8(QStringDecoder::Utf8);
  // Storing the result in a String makes the decoder run, since Qt converts lazily; hasError tells
  // nothing before that. Plain ASCII and an empty file come out as UTF-8.
  const String Essai = Utf8(AOctets);
  return Utf8.hasError() ? TypeEncodageDic::edLatin1 : TypeEncodageDic::edUtf8;
}

QStringConverter::Encoding EncodageQt(TypeEncodageDic AEncodage) {
  switch (AEncodage) {
  case TypeEncodageDic::edUtf16LE: return QStringConverter::Utf16LE;
  case TypeEncodageDic::edUtf16BE: return QStringConverter::Utf16BE;
  case TypeEncodageDic::edLatin1: return QStringConverter::Latin1;
  default: return QStringConverter::Utf8;
  }
}

QByteArray Marque(TypeEncodageDic AEncodage) {
  switch (AEncodage) {
  case TypeEncodageDic::edUtf8Bom: return QByteArray(OctetsBomUtf8);
  case TypeEncodageDic::edUtf16LE: return QByteArray("\xFF\xFE", 2);
  case TypeEncodageDic::edUtf16BE: return QByteArray("\xFE\xFF", 2);
  default: return {};
  }
}

}  // namespace

bool TFileDicObj::DicIsPresent() const { return !FIllisible && !FilePath.isEmpty() && QFileInfo(FilePath).isFile(); }

void TFileDicObj::LoadDic() {
  // A missing file is not a failed reading: the words, the encoding and FIllisible stay as they
  // are.
  if (FilePath.isEmpty() || !QFileInfo::exists(FilePath)) return;
  QFile Fichier(FilePath);
  FIllisible = !Fichier.open(QIODevice::ReadOnly);
  if (FIllisible) return;
  const QByteArray Octets = Fichier.readAll();
  qsizetype LongueurMarque = 0;
  FEncodage = DetecterEncodageDic(Octets, LongueurMarque);
  QStringDecoder Decodeur(EncodageQt(FEncodage));
  const String Texte = Decodeur(Octets.mid(LongueurMarque));
  // One CR LF anywhere makes SaveDic end each line that way, even those read with a lone LF.
  FSautLigne = Texte.contains(u"\r\n"_s) ? u"\r\n"_s : u"\n"_s;
  FileLines.clear();
  for (const String& Ligne : Texte.split(u'\n')) {
    const String Mot = Ligne.endsWith(u'\r') ? Ligne.chopped(1) : Ligne;
    // Blank lines are dropped and so vanish from the file at the next save; the other lines keep
    // their surrounding spaces.
    if (!Mot.trimmed().isEmpty()) FileLines << Mot;
  }
  if (!FileLines.isEmpty() && FileLines.first().contains(u"#LID"_s)) DicFileHeaderLangID = FileLines.takeFirst();
}

void TFileDicObj::SaveDic() {
  if (FIllisible) throw EFCreateError(SFCreateErrorEx, {FilePath, I_SpellNorvik_RS_FichierIllisible.Chaine()});
  QDir().mkpath(QFileInfo(FilePath).absolutePath());
  QStringEncoder Encodeur(EncodageQt(FEncodage));
  // The encoder adds no byte-order mark by default, so the one found at loading is put back by
  // hand.
  QByteArray Octets = Marque(FEncodage);
  if (!DicFileHeaderLangID.isEmpty()) Octets += Encodeur(DicFileHeaderLangID + FSautLigne);
  for (const String& Ligne : FileLines)
    Octets += Encodeur(Ligne + FSautLigne);
  // Encoding errors add up over the calls, so one test covers the header and the words. It comes
  // before the file is opened.
  if (Encodeur.hasError()) throw EFCreateError(SFCreateErrorEx, {FilePath, I_SpellNorvik_RS_MotNonEncodable.Chaine()});
  QSaveFile Fichier(FilePath);
  if (!Fichier.open(QIODevice::WriteOnly)) throw EFCreateError(SFCreateErrorEx, {FilePath, Fichier.errorString()});
  // Only commit replaces the old file; leaving without it discards the temporary one.
  if (Fichier.write(Octets) != Octets.size() || !Fichier.commit())
    throw EFCreateError(SFCreateErrorEx, {FilePath, Fichier.errorString()});
  FIllisible = false;
}

bool TFileDicObj::ContientMot(const String& AMot) const { return FileLines.contains(AMot, Qt::CaseInsensitive); }

void TSpellNorvik::Init(IRef<INorvikSpellChecker> ACorrecteur) {
  // Registers for finalisation only when passing from no checker to one, so replacing a live
  // checker does not register again.
  if (!FCorrecteur && ACorrecteur)
    RecenserFinalisation<TSpellNorvik>(TypeGenreClasseFinalisable::cfFinalisationTardive);
  FCorrecteur = std::move(ACorrecteur);
}

void TSpellNorvik::SetNil() { FCorrecteur = nullptr; }

bool TSpellNorvik::TryGet(IRef<INorvikSpellChecker>& ACorrecteur) {
  ACorrecteur = FCorrecteur;
  return bool(ACorrecteur);
}

String TGenHTML::SpellCheckerNotSupported(const String& ALangue, const String& ADictionnaire) {
  // Both names are escaped because the result is markup.
  return Format(I_SpellNorvik_RS_ChargementEchoue_S, {EchapperXml(ALangue, false)}) + u"<br />"_s +
         I_SpellNorvik_RS_ModuleAbsent.Chaine() + u"<br />"_s +
         Format(I_SpellNorvik_RS_InstallerDictionnaire_S, {EchapperXml(ADictionnaire, false)});
}
