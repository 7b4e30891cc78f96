/*
 * Carries print settings between TypeModeImprimante and a QPrinter, and works out the printer list
 * and the current printer. Questions go to QPrinterInfo, or to the answers kept while a
 * TListeImprimantesFigee lives. Imprimante turns the index into a name, and that name into the
 * QPrinter it keeps.
 */
#include "impression/imprimante/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

TypeModeImprimante TypeModeImprimante::Lire(const QPrinter& AImprimante) {
  TypeModeImprimante Resultat;
  Resultat.NbCopies = AImprimante.copyCount();
  Resultat.CopiesTriees = AImprimante.collateCopies();
  Resultat.Couleur = AImprimante.colorMode() == QPrinter::Color;
  Resultat.FormatPapier = SmallInt(AImprimante.pageLayout().pageSize().windowsId());
  Resultat.Orientation = AImprimante.pageLayout().orientation() == QPageLayout::Landscape
                             ? TPrinterOrientation::poLandscape
                             : TPrinterOrientation::poPortrait;
  Resultat.Qualite = SmallInt(AImprimante.resolution());
  return Resultat;
}

void TypeModeImprimante::Appliquer(QPrinter& AImprimante) const {
  // A count of 0 or less is sent as 1.
  AImprimante.setCopyCount(std::max(1, NbCopies));
  AImprimante.setCollateCopies(CopiesTriees);
  AImprimante.setColorMode(Couleur ? QPrinter::Color : QPrinter::GrayScale);
  const QPageSize::PageSizeId Papier = QPageSize::id(FormatPapier);
  // 0 is what Lire stores for a paper size without a Windows number.
  if (FormatPapier != 0 && Papier != QPageSize::Custom) AImprimante.setPageSize(QPageSize(Papier));
  AImprimante.setPageOrientation(Orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
  if (Qualite > 0) {
    AImprimante.setResolution(Qualite);
  } else if (Qualite < 0) {
    QList<int> Offertes = QPrinterInfo(AImprimante).supportedResolutions();
    // The choices below rely on ascending order. With 300, 600 and 1200, medium takes index 3 / 2
    // = 1, so 600; with only 300 and 600 it takes 600 too.
    std::sort(Offertes.begin(), Offertes.end());
    // Leaves the whole method, so a setting added later belongs above the resolution.
    if (Offertes.isEmpty()) return;
    if (Qualite == DMRES_HIGH)
      AImprimante.setResolution(Offertes.back());
    else if (Qualite == DMRES_MEDIUM)
      AImprimante.setResolution(Offertes[Offertes.size() / 2]);
    else
      AImprimante.setResolution(Offertes.front());
  }
}

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;

QStringList TPrinter::Printers() const {
  if (FGels == 0) return QPrinterInfo::availablePrinterNames();
  if (!FNomsFiges) FNomsFiges = QPrinterInfo::availablePrinterNames();
  return *FNomsFiges;
}

String TPrinter::ParDefaut() const {
  if (FGels == 0) return QPrinterInfo::defaultPrinterName();
  if (!FParDefautFige) FParDefautFige = QPrinterInfo::defaultPrinterName();
  return *FParDefautFige;
}

Integer TPrinter::GetPrinterIndex() const {
  if (FIndex != -1) return FIndex;
  const String Nom = ParDefaut();
  // Also -1 when the default name is not in the list.
  return Nom.isEmpty() ? -1 : Integer(Printers().indexOf(Nom));
}

QPrinter& TPrinter::Imprimante() {
  const QStringList Noms = Printers();
  const Integer Index = GetPrinterIndex();
  if (Index < 0 || Index >= Noms.size()) throw EPrinter(Printers_RS_ImprimanteNonValide);
  // Compared by name, since an index can point to another queue once the list has changed.
  if (!FImprimante || FImprimante->printerName() != Noms[Index]) {
    FImprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FImprimante->setPrinterName(Noms[Index]);
  }
  return *FImprimante;
}

TListeImprimantesFigee::~TListeImprimantesFigee() {
  TPrinter& Imprimantes = Printer();
  // Only the last of nested holds drops the kept answers.
  if (--Imprimantes.FGels > 0) return;
  Imprimantes.FNomsFiges.reset();
  Imprimantes.FParDefautFige.reset();
}

TPrinter& Printer() {
  static TPrinter Instance;
  return Instance;
}
