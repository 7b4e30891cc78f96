/*
 * Turns the public write calls into EcrireLigne while the journal is active, and gives derived
 * classes GetFormateur to write through. GetFormateur asks for the current name at each call; a
 * new name leads to folder creation and, if the file does not exist, to Purger, which relies on
 * the sort order of GetListeFichiers. The cached formatter and FDernierNomFichier are shared with
 * SupprimerFichier, which resets both when it deletes the file held.
 */
#include "objets/journaux/CustomJournal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <algorithm>

TCustomJournal::TCustomJournal(const String& ANom, const String& AMotifFichiers, TypeTriFichiersJournal ATri,
                               bool ALibererAutomatiquement, bool AActif, Cardinal ATailleMaxMo, bool AOption)
    : TImplemente(ALibererAutomatiquement),
      FNom(ANom),
      FMotifFichiers(AMotifFichiers),
      FActif(AActif),
      FTailleMaxMo(ATailleMaxMo),
      FOption(AOption),
      FTri(ATri) {}

TCustomJournal::~TCustomJournal() = default;

void TCustomJournal::Ecrire(const String& ATexte) {
  if (FActif) EcrireLigne(ATexte);
}

void TCustomJournal::EcrireJSON(std::unique_ptr<boost::json::value> AValeur) {
  if (FActif && AValeur) EcrireLigne(String::fromStdString(boost::json::serialize(*AValeur)));
}

void TCustomJournal::EcrireFormat(const String& AFormat, std::initializer_list<TVarRec> AArgs) {
  if (FActif) EcrireLigne(Format(AFormat, AArgs));
}

void TCustomJournal::Desindenter() {
  if (FIndentation > 1) FIndentation -= 2;
}

String TCustomJournal::GetDossier() const { return QFileInfo(FMotifFichiers).path(); }

std::vector<TypeInfosFichier> TCustomJournal::GetListeFichiers() {
  const String Extension = u'.' + QFileInfo(FMotifFichiers).suffix();
  std::vector<TypeInfosFichier> Fichiers;
  const auto Avant = [this](const TypeInfosFichier& A, const TypeInfosFichier& B) {
    return FTri == TypeTriFichiersJournal::ParNom ? A.Nom < B.Nom : A.Date < B.Date;
  };
  for (const QFileInfo& Info : QDir(GetDossier()).entryInfoList(QDir::Files | QDir::Hidden)) {
    if (!Info.fileName().endsWith(Extension)) continue;
    // The conversion takes whole seconds, so the rest is added apart: 1700000000123 ms gives
    // 1700000000 s and 123 ms.
    const Int64 Millisecondes = Info.lastModified().toMSecsSinceEpoch();
    TypeInfosFichier Fichier{Info.fileName(),
                             IncMillisecond(UnixToDateTime(Millisecondes / 1000, false), Millisecondes % 1000),
                             Info.size()};
    Fichiers.insert(std::lower_bound(Fichiers.begin(), Fichiers.end(), Fichier, Avant), std::move(Fichier));
  }
  return Fichiers;
}

String TCustomJournal::GetCheminFichier(const String& ANom) {
  return QDir(GetDossier()).filePath(ANom + u'.' + QFileInfo(FMotifFichiers).suffix());
}

void TCustomJournal::SupprimerFichier(const String& ANom) {
  const String Chemin = GetCheminFichier(ANom);
  // The file held is closed first, since Windows may refuse to delete an open one; clearing the
  // last name makes GetFormateur check the folder again.
  if (FCache && FCache->GetNomFichier().compare(Chemin, Qt::CaseInsensitive) == 0) {
    FCache = nullptr;
    FDernierNomFichier.clear();
  }
  QFile::remove(Chemin);
}

TFormateurTexte& TCustomJournal::GetFormateur() {
  // The header is fixed when the cache is made: one set later counts only after SupprimerFichier
  // has dropped the cache.
  if (!FCache) FCache = TPossede(new TCacheFormateurFichierTexte(FEntete.isEmpty() ? String() : FEntete + u"\r\n"_s));
  const String Nom = GetNomFichierCourant();
  if (Nom != FDernierNomFichier) {
    QDir().mkpath(QFileInfo(Nom).absolutePath());
    if (!QFileInfo::exists(Nom)) Purger();
  }
  FDernierNomFichier = Nom;
  return FCache->GetFormateur(Nom);
}

void TCustomJournal::Purger() {
  if (FTailleMaxMo == 0) return;
  const Int64 Plafond = Int64(FTailleMaxMo) * 1048576;
  const std::vector<TypeInfosFichier> Fichiers = GetListeFichiers();
  Int64 Total = 0;
  // Sizes add up from the end of the sort order backwards; once past the cap, the remaining files
  // go too. With a cap of 1 (1048576 bytes) and sizes 600000, 500000 and 100, the last two are
  // deleted.
  for (auto Fichier = Fichiers.rbegin(); Fichier != Fichiers.rend(); ++Fichier) {
    Total += Fichier->Taille;
    if (Total > Plafond) QFile::remove(QDir(GetDossier()).filePath(Fichier->Nom));
  }
}
