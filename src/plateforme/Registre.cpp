#include "plateforme/Registre.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    {TypeValeurRegistre::REG_NONE, u"REG_NONE"},       {TypeValeurRegistre::REG_SZ, u"REG_SZ"},
    {TypeValeurRegistre::REG_EXPAND_SZ, u"REG_EXPAND_SZ"}, {TypeValeurRegistre::REG_BINARY, u"REG_BINARY"},
    {TypeValeurRegistre::REG_DWORD, u"REG_DWORD"},     {TypeValeurRegistre::REG_MULTI_SZ, u"REG_MULTI_SZ"},
    {TypeValeurRegistre::REG_QWORD, u"REG_QWORD"},
};

String NomType(TypeValeurRegistre AType) {
  for (const TNomType& nomType : NomsTypes)
    if (nomType.Type == AType) return String::fromUtf16(nomType.Nom);
  return String::number(static_cast<Cardinal>(AType));
}

bool LireType(const String& ANom, TypeValeurRegistre& AType) {
  for (const TNomType& nomType : NomsTypes)
    if (ANom == String::fromUtf16(nomType.Nom)) {
      AType = nomType.Type;
      return true;
    }
  bool ok = false;
  const Cardinal code = ANom.toUInt(&ok);
  AType = static_cast<TypeValeurRegistre>(code);
  return ok;
}

// Characters that survive a round trip through XML text unchanged.
bool TexteXmlSur(const String& ATexte) {
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    const QChar c = ATexte[i];
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\n') return false;
    if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) return false;
    if (c.isHighSurrogate()) {
      if (i + 1 >= ATexte.size() || !ATexte[i + 1].isLowSurrogate()) return false;
      ++i;
    } else if (c.isLowSurrogate()) {
      return false;
    }
  }
  return true;
}

bool EstTypeChaine(TypeValeurRegistre AType) {
  return AType == TypeValeurRegistre::REG_SZ || AType == TypeValeurRegistre::REG_EXPAND_SZ;
}

String TexteUtf16(const TBytes& ADonnees) {
  return String(reinterpret_cast<const QChar*>(ADonnees.constData()), ADonnees.size() / 2);
}

int DerniereErreur(int ADefaut) { return errno != 0 ? errno : ADefaut; }

// The name of AParent's sub-folder that matches ANom ignoring case, the exact name first.
bool TrouverSousDossier(const QDir& AParent, const String& ANom, String& ATrouve) {
  if (AParent.exists(ANom) && QFileInfo(AParent.filePath(ANom)).isDir()) {
    ATrouve = ANom;
    return true;
  }
  const QStringList noms = AParent.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const String& nom : noms)
    if (nom.compare(ANom, Qt::CaseInsensitive) == 0) {
      ATrouve = nom;
      return true;
    }
  return false;
}

bool NomCleValide(const String& ANom) {
  return !ANom.isEmpty() && ANom != u"."_s && ANom != u".."_s && !ANom.contains(u'/') && !ANom.contains(QChar(0)) &&
         TexteXmlSur(ANom);
}

bool NomValeurValide(const String& ANom) { return !ANom.contains(QChar(0)) && TexteXmlSur(ANom); }

int LireValeursCle(const String& ADossier, TValeursCle& AValeurs) {
  AValeurs.clear();
  QFile fichier(QDir(ADossier).filePath(NomFichierValeurs));
  if (!fichier.exists()) return 0;
  if (!fichier.open(QIODevice::ReadOnly)) return DerniereErreur(EIO);
  QXmlStreamReader lecteur(&fichier);
  if (!lecteur.readNextStartElement() || lecteur.name() != u"cle"_s) return EBADMSG;
  while (lecteur.readNextStartElement()) {
    if (lecteur.name() != u"valeur"_s) return EBADMSG;
    const QXmlStreamAttributes attributs = lecteur.attributes();
    TValeurRegistre valeur;
    if (!LireType(attributs.value(u"type"_s).toString(), valeur.Type)) return EBADMSG;
    const bool hexa = attributs.value(u"hexa"_s) == u"1"_s;
    const String nom = attributs.value(u"nom"_s).toString();
    const String texte = lecteur.readElementText();
    if (lecteur.hasError()) return EBADMSG;
    if (hexa) {
      valeur.Donnees = QByteArray::fromHex(texte.toLatin1());
    } else {
      valeur.Donnees = QByteArray(reinterpret_cast<const char*>(texte.utf16()), texte.size() * 2);
    }
    AValeurs.emplace_back(nom, valeur);
  }
  return lecteur.hasError() ? EBADMSG : 0;
}

