/*
 * Installs or uninstalls the running executable on the machine, as its first parameter says.
 * Initialiser turns the command line into fields, Derouler picks the direction, and Installer or
 * Desinstaller goes through the steps, leaving derived classes a few virtual methods to add their
 * own. Names of rules, keys and files are computed again from the executable's path each time, so
 * an uninstallation finds what was installed only when it runs from the same path. Most helpers
 * here give up silently when a store cannot be opened.
 */
#include "application/ApplicationInstallation.h"

#include "application/ChangementDeLangue.h"
#include "noyau/calcul/MethodesMathematique.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/systeme/PareFeu.h"
#include "plateforme/Processus.h"
#include "plateforme/Registre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const String CCleSourcesJournal = u"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\"_s;

// For /opt/outil/outil.bin and the year text 2024 the key ends in "outil 2024". Only the last
// suffix is dropped. Writing and removal both go through here, so they cannot disagree on the
// name.
String CleSourceJournal(const String& ACheminExe, IInformationApplication* AInformation) {
  return CCleSourcesJournal + QFileInfo(ACheminExe).completeBaseName() + u' ' + AInformation->GetTexteAnnee();
}

String NomEntreeBureau(const String& ACheminExe) {
  return QDir(DossierEntreesBureau()).filePath(QFileInfo(ACheminExe).completeBaseName() + u".desktop"_s);
}

// Values of a desktop entry cannot hold line breaks.
String ValeurBureau(const String& ATexte) { return String(ATexte).replace(u'\n', u' ').replace(u'\r', u' '); }

void EcrireSourceJournal(const String& ACheminExe, IInformationApplication* AInformation) {
  TCleRegistre Cle;
  // A failure is not reported: the installation goes on without an event source and its exit code
  // does not change.
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSourceJournal(ACheminExe, AInformation), true, true) != 0) return;
  Cle.EcrireValeur(u"EventMessageFile"_s, TValeurRegistre::Chaine(ACheminExe));
  // The number 7 as four bytes, lowest first. The length is given because the text would otherwise
  // end at its first zero byte.
  Cle.EcrireValeur(u"TypesSupported"_s, TValeurRegistre{TypeValeurRegistre::REG_DWORD, TBytes("\x07\0\0\0", 4)});
}

void SupprimerSourceJournal(const String& ACheminExe, IInformationApplication* AInformation) {
  TCleRegistre Cle;
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSourceJournal(ACheminExe, AInformation), true, false) != 0)
    return;
  // Both values must go before SupprimerSiVide, as a key that still held them would not be empty.
  Cle.SupprimerValeur(u"EventMessageFile"_s);
  Cle.SupprimerValeur(u"TypesSupported"_s);
  Cle.SupprimerSiVide();
}

void EcrireEntreeBureau(const String& ACheminExe, IInformationApplication* AInformation) {
  QDir().mkpath(DossierEntreesBureau());
  // QSaveFile writes beside the target and replaces it only at commit, so an interrupted write
  // leaves any earlier entry whole.
  QSaveFile Fichier(NomEntreeBureau(ACheminExe));
  if (!Fichier.open(QIODevice::WriteOnly)) return;
  const String Contenu = u"[Desktop Entry]\nType=Application\nName="_s +
                         ValeurBureau(AInformation->GetNomApplication()) + u"\nExec=\""_s + ValeurBureau(ACheminExe) +
                         u"\"\nTerminal=false\n"_s;
  Fichier.write(Contenu.toUtf8());
  Fichier.commit();
}

void EcrireDefaut(const String& ACle, const String& AValeur) {
  TCleRegistre Cle;
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, u"SOFTWARE\\Classes\\"_s + ACle, true, true) == 0)
    Cle.EcrireValeur(String(), TValeurRegistre::Chaine(AValeur));
}

// Links the extension to the type name, then describes the type under that name. With the path
// /opt/outil and CLIArg "ouvrir", the command becomes "/opt/outil" -ouvrir "%1"; with an empty
// CLIArg the middle part disappears. The quotes keep paths with spaces in one piece.
void EcrireAssociation(const String& ACheminExe, const Type_AssociationExtension& AAssociation) {
  EcrireDefaut(AAssociation.Extension, AAssociation.Nom);
  EcrireDefaut(AAssociation.Nom, AAssociation.Description);
  EcrireDefaut(AAssociation.Nom + u"\\DefaultIcon"_s, ACheminExe + u",1"_s);
  EcrireDefaut(AAssociation.Nom + u"\\shell\\open\\command"_s,
               u'"' + ACheminExe + u"\" "_s +
                   (AAssociation.CLIArg.isEmpty() ? String() : u'-' + AAssociation.CLIArg + u' ') + u"\"%1\""_s);
}

}  // namespace

