/*
 * Saves the pages of a report as PDF files, either one for all or one per document. Lancer settles
 * folder, name and password while the progress window is hidden, generates the pages if none exist
 * yet, then sets the file name on the shared export object before each GenererPDFDocument.
 * CreerExportPDF, AvantEcriturePDF and TraiterErreurPDF also adapt that object's life for
 * subclasses that write to memory: the flag for saving to a file decides whether an old file is
 * removed and which message an error shows.
 */
#include "impression/cibles/CibleRapportPDF.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "noyau/texte/Chaine.h"
#include "noyau/texte/EncodageTexte.h"
#include "objets/journaux/I_AdminJournalEvenement.h"
#include "plateforme/ALaSortie.h"
#include "application/I_MessageSimple.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QStandardPaths>

bool TCibleRapportPDF::Lancer() {
  TOptionsCiblePDF& O = GetOptionsFichierPDF();
  const String Base = NomFichierValideAvecBlancs(Rapport().Options().NomDuJob);
  // Without a folder in the options, the user's documents folder: never the process's current one.
  String Dossier = O.GetRepertoire();
  if (Dossier.isEmpty()) Dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  String Chemin = Base;
  // The save dialog and the password question show without the progress window over them.
  Rapport().MasquerProgression();
  // With one document per resource the chosen name is only a prefix and no file bears it as it
  // stands, so the dialog is told not to ask about overwriting.
  if (O.GetConfirmationRepertoire()) {
    if (!ChoisirFichier(Dossier, Chemin, !O.GetUnDocumentParRessource())) {
      SetConvertisseurUnitesCourant(nullptr);
      Rapport().LibererPages();
      return false;
    }
    // Kept in the options, so the next run starts from the folder chosen now.
    O.SetRepertoire(Dossier);
  }
  // The password is never kept from one run to the next.
  const TALaSortie OubliMotDePasse([&O] { O.SetPDFMotDePasse(String()); });
  String MotDePasse = O.GetPDFMotDePasse();
  // Asked only when protection is on, the options do not let the user modify the PDF and no
  // password was supplied for this run.
  if (O.GetPDFProtegeParMdp() && !O.GetPDFModifiable() && MotDePasse.isEmpty()) {
    if (!DemanderMotDePasse(MotDePasse)) {
      Rapport().LibererPages();
      return false;
    }
    O.SetPDFMotDePasse(MotDePasse);
  }
  Rapport().AfficherProgression();
  // A name from the dialog carries its full path, so this concerns a run without dialog, whose
  // folder may not exist yet.
  if (QFileInfo(Chemin).isRelative()) {
    Chemin = QDir(Dossier).filePath(Chemin);
    QDir().mkpath(Dossier);
  }
  // Pages already generated, for a preview for instance, are used again.
  if (Rapport().NumeroDernierePage() == 0) {
    Rapport().TitreInfoProgression(ImpressionMecanisme_RS_GenerationEnCours);
    Rapport().GenererPages();
  }
  Rapport().ValiderGenerationPage();
  CreerExportPDF(true);
  const TALaSortie Liberation([this] { LibererExportPDF(); });
  const TListeDocuments& Liste = Documents();
  Rapport().InitProgression(Cardinal(Liste.NombrePagesTotal()));
  Rapport().TitreInfoProgression(CiblePDF_RS_CreationFichiers);
  if (O.GetUnDocumentParRessource()) {
    const String Nom = Rogner(QFileInfo(Chemin).fileName());
    for (Integer I = 0; I < Liste.Count(); ++I) {
      const TDocument& Document = *Liste.GetValeur(I);
      String Ascii = Document.NomEnAscii();
      // Avoids the job name appearing twice. With Base "Bulletins", a path ending in "Bulletins"
      // and a document "Bulletins_Durand", the file is "Bulletins_Durand". Had the user typed
      // "Mars", the other branch would give "Mars_Bulletins_Durand".
      if (!Base.isEmpty() && Nom.contains(Base) && Ascii.contains(Base))
        ExportPDF()->Filename = Chemin + Ascii.remove(Base);
      else
        ExportPDF()->Filename = Chemin + (Nom.isEmpty() ? String() : u"_"_s) + Ascii;
      // The result is not tested: TraiterErreurPDF has reported a PDF error by then, and the loop
      // goes on with the next document.
      GenererPDFDocument(&Document, nullptr);
    }
  } else {
    ExportPDF()->Filename = Chemin;
    GenererPDFDocument(&Liste.DocumentUnique(), nullptr);
    // Chemin has no extension, so it is added here to name the file to open.
    if (O.GetOuvertureFichier()) OuvrirAvecShell(Chemin + u".pdf"_s, u"open"_s, {}, String());
  }
  if (O.GetOuvertureDossier() && !Dossier.isEmpty()) OuvrirDansExplorateur(Dossier + u'/');
  return true;
}

void TCibleRapportPDF::CreerExportPDF(bool AEnregistrerFichier) {
  // The base call comes first because it provides the export object on which the flag is then set.
  TCibleRapportGenerationPDF::CreerExportPDF(AEnregistrerFichier);
  ExportPDF()->SetEnregistrerFichier(AEnregistrerFichier);
}

void TCibleRapportPDF::AvantEcriturePDF() {
  // Skipped for an export to memory, where Filename designates no file to replace.
  if (ExportPDF()->GetEnregistrerFichier() && QFile::exists(ExportPDF()->Filename))
    QFile::remove(ExportPDF()->Filename);
}

bool TCibleRapportPDF::TraiterErreurPDF(const Exception& E) {
  // False means "not handled here": only PDF errors are reported and absorbed by this method.
  if (!dynamic_cast<const EExceptionPDF*>(&E)) return false;
  const bool Fichier = ExportPDF()->GetEnregistrerFichier();
  AfficherInformationAvecTitre(Fichier ? String(CiblePDF_RS_FichierOuvert) : String(CiblePDF_RS_ErreurGeneration),
                               Format(CiblePDF_RS_CreationImpossible_S, {QFileInfo(ExportPDF()->Filename).fileName()}));
  IRef<IAdminJournalEvenement> Journal;
  // The journal is optional; without one the user still gets the message.
  if (TSingletonDictionnaireExtensions::TryGet(Journal))
    Journal->AjouterEvenement({u"TRACE"_s}, 2, Format(CiblePDF_RS_JournalErreur_S, {E.Message()}));
  return true;
}

bool TCibleRapportPDF::ChoisirFichier(String& ADossier, String& AChemin, bool AConfirmerEcrasement) {
  const String Choix = QFileDialog::getSaveFileName(
      nullptr, String(), QDir(ADossier).filePath(AChemin + u".pdf"_s), u"PDF (*.pdf)"_s, nullptr,
      AConfirmerEcrasement ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
  // On a cancel both parameters keep the values they came with.
  if (Choix.isEmpty()) return false;
  ADossier = QFileInfo(Choix).absolutePath();
  // Only the extension of a PDF goes: the other dots belong to the name ("Bulletins 1.5").
  AChemin = Choix.endsWith(u".pdf"_s, Qt::CaseInsensitive) ? Choix.chopped(4) : Choix;
  return true;
}

bool TCibleRapportPDF::DemanderMotDePasse(String& AMotDePasse) {
  bool Accepte = false;
  AMotDePasse = QInputDialog::getText(nullptr, CiblePDF_RS_MotDePasse, CiblePDF_RS_MotDePasse, QLineEdit::Password,
                                      String(), &Accepte);
  // An empty password confirmed with OK counts as a cancel, so a protected PDF is not made without
  // one.
  return Accepte && !AMotDePasse.isEmpty();
}
