#pragma once
// Where a list saves the state of its columns and loads it back: order, widths, visibility, allowed and
// editable flags, sorts, levels and one integer of the list's own. Columns are known by their name; the
// storage is the implementer's. Each reading answers false when it has nothing for the column.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

// What ChargerColonnes and SauverColonnes load or save.
inline constexpr Integer PersistanceRangs = 1;
// Only while the list lets its columns be sized.
inline constexpr Integer PersistanceLargeurs = 2;
inline constexpr Integer PersistanceVisibilite = 4;
inline constexpr Integer PersistanceAutorisee = 8;
inline constexpr Integer PersistanceEditable = 16;
inline constexpr Integer PersistanceTris = 32;
inline constexpr Integer PersistanceValeur = 64;
inline constexpr Integer PersistanceNiveaux = 128;

struct IPersistanceColonnes : IInterface {
  static constexpr TGUID IID = TGUID::De("{A1593FB6-86B0-40C6-9D3B-8178F7CCF9CA}");

  // A save begins, at the list's DPI, with these flags.
  virtual void DebuterSauvegarde(Integer ADPI, Integer AFlags) = 0;
  virtual bool ColonneConnue(const String& ANom) = 0;
  // The width to give at ADPI.
  virtual bool LireLargeur(const String& ANom, Integer& ALargeur, Integer ADPI) = 0;
  virtual bool LireLargeurMM(const String& ANom, Integer& AValeur) = 0;
  virtual bool LireAutorisee(const String& ANom, bool& AAutorisee) = 0;
  virtual bool LireColonneEditable(const String& ANom, bool& AEditable) = 0;
  virtual bool LireRang(const String& ANom, Integer& ARang) = 0;
  virtual bool LireVisible(const String& ANom, bool& AVisible) = 0;
  // The column sorts the list as criterion AIndex (1 or 2); ASens (1 or -1) when AAvecSens.
  virtual bool LireTri(const String& ANom, Integer& AIndex, bool& AAvecSens, ShortInt& ASens) = 0;
  virtual bool LireValeur(Integer& AValeur) = 0;
  virtual bool LireNiveaux(Integer& ANombre, Integer& ACourant) = 0;
  virtual void EcrireRang(const String& ANom, Integer ARang) = 0;
  virtual void EcrireLargeur(const String& ANom, Integer ALargeur) = 0;
  virtual void EcrireLargeurMM(const String& ANom, Integer AValeur) = 0;
  virtual void EcrireVisible(const String& ANom, bool AVisible) = 0;
  virtual void EcrireAutorisee(const String& ANom, bool AAutorisee) = 0;
  virtual void EcrireColonneEditable(const String& ANom, bool AEditable) = 0;
  virtual void EcrireValeur(Integer AValeur) = 0;
  virtual void EcrireNiveaux(Integer ANombre, Integer ACourant) = 0;
  // AIndex -1 for a column that sorts nothing.
  virtual void EcrireTri(const String& ANom, bool AEstTri, Integer AIndex, bool AAvecSens, ShortInt ASens) = 0;

protected:
  ~IPersistanceColonnes() = default;
};
