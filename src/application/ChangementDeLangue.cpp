/*
 * Finds the language module described by the ".lng" file, refreshes it if asked, and turns its
 * tables into the installed translation dictionary. The TChangementDeLangue constructor settles
 * the module path and the start-up language; ChargerModuleDeRessources then fills FChaines, which
 * GetSourceTraductions hands to the dictionary; the language definitions come last, since they
 * depend on what the dictionary loaded. ChargerTraductions runs these steps in that order and
 * reduces their failures to one exception. The process-wide functions keep the resulting object
 * and its inputs in globals, so that a later refresh can reload with the same arguments or put the
 * earlier tables back.
 */
#include "application/ChangementDeLangue.h"

#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/texte/Hexa.h"
#include "noyau/traces/Trace.h"
#include "noyau/zip/ZipFile.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "plateforme/Registre.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

#include <cstdio>

namespace {

const String CCleLocales = u"Software\\Norvik\\Locales"_s;
const String CPrefixeChaines = u"CHAINES/"_s;

// One INI section with its pairs in file order. Keys match whatever their case and the first of
// two equal keys wins, while callers compare the section name with its case.
struct TypeSectionIni {
  String Nom;
  std::vector<std::pair<String, String>> Valeurs;

  String Valeur(const String& ACle) const {
    for (const auto& [Cle, Valeur] : Valeurs)
      if (Cle.compare(ACle, Qt::CaseInsensitive) == 0) return Valeur;
    return {};
  }
};

// Sections in file order; a missing file reads as empty.
std::vector<TypeSectionIni> LireIni(const String& ANomFichier) {
  // Lines before the first section are dropped, as are those without an equals sign or starting
  // with one. "Langues = 1036,1033" gives the key "Langues" and the value "1036,1033"; only the
  // first equals sign separates, so a value may contain others.
  std::vector<TypeSectionIni> Sections;
  QFile Fichier(ANomFichier);
  if (!Fichier.open(QIODevice::ReadOnly)) return Sections;
  for (String Ligne : String::fromUtf8(Fichier.readAll()).split(u'\n')) {
    Ligne = Ligne.trimmed();
    // A byte order mark left in front of the first line would keep its bracket from being
    // recognised, and the whole section would be lost.
    if (Ligne.startsWith(u'\uFEFF')) Ligne.remove(0, 1);
    if (Ligne.startsWith(u'[') && Ligne.endsWith(u']')) {
      Sections.push_back({Ligne.mid(1, Ligne.size() - 2), {}});
    } else if (const qsizetype Egal = Ligne.indexOf(u'='); Egal > 0 && !Sections.empty()) {
      Sections.back().Valeurs.emplace_back(Ligne.left(Egal).trimmed(), Ligne.mid(Egal + 1).trimmed());
    }
  }
  return Sections;
}

// Only the exact lower-case value refuses. The refusal acts twice: the constructor then ignores
// the refresh address, and ChargerModuleDeRessources skips the version check.
bool MiseAJourDllRefusee() {
  String Valeur;
  return TLigneDeCommande::ValeurParam(u"MettreAJourDll"_s, Valeur) && Valeur == u"faux"_s;
}

// A module of the one-number version 1 serves any executable; otherwise the first three numbers must match.
bool VersionAcceptee(const TypeVersion& AModule, const TypeVersion& AExecutable) {
  return AModule == TypeVersion::Create({1}) || AModule.GetNumeros(3, true) == AExecutable.GetNumeros(3, true);
}

// Raises when the file cannot be opened; Md5FichierOuVide is the variant for callers that treat
// this as an ordinary case.
String Md5Fichier(const String& ANomFichier) {
  TFileStream Flux(ANomFichier, fmOpenRead | fmShareDenyWrite);
  return TableauOctetsVersHexa(HacherMd5Flux(Flux), true);
}

TPossede<TChangementDeLangue> GLangueProcessus;
// What GLangueProcessus was loaded from, for its refresh.
String GCheminExeProcessus;
TypeVersion GVersionProcessus;
QByteArray GTableClesProcessus;

// Empty when the file cannot be read.
String Md5FichierOuVide(const String& ANomFichier) {
  try {
    return Md5Fichier(ANomFichier);
  } catch (const Exception&) {
    return {};
  }
}

TypeRucheRegistre Ruche(bool AMachine) {
  return AMachine ? TypeRucheRegistre::MachineLocale : TypeRucheRegistre::UtilisateurCourant;
}

}  // namespace

