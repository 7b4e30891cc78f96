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
  return Resultat;
}

void TypeModeImprimante::Appliquer(QPrinter& AImprimante) const {
  AImprimante.setCopyCount(std::max(1, NbCopies));
  AImprimante.setCollateCopies(CopiesTriees);
  AImprimante.setColorMode(Couleur ? QPrinter::Color : QPrinter::GrayScale);
  const QPageSize::PageSizeId Papier = QPageSize::id(FormatPapier);
  if (FormatPapier != 0 && Papier != QPageSize::Custom) AImprimante.setPageSize(QPageSize(Papier));
  AImprimante.setPageOrientation(Orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
}

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;

QStringList TPrinter::Printers() const { return QPrinterInfo::availablePrinterNames(); }

Integer TPrinter::GetPrinterIndex() const {
  if (FIndex != -1) return FIndex;
  const String ParDefaut = QPrinterInfo::defaultPrinterName();
  return ParDefaut.isEmpty() ? -1 : Integer(Printers().indexOf(ParDefaut));
}

QPrinter& TPrinter::Imprimante() {
  const QStringList Noms = Printers();
  const Integer Index = GetPrinterIndex();
  if (Index < 0 || Index >= Noms.size()) throw EPrinter(Printers_RS_ImprimanteNonValide);
  if (!FImprimante || FImprimante->printerName() != Noms[Index]) {
    FImprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FImprimante->setPrinterName(Noms[Index]);
  }
  return *FImprimante;
}

TPrinter& Printer() {
  static TPrinter Instance;
  return Instance;
}
