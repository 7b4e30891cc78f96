/*
 * Keeps each key's values in one file that is read and rewritten whole. A change reads the file
 * into a vector under the folder's exclusive lock, alters the vector and saves it; a read does the
 * first step under a shared lock. Ouvrir comes first: it sets FDossier, without which the other
 * methods answer EBADF. The helpers turn types, names and bytes into XML and back, falling back to
 * hexadecimal for data that XML text would alter.
 */
#include "plateforme/Registre.h"

#include "plateforme/DescripteurPossede.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

const String NomFichierValeurs = u".valeurs.xml"_s;

using TValeursCle = std::vector<std::pair<String, TValeurRegistre>>;

struct TNomType {
  TypeValeurRegistre Type;
  const char16_t* Nom;
};
constexpr TNomType NomsTypes[] = {
    {TypeValeurRegistre::REG_NONE, u"REG_NONE"},           {TypeValeurRegistre::REG_SZ, u"REG_SZ"},
    {TypeValeurRegistre::REG_EXPAND_SZ, u"REG_EXPAND_SZ"}, {TypeValeurRegistre::REG_BINARY, u"REG_BINARY"},
    {TypeValeurRegistre::REG_DWORD, u"REG_DWORD"},         {TypeValeurRegistre::REG_MULTI_SZ, u"REG_MULTI_SZ"},
    {TypeValeurRegistre::REG_QWORD, u"REG_QWORD"},
};

// A code outside the table is written as its decimal number, which LireType reads back: code 5
// becomes "5" and returns as 5.
String NomType(TypeValeurRegistre AType) {
  for (const TNomType& NomType : NomsTypes)
    if (NomType.Type == AType) return String::fromUtf16(NomType.Nom);
  return String::number(static_cast<Cardinal>(AType));
}

bool LireType(const String& ANom, TypeValeurRegistre& AType) {
  for (const TNomType& NomType : NomsTypes)
    if (ANom == String::fromUtf16(NomType.Nom)) {
      AType = NomType.Type;
      return true;
    }
  bool Ok = false;
  const Cardinal Code = ANom.toUInt(&Ok);
  AType = static_cast<TypeValeurRegistre>(Code);
  return Ok;
}

// Characters that survive a round trip through XML text unchanged.
bool TexteXmlSur(const String& ATexte) {
  for (qsizetype I = 0; I < ATexte.size(); ++I) {
    const QChar C = ATexte[I];
    // A carriage return is refused too: an XML parser turns line ends into "\n", so "\r\n" would
    // come back one character shorter.
    if (C.unicode() < 0x20 && C != u'\t' && C != u'\n') return false;
    if (C.unicode() == 0xFFFE || C.unicode() == 0xFFFF) return false;
    if (C.isHighSurrogate()) {
      // A surrogate counts only as half of a pair; alone it has no UTF-8 form. The pair is then
      // stepped over as one character.
      if (I + 1 >= ATexte.size() || !ATexte[I + 1].isLowSurrogate()) return false;
      ++I;
    } else if (C.isLowSurrogate()) {
      return false;
    }
  }
  return true;
}

// REG_MULTI_SZ is left out: the zeros between its strings cannot stand in XML, so it is stored in
// hexadecimal.
bool EstTypeChaine(TypeValeurRegistre AType) {
  return AType == TypeValeurRegistre::REG_SZ || AType == TypeValeurRegistre::REG_EXPAND_SZ;
}

// An odd last byte is dropped by the division, so the caller checks that the size is even before
// it uses the text.
String TexteUtf16(const TBytes& ADonnees) {
  return String(reinterpret_cast<const QChar*>(ADonnees.constData()), ADonnees.size() / 2);
}

// The default keeps a failure that left errno at zero from being answered as 0, which callers take
// for success.
int DerniereErreur(int ADefaut) { return errno != 0 ? errno : ADefaut; }

