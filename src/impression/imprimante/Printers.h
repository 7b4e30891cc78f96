#pragma once
// The printer object: the queues that CUPS offers, the chosen one and the QPrinter set on it. One per
// process (Printer()), main thread only. The printers are read again at each question, so that a queue
// added or removed meanwhile is seen, except during a print job (TListeImprimantesFigee), which asks for
// them at every page: CUPS is then asked once.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;

enum class TPrinterOrientation : Byte { poPortrait, poLandscape };

// What the device mode of a printer holds and the printing code changes: copies, collation, colour, the
// paper by its Windows number (so that stored numbers keep their meaning), the orientation and the print
// quality as Windows gives it: a resolution in dots per inch, or one of the DMRES_ levels below.
struct TypeModeImprimante {
  static constexpr SmallInt DMRES_DRAFT = -1;
  static constexpr SmallInt DMRES_LOW = -2;
  static constexpr SmallInt DMRES_MEDIUM = -3;
  static constexpr SmallInt DMRES_HIGH = -4;

  Integer NbCopies = 1;
  bool CopiesTriees = false;
  bool Couleur = true;
  SmallInt FormatPapier = 0;
  TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
  // Read back as the printer's resolution. A level picks among the resolutions the printer offers: draft
  // and low the lowest, medium the middle one, high the highest; nothing when it offers none.
  SmallInt Qualite = 0;

  friend bool operator==(const TypeModeImprimante&, const TypeModeImprimante&) = default;

  static TypeModeImprimante Lire(const QPrinter& AImprimante);
  // A paper number that Qt does not know leaves the paper as it is.
  void Appliquer(QPrinter& AImprimante) const;
};

inline constexpr TChaineRessource Printers_RS_ImprimanteNonValide{u"Imprimante sélectionnée non valide",
                                                                  u"Printers_RS_ImprimanteNonValide"};

NORVIK_DECLARER_EXCEPTION(EPrinter, Exception);

class TPrinter final {
public:
  TPrinter();
  ~TPrinter();

  QStringList Printers() const;
  // The chosen printer's number; without a choice, the default printer's, or -1 when there is none.
  Integer GetPrinterIndex() const;
  // -1 goes back to the default printer. A number is kept as it is, even when it names no printer.
  void SetPrinterIndex(Integer AIndex) { FIndex = AIndex; }
  // The QPrinter on the chosen printer, made again when the choice changed; its settings stay between two
  // calls. EPrinter when the number names no printer.
  QPrinter& Imprimante();

private:
  friend class TListeImprimantesFigee;

  String ParDefaut() const;

  Integer FIndex = -1;
  std::unique_ptr<QPrinter> FImprimante;
  // Holds in force; the printers and the default one read by the first question under them.
  Integer FGels = 0;
  mutable std::optional<QStringList> FNomsFiges;
  mutable std::optional<String> FParDefautFige;
};

TPrinter& Printer();

// While one lives (they nest), the printer object reads the printers from CUPS once.
class TListeImprimantesFigee final {
public:
  TListeImprimantesFigee() { ++Printer().FGels; }
  ~TListeImprimantesFigee();
  TListeImprimantesFigee(const TListeImprimantesFigee&) = delete;
  TListeImprimantesFigee& operator=(const TListeImprimantesFigee&) = delete;
};