// SeuleLangueDeCetteLangueNeutre and Description keep their defaults here: they depend on the
// other languages listed, so ConstruireDefinitionsLangues sets them.
TypeDefinitionLangue TypeDefinitionLangue::Create(Word AIdLangue, Word AIdLangueDemarrage) {
  TypeDefinitionLangue Definition;
  Definition.IdLangue = AIdLangue;
  Definition.IdLangueNeutre = LangueNeutre(AIdLangue);
  Definition.Actif = AIdLangue == AIdLangueDemarrage;
  return Definition;
}

bool EcrireLangueRegistre(bool AMachine, const String& ACheminExe, Word ALangue) {
  TCleRegistre Cle;
  if (Cle.Ouvrir(Ruche(AMachine), CCleLocales, true, true) != 0) return false;
  const Cardinal Valeur = ALangue;
  TValeurRegistre LValeur{TypeValeurRegistre::REG_DWORD, TBytes(4, '\0')};
  // The four bytes go out lowest first, whatever the machine's own order: 1036 is 0x040C and is
  // stored as 0C 04 00 00. LireLangueRegistre relies on this layout.
  for (int I = 0; I < 4; ++I)
    LValeur.Donnees[I] = char((Valeur >> (8 * I)) & 0xFF);
  return Cle.EcrireValeur(ACheminExe, LValeur) == 0;
}

bool LireLangueRegistre(bool AMachine, const String& ACheminExe, Word& ALangue) {
  TCleRegistre Cle;
  TValeurRegistre Valeur;
  if (Cle.Ouvrir(Ruche(AMachine), CCleLocales, false, false) != 0 || Cle.LireValeur(ACheminExe, Valeur) != 0 ||
      Valeur.Type != TypeValeurRegistre::REG_DWORD || Valeur.Donnees.size() != 4)
    return false;
  // The Byte casts stop a char above 0x7F from being sign-extended into the upper bits. Only the
  // two low bytes count: 0C 04 gives 0x040C, that is 1036. ALangue is left untouched on the
  // failing path above.
  ALangue = Word(Byte(Valeur.Donnees[0]) | (Byte(Valeur.Donnees[1]) << 8));
  return true;
}

void SupprimerLangueRegistre(bool AMachine, const String& ACheminExe) {
  TCleRegistre Cle;
  if (Cle.Ouvrir(Ruche(AMachine), CCleLocales, true, false) != 0) return;
  Cle.SupprimerValeur(ACheminExe);
  Cle.SupprimerSiVide();
}

void NettoyerLanguesRegistre(bool AMachine) {
  TCleRegistre Cle;
  QStringList Noms;
  if (Cle.Ouvrir(Ruche(AMachine), CCleLocales, true, false) != 0 || Cle.NomsValeurs(Noms) != 0) return;
  // The names were collected beforehand, so deleting values does not disturb the enumeration. A
  // name that now designates a folder is deleted too, since isFile is false for it.
  for (const String& Nom : Noms)
    if (!QFileInfo(Nom).isFile()) Cle.SupprimerValeur(Nom);
  Cle.SupprimerSiVide();
}

TModuleDeRessources::TModuleDeRessources(const String& ANomFichier, TCustomTraceur* ATraceur)
    : FNomFichier(ANomFichier), FTraceur(ATraceur) {}

void TModuleDeRessources::Tracer(const String& ATexte) const {
  if (FTraceur) FTraceur->TracerChaine(ATexte);
}

bool TModuleDeRessources::MettreAJour(const String& ACheminMiseAJour, ITelechargementModuleLangue& ATelechargement,
                                      const TypeVersion& AVersionExecutable) {
  const String Nom = QFileInfo(FNomFichier).fileName();
  // Plain concatenation: the refresh address must already end with its separator.
  const String Adresse = ACheminMiseAJour + Nom;
  Tracer(u"Mise à jour de "_s + Nom + u" depuis "_s + Adresse);
  bool AJour = false;
  TBytes Empreinte;
  if (Adresse.startsWith(u"https://"_s, Qt::CaseInsensitive) &&
      ATelechargement.Telecharger(Adresse + u".md5"_s, Empreinte)) {
    // The digest file must hold nothing but the 32 hexadecimal digits, in either case, with blanks
    // around them at most. Any other length skips both branches below and the refresh is reported
    // as failed.
    const String Attendue = String::fromLatin1(Empreinte).trimmed().toUpper();
    TBytes Octets;
    // An identical file costs only the download of the digest. A missing file falls through to the
    // next branch, which fetches the module for the first time.
    if (Attendue.size() == 32 && QFileInfo::exists(FNomFichier) && Md5Fichier(FNomFichier) == Attendue) {
      Tracer(Nom + u" MD5 OK, pas de MAJ"_s);
      AJour = true;
    } else if (Attendue.size() == 32) {
      Tracer(Nom + u" MD5 invalide, mise à jour nécessaire"_s);
      // The order matters: the bytes are compared with the announced digest before Installer
      // writes anything to disk.
      AJour = ATelechargement.Telecharger(Adresse, Octets) &&
              TableauOctetsVersHexa(HacherOctets(PH_MD5, Octets), true) == Attendue &&
              Installer(Octets, AVersionExecutable);
    }
  }
  Tracer(AJour ? Nom + u" est à jour"_s : u"Échec de la mise à jour de "_s + Nom);
  return AJour;
}