// The name of AParent's sub-folder that matches ANom ignoring case, the exact name first.
bool TrouverSousDossier(const QDir& AParent, const String& ANom, String& ATrouve) {
  if (AParent.exists(ANom) && QFileInfo(AParent.filePath(ANom)).isDir()) {
    ATrouve = ANom;
    return true;
  }
  // Hidden folders are listed because a key's name may begin with a dot.
  const QStringList Noms = AParent.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const String& Nom : Noms)
    if (Nom.compare(ANom, Qt::CaseInsensitive) == 0) {
      ATrouve = Nom;
      return true;
    }
  return false;
}

// The name becomes a folder name as it stands, so "/" and ".." would lead elsewhere than to a
// direct child. Refusing the empty name makes a path with a leading, trailing or doubled "\"
// malformed.
bool NomCleValide(const String& ANom) {
  return !ANom.isEmpty() && ANom != u"."_s && ANom != u".."_s && !ANom.contains(u'/') && !ANom.contains(QChar(0)) &&
         TexteXmlSur(ANom);
}

// The name is only an XML attribute here, so it may be empty or contain "/", unlike a key's name.
bool NomValeurValide(const String& ANom) { return !ANom.contains(QChar(0)) && TexteXmlSur(ANom); }

int LireValeursCle(const String& ADossier, TValeursCle& AValeurs) {
  AValeurs.clear();
  QFile Fichier(QDir(ADossier).filePath(NomFichierValeurs));
  // A key that never received a value has no file: that is an empty list, not an error.
  if (!Fichier.exists()) return 0;
  if (!Fichier.open(QIODevice::ReadOnly)) return DerniereErreur(EIO);
  QXmlStreamReader Lecteur(&Fichier);
  if (!Lecteur.readNextStartElement() || Lecteur.name() != u"cle"_s) return EBADMSG;
  while (Lecteur.readNextStartElement()) {
    if (Lecteur.name() != u"valeur"_s) return EBADMSG;
    const QXmlStreamAttributes Attributs = Lecteur.attributes();
    TValeurRegistre Valeur;
    if (!LireType(Attributs.value(u"type"_s).toString(), Valeur.Type)) return EBADMSG;
    const bool Hexa = Attributs.value(u"hexa"_s) == u"1"_s;
    const String Nom = Attributs.value(u"nom"_s).toString();
    // Moves the reader to the closing tag, so the attributes are taken before it. A child element
    // inside the value raises an error.
    const String Texte = Lecteur.readElementText();
    if (Lecteur.hasError()) return EBADMSG;
    if (Hexa) {
      Valeur.Donnees = QByteArray::fromHex(Texte.toLatin1());
    } else {
      Valeur.Donnees = QByteArray(reinterpret_cast<const char*>(Texte.utf16()), Texte.size() * 2);
    }
    AValeurs.emplace_back(Nom, Valeur);
  }
  // The loop ends on broken XML just as it does on the closing tag; only this test tells a
  // truncated file from a complete one.
  return Lecteur.hasError() ? EBADMSG : 0;
}

int EcrireValeursCle(const String& ADossier, const TValeursCle& AValeurs) {
  // The old file stays in place until commit renames the new one over it; a return before that
  // discards the new one.
  QSaveFile Fichier(QDir(ADossier).filePath(NomFichierValeurs));
  errno = 0;
  if (!Fichier.open(QIODevice::WriteOnly)) return DerniereErreur(EIO);
  QXmlStreamWriter Ecrivain(&Fichier);
  Ecrivain.setAutoFormatting(true);
  Ecrivain.writeStartDocument();
  Ecrivain.writeStartElement(u"cle"_s);
  for (const auto& [Nom, Valeur] : AValeurs) {
    Ecrivain.writeStartElement(u"valeur"_s);
    Ecrivain.writeAttribute(u"nom"_s, Nom);
    Ecrivain.writeAttribute(u"type"_s, NomType(Valeur.Type));
    const String Texte = TexteUtf16(Valeur.Donnees);
    // The form is chosen before any text is written, since attributes must precede it. A REG_DWORD
    // of 1, bytes 01 00 00 00, becomes "01000000" with hexa="1".
    if (EstTypeChaine(Valeur.Type) && Valeur.Donnees.size() % 2 == 0 && TexteXmlSur(Texte)) {
      Ecrivain.writeCharacters(Texte);
    } else {
      Ecrivain.writeAttribute(u"hexa"_s, u"1"_s);
      Ecrivain.writeCharacters(String::fromLatin1(Valeur.Donnees.toHex()));
    }
    Ecrivain.writeEndElement();
  }
  Ecrivain.writeEndElement();
  Ecrivain.writeEndDocument();
  if (Ecrivain.hasError() || !Fichier.commit()) return DerniereErreur(EIO);
  return 0;
}

