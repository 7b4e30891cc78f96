#pragma once
// The target that saves the pages as PDF files in the options' folder (the user's documents folder when the
// options give none): one file for the report, or one per document when the report makes one document per
// resource. The folder and name are asked unless the options say not to; the password of a protected PDF is
// asked at each run, never kept.

#include "impression/mecanisme/ImpressionCibleImage.h"

inline constexpr TChaineRessource CiblePDF_RS_CreationFichiers{u"Création des fichiers PDF ...",
                                                               u"CiblePDF_RS_CreationFichiers"};
inline constexpr TChaineRessource CiblePDF_RS_CreationImpossible_S{u"Création de \"%s\" impossible!",
                                                                   u"CiblePDF_RS_CreationImpossible_S"};
inline constexpr TChaineRessource CiblePDF_RS_FichierOuvert{
    u"Vérifiez qu'il n'est pas déjà ouvert par un autre programme.", u"CiblePDF_RS_FichierOuvert"};
inline constexpr TChaineRessource CiblePDF_RS_ErreurGeneration{u"Une erreur est survenue pendant la génération",
                                                               u"CiblePDF_RS_ErreurGeneration"};
inline constexpr TChaineRessource CiblePDF_RS_JournalErreur_S{u"Erreur lors de la génération PDF : %s",
                                                              u"CiblePDF_RS_JournalErreur_S"};
inline constexpr TChaineRessource CiblePDF_RS_MotDePasse{u"Mot de passe du PDF", u"CiblePDF_RS_MotDePasse"};

class TCibleRapportPDF : public TCibleRapportGenerationPDF {
  NORVIK_CLASSE(TCibleRapportPDF, TCibleRapportGenerationPDF);

  using TCibleRapportGenerationPDF::TCibleRapportGenerationPDF;

  TOptionsCiblePDF& GetOptionsFichierPDF() { return static_cast<TOptionsCiblePDF&>(Options()); }

  // True when the files were written; false when the user cancelled the dialog or the password.
  bool Lancer() override;
  void CreerExportPDF(bool AEnregistrerFichier) override;

protected:
  ~TCibleRapportPDF() override = default;
  // An existing file of the name is removed, so that the new one replaces it.
  void AvantEcriturePDF() override;
  // A PDF that could not be made or written is reported (message and journal) and the next document goes on.
  bool TraiterErreurPDF(const Exception& E) override;
  // The save dialog: the chosen folder and the path without its ".pdf"; false when cancelled.
  virtual bool ChoisirFichier(String& ADossier, String& AChemin, bool AConfirmerEcrasement);
  // The password of a protected PDF, asked for this run; false when cancelled.
  virtual bool DemanderMotDePasse(String& AMotDePasse);
};