bool TModuleDeRessources::Installer(const TBytes& AOctets, const TypeVersion& AVersionExecutable) const {
  // Created in the module's own folder so that the final rename stays within one file system.
  // Until that rename succeeds, auto-removal deletes the temporary file on each early return, and
  // the module in place is not touched.
  QTemporaryFile Temporaire(QFileInfo(FNomFichier).absolutePath() + u"/.XXXXXX.tmp"_s);
  // The flush is needed because the version is read back below through the file name, not through
  // this object's buffer.
  if (!Temporaire.open() || Temporaire.write(AOctets) != AOctets.size() || !Temporaire.flush()) return false;
  try {
    if (!VersionAcceptee(TypeVersion::DepuisFichier(Temporaire.fileName()), AVersionExecutable)) return false;
  } catch (const Exception&) {
    return false;
  }
  Temporaire.close();
  if (std::rename(QFile::encodeName(Temporaire.fileName()).constData(), QFile::encodeName(FNomFichier).constData()) !=
      0)
    return false;
  // The temporary name no longer exists after the rename, so there is nothing left to remove.
  Temporaire.setAutoRemove(false);
  return true;
}

std::vector<std::pair<Word, QByteArray>> TModuleDeRessources::LireChaines() const {
  std::vector<std::pair<Word, QByteArray>> Chaines;
  TZipFile Archive;
  Archive.Open(FNomFichier, TZipMode::zmRead);
  for (Integer I = 0; I < Archive.FileCount(); ++I) {
    const String Nom = Archive.FileName(I);
    if (!Nom.startsWith(CPrefixeChaines)) continue;
    bool Correct = false;
    // "CHAINES/1036" gives language 1036. An entry whose remainder is empty, not a number or above
    // 65535 is skipped without error, so one odd entry does not prevent the others from being
    // read.
    const uint Langue = Nom.mid(CPrefixeChaines.size()).toUInt(&Correct);
    if (!Correct || Langue > 0xFFFF) continue;
    TBytesStream Flux;
    Archive.Read(I, Flux);
    Chaines.emplace_back(Word(Langue), Flux.Bytes());
  }
  return Chaines;
}

TChangementDeLangue::TChangementDeLangue(const String& ACheminExe, const TypeVersion& AVersionExecutable)
    : FVersionExecutable(AVersionExecutable) {
  const QFileInfo Exe(ACheminExe);
  const String NomLng = Exe.dir().filePath(Exe.completeBaseName() + u".lng"_s);
  const std::vector<TypeSectionIni> Sections = LireIni(NomLng);
  if (!MiseAJourDllRefusee())
    for (const TypeSectionIni& Section : Sections)
      if (Section.Nom == u"Configuration"_s) FCheminMiseAJour = Section.Valeur(u"CheminMiseAJour"_s);
  const TypeSectionIni* Choisie = nullptr;
  for (const TypeSectionIni& Section : Sections) {
    if (!Section.Nom.startsWith(u"Module_"_s) || Section.Valeur(u"Fichier"_s).isEmpty()) continue;
    // With a refresh address the first module section is taken even if its file is absent, because
    // the refresh can bring it. Without one, the first section whose file exists wins.
    if (!FCheminMiseAJour.isEmpty() || QFileInfo(Exe.dir().absoluteFilePath(Section.Valeur(u"Fichier"_s))).isFile()) {
      Choisie = &Section;
      break;
    }
  }
  if (!Choisie) throw Exception(ChangementDeLangue_RS_ModuleIntrouvable);
  FNomFichierDll = Exe.dir().absoluteFilePath(Choisie->Valeur(u"Fichier"_s));
  for (const String& Partie : Choisie->Valeur(u"Langues"_s).split(u',', Qt::SkipEmptyParts)) {
    bool Correct = false;
    const uint Langue = Partie.trimmed().toUInt(&Correct);
    // Unlike the archive entries, a bad identifier here is an error: the whole construction fails
    // rather than dropping the language.
    if (!Correct || Langue > 0xFFFF)
      throw EConvertError(ChangementDeLangue_RS_LangueIncorrecte, {Partie, Choisie->Nom, NomLng});
    FLanguesLng.push_back(Word(Langue));
  }
  String Locale;
  Word Langue = 0;
  bool Correct = false;
  // The comma expression makes the test depend on the conversion, not on the value. "Locale" given
  // as "abc" therefore counts as absent and the registry is asked, the user's hive before the
  // machine's.
  if (TLigneDeCommande::ValeurParam(u"Locale"_s, Locale) && (Langue = Word(Locale.toUShort(&Correct)), Correct)) {
    FLangueDemarrage = Langue;
  } else if (LireLangueRegistre(false, ACheminExe, Langue) || LireLangueRegistre(true, ACheminExe, Langue)) {
    FLangueDemarrage = Langue;
  } else {
    // A missing or unreadable default converts to 0, which means no start-up language: the
    // process's preferred languages are then left alone.
    FLangueDemarrage = Word(Choisie->Valeur(u"LangueParDefaut"_s).toUShort());
  }
  if (FLangueDemarrage != 0) DefinirLanguesPrefereesProcessus({FLangueDemarrage});
}

