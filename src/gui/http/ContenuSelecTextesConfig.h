#pragma once
// One list of the HTTP configuration in the selection window: the known proxies, the exceptions or the
// automatic-configuration addresses. The rows are the configuration's, read again after each change; those
// the configuration keeps to itself show their text greyed and can be neither renamed nor deleted. The creation row and
// a cell edit ask a text in place (at most LongueurMaxTexteConfigHttp characters, trimmed, never empty) that
// the list's rule must accept; the configuration then adds or renames it, and a deletion removes the rows
// from it. The rows checked when the window validates are the choice: one, or several for a multiple list.
// Main thread only.

#include "listes/selection/ContenuSelec.h"

#include <QStringList>

#include <functional>

// The longest text accepted for a proxy or an address.
inline constexpr Integer LongueurMaxTexteConfigHttp = 200;

inline constexpr TChaineRessource ContenuSelecTextesConfig_RS_AdresseMalFormee{
    u"\"%s\" n'est pas une adresse bien formée.", u"ContenuSelecTextesConfig_RS_AdresseMalFormee"};

// True for an address that cracks as a full URL; otherwise the error is shown under ATitre.
bool AdresseConfigBienFormee(const String& AUrl, const String& ATitre);

// Asks a text over the list's edited cell, ATexte holding the current one: true and the text typed, false
// when cancelled.
using TSaisieTexteSelecProc = std::function<bool(TListeSelec* AListe, String& ATexte)>;

struct TypeListeTextesConfig {
  std::function<QStringList()> Lire;
  // Whether the user may rename or delete that row; every row when not given.
  std::function<bool(const String& ATexte)> Modifiable;
  std::function<void(const String& ATexte)> Ajouter;
  std::function<void(const String& AAncien, const String& ANouveau)> Renommer;
  std::function<void(const QStringList& ATextes)> Supprimer;
  // True when the text may be stored, after saying why not otherwise; every text when not given.
  std::function<bool(const String& ATexte)> Accepter;
  // How a row shows (the empty proxy has its own words); the text itself when not given.
  std::function<String(const String& ATexte)> Libelle;
};

class TContenuSelecTextesConfig : public TContenuSelec {
  NORVIK_CLASSE(TContenuSelecTextesConfig, TContenuSelec);

public:
  // AChoisis: the rows checked at first (matched ignoring case).
  TContenuSelecTextesConfig(TypeListeTextesConfig AListe, const QStringList& AChoisis, bool AMultiple,
                            TSaisieTexteSelecProc ASaisie);

  // The checked rows once validated; those given before.
  const QStringList& Choisis() const { return FChoisis; }
  const QStringList& Textes() const { return FTextes; }

  bool Valider(TListeSelec* AListe, const QList<Integer>& ACochees, const QList<Integer>& ADecochees) override;
  bool Remplir(TListeSelec* AListe, QList<Integer>& ACochees, QList<Integer>& ADecochees, Integer& ANombreLignes,
               bool AGarderSelection) override;
  bool SontCompatibles(TListeSelec*, Integer, Integer) override { return FMultiple; }
  bool EstValidable(TListeSelec* AListe, const QList<Integer>& ACochees, const QList<Integer>& ADecochees) override;
  String GetTexte(TListeSelec*, Integer, Integer ALigne) override;
  bool GetOptionsAffichage(TListeSelec* AListe, Integer AColonne, Integer ALigne,
                           TypeOptionsAffichageCellule& AOptions) override;
  bool EstCelluleNonEditable(TListeSelec*, Integer, Integer ALigne) override { return !Modifiable(ALigne); }
  bool AppliquerEdition(TListeSelec* AListe, TypeModeEditionSelec AMode, Integer AColonne, Integer& ALigne) override;
  bool AutoriserSuppression(TListeSelec* AListe, const QList<Integer>& ALignes, String& AMessage) override;
  bool ConfirmerSuppression(TListeSelec*, const QList<Integer>&) override { return true; }
  void Supprimer(TListeSelec* AListe, const QList<Integer>& ALignes) override;

protected:
  ~TContenuSelecTextesConfig() override = default;

  bool Modifiable(Integer ALigne) const;

private:
  // The rows of FChoisis in FTextes.
  QList<Integer> LignesChoisies() const;

  TypeListeTextesConfig FListe;
  QStringList FTextes;
  QStringList FChoisis;
  bool FMultiple;
  TSaisieTexteSelecProc FSaisie;
};
