#pragma once
// The column chooser as its callers see it: they hand it one descriptor per column of a list, show it
// modally, then read the chosen order, the displayed columns and the number of grouping levels. A decorator
// may add a panel that previews the choice. Main thread only.

#include "controles/controles/Type_DescriptifColonne.h"
#include "noyau/conteneurs/GenericsListe.h"
#include "noyau/types/TypesTransfertNorvik.h"
#include "plateforme/Interface.h"
#include "vcl/composants/Component.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <span>

class TControl;

// A column of the chosen order.
struct TypeColonneChoisie {
  String Nom;
  bool Affichee = false;

  bool operator==(const TypeColonneChoisie&) const = default;
};

struct IDecorateurChoixColonne : IInterface {
  static constexpr TGUID IID = TGUID::De("{9898C731-FA1F-41B7-B9BF-5D61AE467E77}");

  // Its alignment tells where the panel goes in the window.
  virtual TControl* GetPanneau() = 0;
  virtual bool SuitLesChangements() = 0;
  // The displayed names in display order.
  virtual void SurChangement(const QStringList& ANoms, Integer ANombreCumuls) = 0;

protected:
  ~IDecorateurChoixColonne() = default;
};

struct IFicheCPChoixColonne : IInterface {
  static constexpr TGUID IID = TGUID::De("{E1944340-5C6C-441F-BC61-A5F82ED3A27F}");

  // ANbCumulables: how many columns may group (8 at most, and 8 when 0 or less).
  virtual void ConstruireAffichage(std::span<const TypeDescriptifColonne> ADescriptifs, Integer ANbCumulables,
                                   const String& ATitre, bool AAvecZeroCumul, Integer ANombreCumuls,
                                   Integer ANombreCumulsMax, bool ADeuxColonnes) = 0;
  // Shows the default-widths button, which runs AEvenement.
  virtual void SetOnLargeursParDefaut(TNotifyEvent AEvenement) = 0;
  // Nil is ignored.
  virtual void SetDecorateur(const IRef<IDecorateurChoixColonne>& ADecorateur) = 0;
  virtual void LibererDecorateur() = 0;
  virtual void Vider() = 0;
  virtual void SetCumulsLibres(bool AValeur) = 0;
  virtual void SetAvecSurcolonnes(bool AValeur) = 0;
  virtual void SetSurcolonnes(const QHash<Integer, TypeDescriptifColonne>& ASurcolonnes, bool AActif) = 0;
  // Every column in display order; answers the number displayed.
  virtual Integer GetColonnes(QList<TypeColonneChoisie>& AColonnes) = 0;
  virtual TypeListe<String> GetNomsAffiches() = 0;
  // Ranks from 1 in display order, with the chosen visibility and grouping.
  virtual std::vector<TypeDescriptifColonne> GetDescriptifs() = 0;
  virtual Integer GetNombreCumuls() = 0;
  virtual Integer GetNombreCumulsMax() = 0;
  virtual bool GetOrdreFige() = 0;
  // The column shown at data row ARow (from 1) of a side; empty outside it.
  virtual String GetNomColonne(TypeListeSelection AZone, Integer ARow) = 0;
  virtual QStringList GetColonnesCumulees() = 0;
  virtual const QHash<String, TypeDescriptifColonne>& GetDescripteurs() = 0;
  // 1 when closed with the validation button.
  virtual Integer ShowModal() = 0;
  virtual bool GetCumulsLibres() = 0;

protected:
  ~IFicheCPChoixColonne() = default;
};