bool TChangementDeLangue::ChargerModuleDeRessources(TCustomTraceur* ATraceur,
                                                    ITelechargementModuleLangue* ATelechargement) {
  const TPossede Module(new TModuleDeRessources(FNomFichierDll, ATraceur));
  if (!FCheminMiseAJour.isEmpty() && ATelechargement) {
    try {
      Module->MettreAJour(FCheminMiseAJour, *ATelechargement, FVersionExecutable);
    } catch (const Exception&) {
      // The module in place, if any, serves.
    }
  }
  try {
    if (!MiseAJourDllRefusee()) {
      // Reading the version may raise, for instance on an absent file; the handler below turns
      // that into false, like a refused version.
      const TypeVersion Version = TypeVersion::DepuisFichier(FNomFichierDll);
      if (!VersionAcceptee(Version, FVersionExecutable)) {
        if (ATraceur)
          ATraceur->TracerChaine(ChangementDeLangue_RS_MauvaiseVersion,
                                 {Version.VersChaine(), FVersionExecutable.VersChaine()});
        return false;
      }
    }
    if (ATraceur) ATraceur->TracerChaine(u"Chargement de "_s + FNomFichierDll);
    FChaines = Module->LireChaines();
  } catch (const Exception&) {
    return false;
  }
  // A readable archive without a single language table is refused as well.
  return !FChaines.empty();
}

TypeSourceTraductions TChangementDeLangue::GetSourceTraductions(const QByteArray& ATableClesProgramme) const {
  TypeSourceTraductions Source;
  // The tables stay in this object too, which lets RafraichirTraductionsProcessus install them
  // again after a failed reload.
  Source.Chaines = FChaines;
  if (!ATableClesProgramme.isEmpty()) Source.TablesCles.emplace_back(0, ATableClesProgramme);
  Source.AjouterPrefixe = TLigneDeCommande::ParametrePresent(u"NumerosClesTraduction"_s);
  return Source;
}

void TChangementDeLangue::ConstruireDefinitionsLangues(const TypeLangues& ALanguesChargees) {
  // The order of the candidates decides only which duplicate is met first; the final order comes
  // from the sort on descriptions.
  TypeLangues Candidates = FLanguesLng;
  Candidates.push_back(FLangueDemarrage);
  for (const Word Langue : GetLanguesInstallees())
    Candidates.push_back(Langue);
  TypeLangues Listees;
  for (const Word Langue : Candidates) {
    const auto Chargee = [&](Word ALangue) {
      return std::find(ALanguesChargees.begin(), ALanguesChargees.end(), ALangue) != ALanguesChargees.end();
    };
    // Zero is discarded because FLangueDemarrage may hold it when no start-up language was found.
    if (Langue != 0 && std::find(Listees.begin(), Listees.end(), Langue) == Listees.end() &&
        (Chargee(Langue) || Chargee(LangueNeutre(Langue))))
      Listees.push_back(Langue);
  }
  FDefinitionsLangues.clear();
  for (const Word Langue : Listees) {
    TypeDefinitionLangue Definition = TypeDefinitionLangue::Create(Langue, FLangueDemarrage);
    // This needs the complete list, hence a second pass. If 1036 and 3084 share a neutral language
    // and 1033 is alone, the counts are 2, 2 and 1, and only 1033 is marked as single.
    Definition.SeuleLangueDeCetteLangueNeutre = std::count_if(Listees.begin(), Listees.end(), [&](Word AAutre) {
                                                  return LangueNeutre(AAutre) == LangueNeutre(Langue);
                                                }) == 1;
    Definition.Description = NomNatifLangue(Langue, !Definition.SeuleLangueDeCetteLangueNeutre);
    FDefinitionsLangues.push_back(Definition);
  }
  std::sort(FDefinitionsLangues.begin(), FDefinitionsLangues.end(),
            [](const TypeDefinitionLangue& A, const TypeDefinitionLangue& B) {
              return QString::localeAwareCompare(A.Description, B.Description) < 0;
            });
}

