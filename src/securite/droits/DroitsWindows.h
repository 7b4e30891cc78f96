#pragma once
// Security settings of the named objects (pipes, lock files of the parameter files, private-key files),
// built from a security-descriptor text: the file mode that the creator of the object applies to it.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"
#include "securite/droits/AnalyseurSddl.h"

inline constexpr TChaineRessource DroitsWindows_RS_DescripteurImpossible{
    u"Le descripteur de sécurité n'a pas pu être créé [0x%0:.8x] : %1:s", u"DroitsWindows_RS_DescripteurImpossible"};

// What is passed when a named object is created.
struct TAttributsSecurite {
  Cardinal Longueur = sizeof(TAttributsSecurite);
  const TDescripteurSecurite* Descripteur = nullptr;
  // Whether the descriptor of the object is kept open across exec (child processes inherit it).
  bool HeritageHandle = false;
};

struct IDroitsWindows : IInterface {
  static constexpr TGUID IID = TGUID::De("{9BAC2093-84CC-42D6-861C-0E9B8FE9867B}");

  virtual const TAttributsSecurite* GetAttributsSecurite() = 0;
  virtual const TDescripteurSecurite* GetDescripteurSecurite() = 0;
  virtual Integer GetTailleDescripteur() = 0;

protected:
  ~IDroitsWindows() = default;
};

class TDroitsWindows final : public TImplemente<TObjetInterfacable, IDroitsWindows> {
  NORVIK_CLASSE(TDroitsWindows, TObjetInterfacable);

  // "D:NO_ACCESS_CONTROL" lets every account open the object. An invalid text raises
  // DroitsWindows_RS_DescripteurImpossible with EINVAL and what is wrong at which position.
  TDroitsWindows(const String& ASddl, bool AHeritable);

  const TAttributsSecurite* GetAttributsSecurite() override { return &FAttributs; }
  const TDescripteurSecurite* GetDescripteurSecurite() override { return &FDescripteur; }
  Integer GetTailleDescripteur() override { return static_cast<Integer>(sizeof FDescripteur); }

private:
  TDescripteurSecurite FDescripteur;
  TAttributsSecurite FAttributs;
};

IRef<IDroitsWindows> CreerDroitsWindows(const String& ASddl, bool AHeritable);