int EcrireValeursCle(const String& ADossier, const TValeursCle& AValeurs) {
  QSaveFile fichier(QDir(ADossier).filePath(NomFichierValeurs));
  errno = 0;
  if (!fichier.open(QIODevice::WriteOnly)) return DerniereErreur(EIO);
  QXmlStreamWriter ecrivain(&fichier);
  ecrivain.setAutoFormatting(true);
  ecrivain.writeStartDocument();
  ecrivain.writeStartElement(u"cle"_s);
  for (const auto& [nom, valeur] : AValeurs) {
    ecrivain.writeStartElement(u"valeur"_s);
    ecrivain.writeAttribute(u"nom"_s, nom);
    ecrivain.writeAttribute(u"type"_s, NomType(valeur.Type));
    const String texte = TexteUtf16(valeur.Donnees);
    if (EstTypeChaine(valeur.Type) && valeur.Donnees.size() % 2 == 0 && TexteXmlSur(texte)) {
      ecrivain.writeCharacters(texte);
    } else {
      ecrivain.writeAttribute(u"hexa"_s, u"1"_s);
      ecrivain.writeCharacters(String::fromLatin1(valeur.Donnees.toHex()));
    }
    ecrivain.writeEndElement();
  }
  ecrivain.writeEndElement();
  ecrivain.writeEndDocument();
  if (ecrivain.hasError() || !fichier.commit()) return DerniereErreur(EIO);
  return 0;
}

// Holds flock on a key's folder: shared for reading, exclusive for a read-modify-write.
class TVerrouCle final {
public:
  TVerrouCle(const String& ADossier, int AMode)
      : FDescripteur(open(QFile::encodeName(ADossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (FDescripteur >= 0) flock(FDescripteur, AMode);
  }
  ~TVerrouCle() {
    if (FDescripteur >= 0) close(FDescripteur);
  }
  TVerrouCle(const TVerrouCle&) = delete;
  TVerrouCle& operator=(const TVerrouCle&) = delete;

private:
  int FDescripteur;
};

}  // namespace

TValeurRegistre TValeurRegistre::Chaine(const String& ATexte) {
  return {TypeValeurRegistre::REG_SZ, QByteArray(reinterpret_cast<const char*>(ATexte.utf16()), ATexte.size() * 2)};
}

String DossierRuche(TypeRucheRegistre ARuche) {
  if (ARuche == TypeRucheRegistre::MachineLocale) {
    const String dossier = qEnvironmentVariable("NORVIK_REGISTRE_MACHINE");
    return dossier.isEmpty() ? u"/var/lib/norvik/registre"_s : dossier;
  }
  String config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + u"/.config"_s;
  return config + u"/norvik/registre"_s;
}

int TCleRegistre::Ouvrir(TypeRucheRegistre ARuche, const String& AChemin, bool AEcriture, bool ACreer) {
  FDossier.clear();
  FEcriture = false;
  const QStringList noms = AChemin.isEmpty() ? QStringList() : AChemin.split(u'\\');
  for (const String& nom : noms)
    if (!NomCleValide(nom)) return EINVAL;
  String dossier = DossierRuche(ARuche);
  if (ACreer && !QDir().mkpath(dossier)) return DerniereErreur(EACCES);
  if (!QFileInfo(dossier).isDir()) return ENOENT;
  for (const String& nom : noms) {
    QDir parent(dossier);
    String trouve;
    if (!TrouverSousDossier(parent, nom, trouve)) {
      if (!ACreer) return ENOENT;
      errno = 0;
      if (!parent.mkdir(nom)) return DerniereErreur(EACCES);
      trouve = nom;
    }
    dossier = parent.filePath(trouve);
  }
  if (access(QFile::encodeName(dossier).constData(), AEcriture ? (R_OK | W_OK | X_OK) : (R_OK | X_OK)) != 0)
    return DerniereErreur(EACCES);
  FDossier = dossier;
  FEcriture = AEcriture;
  return 0;
}

int TCleRegistre::LireValeur(const String& ANom, TValeurRegistre& AValeur) const {
  if (FDossier.isEmpty()) return EBADF;
  const TVerrouCle verrou(FDossier, LOCK_SH);
  TValeursCle valeurs;
  if (const int erreur = LireValeursCle(FDossier, valeurs)) return erreur;
  for (const auto& [nom, valeur] : valeurs)
    if (nom.compare(ANom, Qt::CaseInsensitive) == 0) {
      AValeur = valeur;
      return 0;
    }
  return ENOENT;
}

int TCleRegistre::EcrireValeur(const String& ANom, const TValeurRegistre& AValeur) {
  if (FDossier.isEmpty()) return EBADF;
  if (!FEcriture) return EACCES;
  if (!NomValeurValide(ANom)) return EINVAL;
  const TVerrouCle verrou(FDossier, LOCK_EX);
  TValeursCle valeurs;
  if (const int erreur = LireValeursCle(FDossier, valeurs)) return erreur;
  bool remplacee = false;
  for (auto& [nom, valeur] : valeurs)
    if (nom.compare(ANom, Qt::CaseInsensitive) == 0) {
      valeur = AValeur;
      remplacee = true;
      break;
    }
  if (!remplacee) valeurs.emplace_back(ANom, AValeur);
  return EcrireValeursCle(FDossier, valeurs);
}
