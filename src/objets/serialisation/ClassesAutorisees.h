#pragma once
// The classes that a formatter may create by their meta-information name, for a peer that must not make it
// create any other: set in the serialisation context (or a parent) under NomContexteClassesAutorisees, it
// is asked before the name is looked up, so that a refused name creates nothing.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"

#include <QSet>
#include <QStringList>

inline constexpr TChaineRessource RS_ClasseNonAutorisee{u"La classe \"%s\" n'est pas acceptée de ce correspondant.",
                                                        u"RS_ClasseNonAutorisee"};

inline constexpr char16_t NomContexteClassesAutorisees[] = u"ClassesAutorisees";

struct IClassesAutorisees : IInterface {
  static constexpr TGUID IID = TGUID::De("{5E0C2B7A-93D1-4F6E-8B24-1A7C9D3E5F60}");

  // ANom: a meta-information name as it arrived, compared without regard to letter case.
  virtual bool EstAutorisee(const QString& ANom) = 0;

protected:
  ~IClassesAutorisees() = default;
};

class TClassesAutorisees final : public TImplemente<TObjetInterfacable, IClassesAutorisees> {
  NORVIK_CLASSE(TClassesAutorisees, TObjetInterfacable);

  explicit TClassesAutorisees(const QStringList& ANoms);
  bool EstAutorisee(const QString& ANom) override { return FNoms.contains(ANom.toUpper()); }

protected:
  ~TClassesAutorisees() override = default;

private:
  QSet<QString> FNoms;
};
