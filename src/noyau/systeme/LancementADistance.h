#pragma once
// Whether the program runs from a remote disk, and, for a local copy restarted from one, which executable
// and command line started the original. The restart passes "-CopieLocale", "-ExeOriginal <path>" and
// "-Contexte <value>"; "-DebugSimulerDistant" makes a local disk count as remote. Main thread.

#include "noyau/modele/ClasseFinalisable.h"
#include "plateforme/Objet.h"

class TLancementADistance final : public TObject {
  NORVIK_CLASSE(TLancementADistance, TObject);

  // Reads the program folder's disk and the command line.
  TLancementADistance();

  bool EstLanceSurDisqueDistant() const { return FEstLanceSurDisqueDistant; }
  bool EstInitialementLanceSurDisqueDistant() const { return FEstInitialementLanceSurDisqueDistant; }
  const String& ExeOriginalDistant() const { return FExeOriginalDistant; }

protected:
  ~TLancementADistance() override = default;

private:
  bool FEstLanceSurDisqueDistant = false;
  bool FEstInitialementLanceSurDisqueDistant = false;
  String FExeOriginalDistant;
};

class TSingletonLancementADistance final : public TClasseFinalisable {
public:
  static bool EstLanceSurDisqueDistant();
  static bool EstInitialementLanceSurDisqueDistant();
  static String ExeOriginalDistant();
  // The original executable, a blank, then every parameter as it is followed by a blank, without
  // "-CopieLocale" and without "-ExeOriginal" and "-Contexte" with their values. Parameters are not quoted.
  static String LigneDeCommandeOriginale();
  // Created on first use; freed at the early finalisation.
  static TLancementADistance* GetLancementADistance();

  static void Finaliser();
};