// Holds flock on a key's folder: shared for reading, exclusive for a read-modify-write.
class TVerrouCle final {
public:
  // The folder is locked rather than the values file, because each save replaces that file: a lock
  // on the old one would not hold back a process opening the new one. O_CLOEXEC keeps a launched
  // program from inheriting the descriptor and prolonging the lock.
  TVerrouCle(const String& ADossier, int AMode)
      : FDescripteur(open(QFile::encodeName(ADossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (FDescripteur) flock(FDescripteur.Get(), AMode);
  }

private:
  const TDescripteurPossede FDescripteur;
};

}  // namespace

TValeurRegistre TValeurRegistre::Chaine(const String& ATexte) {
  return {TypeValeurRegistre::REG_SZ, QByteArray(reinterpret_cast<const char*>(ATexte.utf16()), ATexte.size() * 2)};
}

String DossierRuche(TypeRucheRegistre ARuche) {
  if (ARuche == TypeRucheRegistre::MachineLocale) {
    const String Dossier = qEnvironmentVariable("NORVIK_REGISTRE_MACHINE");
    return Dossier.isEmpty() ? u"/var/lib/norvik/registre"_s : Dossier;
  }
  String Config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (Config.isEmpty()) Config = QDir::homePath() + u"/.config"_s;
  return Config + u"/norvik/registre"_s;
}

// Goes down from the hive one name at a time, keeping the spelling found on disk:
// "SOFTWARE\Norvik" opens "software/Norvik" if that is what exists. All names are checked before a
// folder is created, and the fields are set only at the end, so a failed opening leaves the object
// closed.
int TCleRegistre::Ouvrir(TypeRucheRegistre ARuche, const String& AChemin, bool AEcriture, bool ACreer) {
  FDossier.clear();
  FEcriture = false;
  // Splitting "" would give one empty name, which NomCleValide refuses; the hive itself needs an
  // empty list.
  const QStringList Noms = AChemin.isEmpty() ? QStringList() : AChemin.split(u'\\');
  for (const String& Nom : Noms)
    if (!NomCleValide(Nom)) return EINVAL;
  String Dossier = DossierRuche(ARuche);
  if (ACreer && !QDir().mkpath(Dossier)) return DerniereErreur(EACCES);
  if (!QFileInfo(Dossier).isDir()) return ENOENT;
  for (const String& Nom : Noms) {
    QDir Parent(Dossier);
    String Trouve;
    if (!TrouverSousDossier(Parent, Nom, Trouve)) {
      if (!ACreer) return ENOENT;
      errno = 0;
      if (!Parent.mkdir(Nom)) return DerniereErreur(EACCES);
      Trouve = Nom;
    }
    Dossier = Parent.filePath(Trouve);
  }
  // Writing needs W_OK on the folder itself, since a save creates a new file there and renames it.
  if (access(QFile::encodeName(Dossier).constData(), AEcriture ? (R_OK | W_OK | X_OK) : (R_OK | X_OK)) != 0)
    return DerniereErreur(EACCES);
  FDossier = Dossier;
  FEcriture = AEcriture;
  return 0;
}

int TCleRegistre::LireValeur(const String& ANom, TValeurRegistre& AValeur) const {
  if (FDossier.isEmpty()) return EBADF;
  const TVerrouCle Verrou(FDossier, LOCK_SH);
  TValeursCle Valeurs;
  if (const int Erreur = LireValeursCle(FDossier, Valeurs)) return Erreur;
  for (const auto& [Nom, Valeur] : Valeurs)
    if (Nom.compare(ANom, Qt::CaseInsensitive) == 0) {
      AValeur = Valeur;
      return 0;
    }
  return ENOENT;
}

int TCleRegistre::EcrireValeur(const String& ANom, const TValeurRegistre& AValeur) {
  if (FDossier.isEmpty()) return EBADF;
  if (!FEcriture) return EACCES;
  if (!NomValeurValide(ANom)) return EINVAL;
  // Held from the reading to the commit: otherwise two writers could start from the same list and
  // the later save would lose the other's value.
  const TVerrouCle Verrou(FDossier, LOCK_EX);
  TValeursCle Valeurs;
  if (const int Erreur = LireValeursCle(FDossier, Valeurs)) return Erreur;
  bool Remplacee = false;
  for (auto& [Nom, Valeur] : Valeurs)
    if (Nom.compare(ANom, Qt::CaseInsensitive) == 0) {
      // The entry keeps its place and the spelling of its first writing; only type and data
      // change.
      Valeur = AValeur;
      Remplacee = true;
      break;
    }
  if (!Remplacee) Valeurs.emplace_back(ANom, AValeur);
  return EcrireValeursCle(FDossier, Valeurs);
}

int TCleRegistre::SupprimerValeur(const String& ANom) {
  if (FDossier.isEmpty()) return EBADF;
  if (!FEcriture) return EACCES;
  const TVerrouCle Verrou(FDossier, LOCK_EX);
  TValeursCle Valeurs;
  if (const int Erreur = LireValeursCle(FDossier, Valeurs)) return Erreur;
  const auto Fin = std::remove_if(Valeurs.begin(), Valeurs.end(), [&](const auto& AValeur) {
    return AValeur.first.compare(ANom, Qt::CaseInsensitive) == 0;
  });
  if (Fin == Valeurs.end()) return ENOENT;
  Valeurs.erase(Fin, Valeurs.end());
  return EcrireValeursCle(FDossier, Valeurs);
}

int TCleRegistre::NomsValeurs(QStringList& ANoms) const {
  ANoms.clear();
  if (FDossier.isEmpty()) return EBADF;
  const TVerrouCle Verrou(FDossier, LOCK_SH);
  TValeursCle Valeurs;
  if (const int Erreur = LireValeursCle(FDossier, Valeurs)) return Erreur;
  for (const auto& [Nom, Valeur] : Valeurs)
    ANoms << Nom;
  return 0;
}

int TCleRegistre::SupprimerSiVide() {
  if (FDossier.isEmpty()) return EBADF;
  if (!FEcriture) return EACCES;
  QStringList Noms;
  if (const int Erreur = NomsValeurs(Noms)) return Erreur;
  if (!Noms.isEmpty() || !QDir(FDossier).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
    return ENOTEMPTY;
  // Deleting the last value leaves a file with an empty list, and rmdir refuses a folder that
  // still holds it. The file may also be absent, so the result is ignored.
  QFile::remove(QDir(FDossier).filePath(NomFichierValeurs));
  // Clears what the removal may have left, so that the code answered is rmdir's.
  errno = 0;
  if (!QDir().rmdir(FDossier)) return DerniereErreur(EACCES);
  FDossier.clear();
  return 0;
}

int TCleRegistre::ReserverAuProprietaire() {
  if (FDossier.isEmpty()) return EBADF;
  errno = 0;
  if (chmod(QFile::encodeName(FDossier).constData(), S_IRWXU) != 0) return DerniereErreur(EIO);
  const QByteArray Fichier = QFile::encodeName(QDir(FDossier).filePath(NomFichierValeurs));
  // ENOENT is accepted because a key without values may have no file; the folder's mode already
  // keeps other users from reaching one created later.
  if (chmod(Fichier.constData(), S_IRUSR | S_IWUSR) != 0 && errno != ENOENT) return DerniereErreur(EIO);
  return 0;
}
