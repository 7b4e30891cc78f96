/*
 * Translates the parameters of the classic open and save dialogs into a QFileDialog and runs it.
 * The open and save choices each work out a starting folder, then go through Executer, which
 * writes the chosen paths only once the user has accepted. EnregistrerLeFichierSous builds on the
 * save choice: it first finds or makes a folder to propose, and afterwards removes the one it made
 * if the file did not go there. Nothing is kept from one call to the next.
 */
#include "fenetres/fenetres/ZvDialogueFichiers.h"

#include "fenetres/fenetres/ZvForm.h"

#include "noyau/fichiers/GestionRepertoires.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/texte/EncodageTexte.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

enum class TGenreDialogue : Byte { Ouverture, Sauvegarde };

// The dialog owned by AOwner's form, else by the form a new dialog would belong to.
QWidget* ParentDialogue(TComponent* AOwner) {
  if (auto* const Fiche = dynamic_cast<QWidget*>(AOwner)) return Fiche;
  return GetFicheProprietaireDialogue(nullptr);
}

// The options that Qt's dialog has a counterpart for; the others are dropped.
void AppliquerOptions(QFileDialog& ADialogue, TOpenOptions AOptions, TGenreDialogue AGenre) {
  // Qt's option is the negative one: without ofOverwritePrompt, an existing file is accepted with
  // no question.
  ADialogue.setOption(QFileDialog::DontConfirmOverwrite, !AOptions.Contient(TOpenOption::ofOverwritePrompt));
  ADialogue.setOption(QFileDialog::DontResolveSymlinks, AOptions.Contient(TOpenOption::ofNoDereferenceLinks));
  if (AOptions.Contient(TOpenOption::ofForceShowHidden)) ADialogue.setFilter(ADialogue.filter() | QDir::Hidden);
  if (AGenre == TGenreDialogue::Sauvegarde)
    ADialogue.setFileMode(QFileDialog::AnyFile);
  else
    ADialogue.setFileMode(AOptions.Contient(TOpenOption::ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                                             : QFileDialog::ExistingFile);
}

bool Executer(TGenreDialogue AGenre, QStringList& AChoix, const String& AFilter, const String& AExtension,
              const String& ADossier, const String& ANom, const String& ATitre, const String& ALabelButton,
              TOpenOptions AOptions, TComponent* AOwner) {
  QFileDialog Dialogue(ParentDialogue(AOwner));
  Dialogue.setAcceptMode(AGenre == TGenreDialogue::Sauvegarde ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (!ALabelButton.isEmpty()) Dialogue.setLabelText(QFileDialog::Accept, ALabelButton);
  Dialogue.setDefaultSuffix(AExtension);
  Dialogue.setNameFilters(FiltresDialogueFichiers(AFilter));
  if (!ADossier.isEmpty()) Dialogue.setDirectory(ADossier);
  // ANom is a bare file name, as the save choice passes it, so the folder is given separately
  // above.
  if (!ANom.isEmpty()) Dialogue.selectFile(ANom);
  if (!ATitre.isEmpty()) Dialogue.setWindowTitle(ATitre);
  AppliquerOptions(Dialogue, AOptions, AGenre);
  if (Dialogue.exec() != QDialog::Accepted) return false;
  // Reached only after acceptance, so a cancelled dialog leaves the caller's list as it was.
  AChoix = Dialogue.selectedFiles();
  return !AChoix.isEmpty();
}

String DossierDe(const String& AChemin) { return AChemin.isEmpty() ? String() : QFileInfo(AChemin).path(); }

// The folder proposed: ADossier when it exists or can be made (ACree then tells whether it was made here),
// else the version's documents folder for the file type; empty when neither can be had.
String DossierPropose(const String& ADossier, const String& ATypeFichier, bool& ACree) {
  ACree = false;
  if (!ADossier.isEmpty()) {
    if (QFileInfo::exists(ADossier)) return ADossier;
    if (ForcerRepertoireExistant(ADossier)) {
      ACree = true;
      return ADossier;
    }
  }
  IRef<IDossierSpecial> Dossiers;
  if (!TSingletonDictionnaireExtensions::TryGet(Dossiers)) return String();
  const String Special = Dossiers->GetDossier(TypeRacineDossierSpecial::RDS_Documents,
                                              TypeNiveauDossierSpecial::NDS_AppliVersionnee, 0, ATypeFichier);
  if (QFileInfo::exists(Special)) return Special;
  if (!ForcerRepertoireExistant(Special)) return String();
  ACree = true;
  return Special;
}

}  // namespace

QStringList FiltresDialogueFichiers(const String& AFilter, const QLocale& ALocale) {
  const QStringList Parties = AFilter.split(u'|');
  QStringList Filtres;
  // "Images|*.png;*.jpg" becomes "Images (*.png *.jpg)", as Qt separates masks by blanks. The test
  // on I + 1 skips an incomplete pair, and the two-argument arg() replaces both marks in one pass,
  // so a "%2" inside a description stays as it is.
  for (qsizetype I = 0; I + 1 < Parties.size(); I += 2)
    Filtres << u"%1 (%2)"_s.arg(Parties[I], Parties[I + 1].split(u';', Qt::SkipEmptyParts).join(u' '));
  // The far-east systems keep a last description without its mask, as a type with an empty mask.
  const QLocale::Language Langue = ALocale.language();
  const bool ExtremeOrient = Langue == QLocale::Chinese || Langue == QLocale::Japanese || Langue == QLocale::Korean;
  // An odd number of parts means a last description without mask: "PDF|*.pdf|Tous" adds "Tous ()".
  // An empty filter also splits into one part, but an empty one, and adds nothing.
  if (ExtremeOrient && Parties.size() % 2 == 1 && !Parties.last().isEmpty()) Filtres << u"%1 ()"_s.arg(Parties.last());
  return Filtres;
}

bool TZvDialogueFichiers::ChoisirFichiers(QStringList& AFiles, const String& AFilter, const String& AExtension,
                                          const String& AInitialRep, const String& ATitre, const String& ALabelButton,
                                          TOpenOptions AOptions, TComponent* AOwner) {
  // AFiles is both input and output, so the folder is taken from it before Executer can replace
  // its content.
  String Dossier = AFiles.isEmpty() ? String() : DossierDe(AFiles.first());
  if (Dossier.isEmpty()) Dossier = AInitialRep;
  return Executer(TGenreDialogue::Ouverture, AFiles, AFilter, AExtension, Dossier, String(), ATitre, ALabelButton,
                  AOptions, AOwner);
}

bool TZvDialogueFichiers::ChoisirFichierPourSauvegarde(String& ANomFile, const String& AFilter,
                                                       const String& AExtension, const String& AInitialRep,
                                                       const String& ATitre, const String& ALabelButton,
                                                       TOpenOptions AOptions, TComponent* AOwner) {
  String Dossier = DossierDe(ANomFile);
  // For a bare name such as "rapport.pdf", QFileInfo gives the folder ".", which counts here as no
  // folder.
  if (Dossier.isEmpty() || Dossier == u"."_s) Dossier = AInitialRep;
  QStringList Choix;
  if (!Executer(TGenreDialogue::Sauvegarde, Choix, AFilter, String(AExtension).remove(u'.'), Dossier,
                QFileInfo(ANomFile).fileName(), ATitre, ALabelButton, AOptions, AOwner))
    return false;
  // The list has at least one entry, since Executer returns false for an empty one.
  ANomFile = Choix.first();
  return true;
}

bool TZvDialogueFichiers::EnregistrerLeFichierSous(String& ANomRepertoire, String& ANomFichier,
                                                   bool AConfirmationEcrasement, const String& ATypeFichier,
                                                   const String& AExtension) {
  String Choisi;
  bool Cree = false;
  String Propose;
  try {
    // The caller's name is replaced by the corrected one at once, so it stays corrected even when
    // the user cancels.
    ANomFichier = NomFichierValideAvecBlancs(ANomFichier);
    Propose = DossierPropose(ANomRepertoire, ATypeFichier, Cree);
    TOpenOptions Options{TOpenOption::ofHideReadOnly, TOpenOption::ofEnableSizing};
    if (AConfirmationEcrasement) Options.Include(TOpenOption::ofOverwritePrompt);
    // For the type "pdf" and the extension ".pdf", the untranslated texts give the filter
    // "Fichiers PDF|*.pdf" and the title "Enregistrer les fichiers *.pdf sous :".
    const String Filtre = RS_Fichiers.Chaine() + u' ' + ATypeFichier.toUpper() + u"|*"_s + AExtension;
    const String Titre = RS_EnregistrerLesFichiers.Chaine() + u" *"_s + AExtension + u' ' + RS_Sous.Chaine() + u" :"_s;
    String Nom = ANomFichier;
    const String Initial = Propose.isEmpty() ? String() : QDir(Propose).absolutePath() + u'/';
    if (ChoisirFichierPourSauvegarde(Nom, Filtre, ATypeFichier, Initial, Titre, String(), Options, nullptr)) {
      const QFileInfo Fichier(Nom);
      Choisi = Fichier.absolutePath();
      // Only the last extension is removed: "/docs/rapport.v2.pdf" gives "/docs/rapport.v2" here
      // and "/docs" as the folder.
      ANomFichier = Fichier.dir().filePath(Fichier.completeBaseName());
    }
  } catch (const Exception&) {
    // An empty choice makes a failure end like a cancellation, and the cleanup below still runs.
    Choisi.clear();
  }
  // Cree keeps a folder that existed before the call from being removed. A file saved in a
  // subfolder also keeps the new folder, since the chosen path then starts with it.
  if (Cree && QFileInfo::exists(Propose) && !(!Choisi.isEmpty() && Choisi.startsWith(QDir(Propose).absolutePath())))
    SupprimerRepertoire(Propose, false);
  ANomRepertoire = Choisi;
  return !Choisi.isEmpty();
}

bool TZvDialogueFichiers::SupprimerFichierExistant(const String& ANomFichier) {
  // isFile() is false for a folder, so a folder's path gives false and nothing is deleted.
  return QFileInfo(ANomFichier).isFile() && QFile::remove(ANomFichier);
}

void TZvDialogueFichiers::OuvertureExplorateur(const String& ARepertoire) {
  // fromLocalFile is needed because a plain path such as "C:/Docs" would otherwise be read as a
  // URL whose scheme is "C".
  QDesktopServices::openUrl(QUrl::fromLocalFile(ARepertoire));
}