String DossierEntreesBureau() {
  const String Racine = qEnvironmentVariable("NORVIK_RACINE_MACHINE");
  // The folder is written without a leading slash on purpose: filePath would return an absolute
  // path unchanged and ignore the root.
  return QDir(Racine.isEmpty() ? u"/"_s : Racine).filePath(u"usr/share/applications"_s);
}

String NomRegleParFeu(const String& ACheminExe, TypeGenreApplicationNorvik AGenre) {
  const String Nom = QFileInfo(ACheminExe).completeBaseName();
  if (AGenre == TypeGenreApplicationNorvik::GAN_ServeurHttp) return Nom + u" (http.sys)"_s;
  // The sum over the full path lets two copies with the same file name in different folders have
  // separate rules.
  return Format(u"%s (%x)"_s, {Nom, TMethodesMathematique::Crc32_Old(ACheminExe)});
}

TApplicationInstallation::TApplicationInstallation(const IRef<IInformationApplication>& AInformationApplication,
                                                   std::vector<Type_AssociationExtension> AAssociationsExtensions,
                                                   const String& AGroupe)
    : TApplicationNorvikConsole(AInformationApplication, nullptr),
      FCheminVersCetExe(CheminExecutableCourant()),
      FAssociationsExtensions(std::move(AAssociationsExtensions)),
      FGroupe(AGroupe) {}

bool TApplicationInstallation::GereCePremierParametre(const String& APremierParametre) {
  return APremierParametre.compare(u"install"_s, Qt::CaseInsensitive) == 0 ||
         APremierParametre.compare(u"uninstall"_s, Qt::CaseInsensitive) == 0;
}

void TApplicationInstallation::Initialiser() {
  TApplicationNorvikConsole::Initialiser();
  const String Premier = TLigneDeCommande::ParamStr(1);
  // Checked again here, so that starting this variant with another first parameter is a usage
  // error and not an installation.
  if (!GereCePremierParametre(Premier)) throw Exception(ApplicationInstallation_RS_ParametreNonGere, {Premier});
  FDesinstallation = Premier.compare(u"uninstall"_s, Qt::CaseInsensitive) == 0;
  // When both switches are given, -serveur wins; with neither, the type stays GI_Standard.
  if (TLigneDeCommande::ParametrePresent(u"-serveur"_s))
    FTypeInstallation = TypeGenreInstallation::GI_Serveur;
  else if (TLigneDeCommande::ParametrePresent(u"-admin"_s))
    FTypeInstallation = TypeGenreInstallation::GI_Admin;
  String Langue;
  // The second test catches --lang with nothing after it: Langue is then empty, the conversion
  // fails and the command line is refused. The number is decimal and must fit 16 bits, so 1036
  // passes while 70000 and 0x40C do not.
  if (TLigneDeCommande::ValeurParam(u"-lang"_s, Langue) || TLigneDeCommande::ParametrePresent(u"-lang"_s)) {
    bool Correct = false;
    FLanguage = Langue.toUShort(&Correct);
    if (!Correct) throw EConvertError(ApplicationInstallation_RS_LangueIncorrecte, {Langue});
  }
  FInstallService = TLigneDeCommande::ParametrePresent(u"-service"_s);
}

void TApplicationInstallation::Derouler() {
  const IRef<IDossierSpecial> Dossiers = Extension<IDossierSpecial>(false);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  if (FDesinstallation)
    Desinstaller(Dossiers.Get(), Information.Get());
  else
    Installer(Dossiers.Get(), Information.Get());
}

