#pragma once
// The column-display utilities: what an object that describes columns by their names tells of one column, to a
// column chooser (the minimal part) or to a column built from it (the rest). Each level extends the one before.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QStringList>

class TGraphic;

// Enough to offer a column in a chooser.
struct IUtilitaireAffichageColonneMinimal : IInterface {
  static constexpr TGUID IID = TGUID::De("{7E0DE1FF-F664-4E80-AFF5-A6778648A128}");

  virtual String GetTitreLong(const String& ANom) = 0;
  virtual String GetTitreCourt(const String& ANom) = 0;
  virtual String GetHintTitreParDefaut(const String& ANom) = 0;
  virtual bool EstToujoursVisible(const String& ANom) = 0;

protected:
  ~IUtilitaireAffichageColonneMinimal() = default;
};

// What a column built from the utility also takes: its title picture and its widths.
struct IUtilitaireAffichageColonneBaseStr : IUtilitaireAffichageColonneMinimal {
  static constexpr TGUID IID = TGUID::De("{B4DF0208-5885-431F-A614-FFD140B921FE}");

  // Not owned; nil for none.
  virtual TGraphic* GetImageTitre(const String& ANom) = 0;
  virtual Integer GetLargeur(const String& ANom) = 0;
  virtual String GetChaineLargeurInitiale(const String& ANom) = 0;

protected:
  ~IUtilitaireAffichageColonneBaseStr() = default;
};

// Whether the column's cells may be edited in place.
struct IUtilitaireAffichageColonneStrFille : IUtilitaireAffichageColonneBaseStr {
  static constexpr TGUID IID = TGUID::De("{7A6ACAE2-2514-4B9A-B492-A526EBE7DA37}");

  virtual bool EstEditable(const String& ANom) = 0;

protected:
  ~IUtilitaireAffichageColonneStrFille() = default;
};

// What the dynamic column chooser asks of a utility whose columns appear or disappear with a value that the
// user picks, from 0 to the utility's maximum, in a combo box of the chooser. The chooser tells it to start
// when it opens and to cancel when the user cancels; undoing what it did in between is the utility's own.
// Of the minimal part the chooser reads the titles, the hint and EstToujoursVisible, which says whether a
// column that appears is displayed at once or put among the hidden ones.
struct IUtilitaireAffichageColonneDynamique : IUtilitaireAffichageColonneMinimal {
  static constexpr TGUID IID = TGUID::De("{D2D70607-FA91-4868-9401-BC61C308D03A}");

  virtual Integer GetValeurMax() = 0;
  virtual Integer GetValeurCourante() = 0;
  // The columns that going from the current value to AValeur brings (AValeur above it) or takes away
  // (AValeur below it); AValeur becomes the current value.
  virtual QStringList GetNomsColonnes(Integer AValeur) = 0;
  virtual void Annuler() = 0;
  virtual void Demarrer() = 0;
  // The label of its combo box; empty when the chooser shows none for it.
  virtual String GetLibelle() = 0;

protected:
  ~IUtilitaireAffichageColonneDynamique() = default;
};

// The utility that the application's columns are built from (CreateUtil, CreateIO).
struct IUtilitaireAffichageColonneStr : IUtilitaireAffichageColonneStrFille {
  static constexpr TGUID IID = TGUID::De("{038B8BCB-7667-4DF1-8759-094248CCA9D2}");

protected:
  ~IUtilitaireAffichageColonneStr() = default;
};

// A utility answers every level it extends, so that each user asks only for the part it needs.
template <class TBase>
class TImplementeUtilitaireColonne : public TImplemente<TBase, IUtilitaireAffichageColonneStr> {
public:
  using TImplemente<TBase, IUtilitaireAffichageColonneStr>::TImplemente;

protected:
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override {
    IUtilitaireAffichageColonneStr* const Utilitaire = this;
    if (AIID == IUtilitaireAffichageColonneMinimal::IID)
      *AObjet = static_cast<IUtilitaireAffichageColonneMinimal*>(Utilitaire);
    else if (AIID == IUtilitaireAffichageColonneBaseStr::IID)
      *AObjet = static_cast<IUtilitaireAffichageColonneBaseStr*>(Utilitaire);
    else if (AIID == IUtilitaireAffichageColonneStrFille::IID)
      *AObjet = static_cast<IUtilitaireAffichageColonneStrFille*>(Utilitaire);
    else
      return TImplemente<TBase, IUtilitaireAffichageColonneStr>::GetInterfaceVirtuel(AIID, AObjet);
    this->_AddRef();
    return true;
  }
};