TChangementDeLangue* ChargerTraductions(const String& ACheminExe, const TypeVersion& AVersionExecutable,
                                        ITelechargementModuleLangue* ATelechargement,
                                        const QByteArray& ATableClesProgramme) {
  try {
    TPossede Langue(new TChangementDeLangue(ACheminExe, AVersionExecutable));
    if (Langue->ChargerModuleDeRessources(nullptr, ATelechargement)) {
      TSingletonDictionnaireTraductions::Installer(Langue->GetSourceTraductions(ATableClesProgramme));
      const IRef<IDictionnaireTraductions> Dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
      if (Dictionnaire->EstCharge()) {
        Langue->ConstruireDefinitionsLangues(Dictionnaire->GetLangues());
        // Ownership passes to the caller here; on the other paths TPossede still holds the object
        // when the scope ends.
        return Langue.Detacher();
      }
      // A dictionary that was installed but holds nothing is withdrawn before the failure is
      // reported.
      TSingletonDictionnaireTraductions::Finaliser();
    }
  } catch (const Exception&) {
    // Reported below as an incorrect installation.
  }
  throw Exception(Traduction_RS_ModuleIntrouvable);
}

void ChargerTraductionsProcessus(const String& ACheminExe, const TypeVersion& AVersionExecutable,
                                 ITelechargementModuleLangue* ATelechargement, const QByteArray& ATableClesProgramme) {
  // ChargerTraductions raises before the assignment, so a failure leaves the previous object and
  // its three saved inputs as they were.
  GLangueProcessus = TPossede(ChargerTraductions(ACheminExe, AVersionExecutable, ATelechargement, ATableClesProgramme));
  GCheminExeProcessus = ACheminExe;
  GVersionProcessus = AVersionExecutable;
  GTableClesProcessus = ATableClesProgramme;
}

TypeDefinitionsLangues GetDefinitionsLangues() {
  return GLangueProcessus ? GLangueProcessus->GetDefinitionsLangues() : TypeDefinitionsLangues();
}

void LibererTraductionsProcessus() {
  GLangueProcessus = {};
  GCheminExeProcessus.clear();
  GVersionProcessus = {};
  GTableClesProcessus.clear();
  TSingletonDictionnaireTraductions::Finaliser();
}

bool RafraichirTraductionsProcessus(ITelechargementModuleLangue& ATelechargement) {
  if (!GLangueProcessus || GLangueProcessus->GetCheminMiseAJour().isEmpty()) return false;
  const String Fichier = GLangueProcessus->GetNomFichierDll();
  const String Avant = Md5FichierOuVide(Fichier);
  try {
    const TPossede Module(new TModuleDeRessources(Fichier, nullptr));
    if (!Module->MettreAJour(GLangueProcessus->GetCheminMiseAJour(), ATelechargement, GVersionProcessus)) return false;
  } catch (const Exception&) {
    // Unreachable web folder: the module in place serves.
    return false;
  }
  // MettreAJour also returns true when the file was already current, so the digests before and
  // after tell whether it was replaced. A file absent before gives an empty digest, which differs
  // from that of the new module.
  if (Md5FichierOuVide(Fichier) == Avant) return false;
  try {
    // No download is passed, since the file has just been refreshed. The old object is replaced
    // only if the load succeeds, so the handler below can still use its tables.
    GLangueProcessus =
        TPossede(ChargerTraductions(GCheminExeProcessus, GVersionProcessus, nullptr, GTableClesProcessus));
    return true;
  } catch (const Exception&) {
    // The tables read before the refresh are still in memory: the texts stay those of the start-up.
    TSingletonDictionnaireTraductions::Installer(GLangueProcessus->GetSourceTraductions(GTableClesProcessus));
    return false;
  }
}