// The data folder comes first because its failure stops the installation, and at that point
// nothing else has been written. Steps already done are not undone if a later one raises.
void TApplicationInstallation::Installer(IDossierSpecial* ADossiers, IInformationApplication* AInformation) {
  if (FTypeInstallation != TypeGenreInstallation::GI_Serveur) {
    const String Dossier = ADossiers->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                                 TypeNiveauDossierSpecial::NDS_Societe, 0, {});
    QFile Marqueur(QDir(Dossier).filePath(u"install.txt"_s));
    // The rights are granted before the marker is created. ENOENT merely stands for a folder that
    // could not be made; any value other than 0 leads to the same exit code.
    const Integer Erreur = QDir().mkpath(Dossier) ? AccorderControleGroupeApplication(Dossier, true, FGroupe) : ENOENT;
    if (Erreur != 0 || !Marqueur.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      SetCodeSortieProcessus(CodeSortieEchec);
      return;
    }
  }
  // A standard installation does both the folder and the firewall rule; GI_Serveur leaves out the
  // folder and GI_Admin the rule.
  if (FTypeInstallation != TypeGenreInstallation::GI_Admin)
    AjouterRegleParFeu(NomRegleParFeu(FCheminVersCetExe, AInformation->GetGenreApplication()), FCheminVersCetExe);
  // 0 is the value without --lang, and --lang 0 has the same effect: the language entries are left
  // alone.
  if (FLanguage != 0) {
    EcrireLangueRegistre(true, FCheminVersCetExe, FLanguage);
    SupprimerLangueRegistre(false, FCheminVersCetExe);
  }
  EcrireSourceJournal(FCheminVersCetExe, AInformation);
  EcrireEntreeBureau(FCheminVersCetExe, AInformation);
  InstallerSpecifique(ADossiers, AInformation, FTypeInstallation);
  for (const Type_AssociationExtension& Association : GetAssociationsExtensions(FLanguage))
    EcrireAssociation(FCheminVersCetExe, Association);
  // Comes last, so when the base InstallerService raises, the other steps are already in place
  // although the exit code is 70.
  if (FInstallService) InstallerService(AInformation);
}

void TApplicationInstallation::Desinstaller(IDossierSpecial* ADossiers, IInformationApplication* AInformation) {
  // Tried for each type of installation, including GI_Admin, which adds no rule.
  SupprimerRegleParFeu(NomRegleParFeu(FCheminVersCetExe, AInformation->GetGenreApplication()));
  SupprimerLangueRegistre(true, FCheminVersCetExe);
  SupprimerLangueRegistre(false, FCheminVersCetExe);
  // The wider cleaning of language entries is left out with -serveur; the entries of this
  // executable have already gone in either case.
  if (FTypeInstallation != TypeGenreInstallation::GI_Serveur) {
    NettoyerLanguesRegistre(true);
    NettoyerLanguesRegistre(false);
  }
  SupprimerSourceJournal(FCheminVersCetExe, AInformation);
  QFile::remove(NomEntreeBureau(FCheminVersCetExe));
  DesinstallerSpecifique(ADossiers, AInformation, FTypeInstallation);
}

// A failure before the run counts as a wrong command line, which is where the exceptions of
// Initialiser end up. The class and message are dropped, as only the exit code reports.
void TApplicationInstallation::SurEchecInitialisation(const String&, const String&) {
  SetCodeSortieProcessus(CodeSortieUsage);
}

void TApplicationInstallation::SurEchecDeroulement(const String&, const String&) {
  SetCodeSortieProcessus(CodeSortieEchec);
}

void TApplicationInstallation::SurEchecFinalisation(const String&, const String&) {
  SetCodeSortieProcessus(CodeSortieEchec);
}

// Does nothing unless a derived class overrides it. Installer calls it after the desktop entry and
// before the file associations.
void TApplicationInstallation::InstallerSpecifique(IDossierSpecial*, IInformationApplication*, TypeGenreInstallation) {}

void TApplicationInstallation::DesinstallerSpecifique(IDossierSpecial*, IInformationApplication*,
                                                      TypeGenreInstallation) {}

// A derived class that supports --service must override this without calling it.
void TApplicationInstallation::InstallerService(IInformationApplication*) {
  throw Exception(ApplicationInstallation_RS_ServiceNonSupporte);
}

// The language is ignored here; an override can use it to translate descriptions, and must expect
// 0 when none was given.
std::vector<Type_AssociationExtension> TApplicationInstallation::GetAssociationsExtensions(Word) {
  return FAssociationsExtensions;
}
