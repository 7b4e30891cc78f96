#pragma once
// The target that prints the pages on the printer chosen in the printer object (a CUPS queue). The printer's
// settings (copies, collation, colour, paper, orientation) are saved when a generation starts, replaced by
// the options', and put back when the report releases its pages, unless the printer was changed meanwhile.

#include "impression/mecanisme/ImpressionMecanisme.h"

inline constexpr TChaineRessource CibleImprimante_RS_ConfirmerPages_D{
    u"Vous avez lancé une impression de %d pages. Confirmez-vous cette impression ?",
    u"CibleImprimante_RS_ConfirmerPages_D"};
inline constexpr TChaineRessource CibleImprimante_RS_Attention{u"Attention !", u"CibleImprimante_RS_Attention"};
inline constexpr TChaineRessource CibleImprimante_RS_ImpressionEnCours{u"Impression en cours...",
                                                                       u"CibleImprimante_RS_ImpressionEnCours"};
inline constexpr TChaineRessource CibleImprimante_RS_NImprimePas{u"L'imprimante n'imprime pas actuellement",
                                                                 u"CibleImprimante_RS_NImprimePas"};

class QPainter;
class QPrinter;

class TCibleRapportImprimante : public TCibleRapport {
  NORVIK_CLASSE(TCibleRapportImprimante, TCibleRapport);

  explicit TCibleRapportImprimante(TRapport& ARapport) : TCibleRapport(ARapport) {}

  TOptionsCibleImprimante& GetOptionsImprimante() { return static_cast<TOptionsCibleImprimante&>(Options()); }

  void GetTaillePhysique(TSize& ATaille) override;
  // Puts back the printer's settings saved by AppliquerParametresPeripherique.
  void Terminer() override;
  // The printable area in printer pixels; (0, 0) without printer.
  TSize GetTaillePage() override;
  std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() override;
  void CreerPage(std::unique_ptr<TMetafile>& AMetafile, std::unique_ptr<TMetafileCanvas>& ACanvas) override;
  // After a print dialog: the printer's settings back into the options, the papers offered, the paper
  // checked against them.
  void LireParametresPeripherique(bool& AFormatModifie) override;
  void AppliquerParametresPeripherique() override;
  // The collation a print dialog let the user choose, written into the printer's settings.
  void SetCopiesTriees(bool ACopiesTriees);
  void SetOrientation(TPrinterOrientation AOrientation) override;
  // True when at least one document was printed to its end.
  bool Lancer() override;
  bool GetNoirEtBlanc() override { return GetOptionsImprimante().GetNoirEtBlanc(); }
  bool GetLisibiliteNoirEtBlanc() override { return GetOptionsImprimante().GetLisibiliteNoirEtBlanc(); }
  void AfterConstruction() override;

  virtual bool DocumentAImprimer(const TDocument&) { return true; }
  // True when the user refused to print more pages than the alert limit (a question never shown refuses).
  bool ConfirmerNombrePages(Integer ANombrePages);
  bool ImprimerDocument(const TDocument& ADocument, Integer APremierePage, Integer ADernierePage);
  // The printer's papers, by name, with their Windows numbers.
  void RemplirFormatsPapier(QList<TypeFormatPapier>& AListe);
  // The stored paper when offered, else A4 when offered, else the first paper by name.
  void ChoisirFormatPapier();

protected:
  ~TCibleRapportImprimante() override = default;
  std::unique_ptr<TOptionsCible> CreerOptions() override { return std::make_unique<TOptionsCibleImprimante>(); }

private:
  // Turns the painter a quarter turn (-90 or 90) so that a page of the other orientation fills the printer's.
  static void AppliquerRotation(QPainter& APeintre, const QPrinter& AImprimante, float AAngle);

  // The printer the settings were saved from; empty when nothing is saved.
  String FNomImprimanteSauvegarde;
  TypeModeImprimante FDevModeSauvegarde;
};
