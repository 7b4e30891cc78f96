#pragma once
// The link between a display table and the list that shows it: the list reads the order, the grouping and
// the tree of the rows through it, deploys rows, sorts, and registers the callbacks by which the table tells
// it of changes and of its end; the table keeps the list's selection through it. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "plateforme/Interface.h"

#include <QList>

#include <array>
#include <functional>
#include <span>

class TCustomXi;
class TIndexComparaison_;

// Directions of the two sort keys: 1 ascending, -1 descending.
using TypeSensTri = std::array<ShortInt, 2>;
// The two sort keys; -1 is no key.
using TypeClesTri = std::array<Integer, 2>;

enum class TypeChangementListe : Byte { clAjout, clModification, clSuppression, clVidage };

// The rows concerned, a position (the collection's for a deletion, -1 for emptying) and the kind of change.
using TSurChangementListe =
    std::function<void(std::span<const Cardinal> ANumeros, Integer APosition, TypeChangementListe AGenre)>;
// Run with the table as it is destroyed.
using TSurDestructionListe = std::function<void(TCustomXi* ATable)>;
using TSurNotificationTable = std::function<void()>;

// The list's side of the selection: its selected rows as article numbers.
struct ISelectionManagerListe : IInterface {
  static constexpr TGUID IID = TGUID::De("{05BF2379-A0B4-408B-8652-9782DBBFEEA4}");

  virtual void SetNumerosSelectionnes(const QList<Cardinal>& ANumeros) = 0;
  virtual QList<Cardinal> GetNumerosSelectionnes() = 0;

protected:
  ~ISelectionManagerListe() = default;
};

struct IInterfaceurListe : IInterface {
  static constexpr TGUID IID = TGUID::De("{8BD3F39C-2CE9-4328-ACB5-D2FEF0A30E02}");

  virtual TypeSensTri GetSensTri() = 0;
  // Taken into account at the next sort.
  virtual void SetSensTri(const TypeSensTri& ASens) = 0;
  virtual TypeClesTri GetClesTri() = 0;
  // Sorts the rows again at once.
  virtual void SetClesTri(const TypeClesTri& ACles) = 0;
  virtual bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) = 0;
  virtual bool DeployerLigne(Cardinal ANumero, bool ADeployer, Integer AParam, QList<Cardinal>& ANumeros) = 0;
  virtual bool DeployerLignes(std::span<const Cardinal> ANumeros, bool ADeployer, Integer AParam,
                              QList<Cardinal>& ANumerosModifies) = 0;
  virtual bool ToutDeployer(bool ADeployer, Integer AParam, QList<Cardinal>& ANumerosModifies) = 0;
  virtual bool ToutEstDeploye() = 0;
  virtual QList<Cardinal> GetListeFils(Cardinal ANumeroPere, bool AFilsDirects, bool ATrier) = 0;
  virtual Cardinal GetNumeroPere(Cardinal ANumero) = 0;
  virtual bool AFils(Cardinal ANumero) = 0;
  virtual bool ArticleExiste(Cardinal ANumero) = 0;
  // The display index: the rows of the list in their order; nil once the table is gone.
  virtual TIndexComparaison_* GetIndexComparaison() = 0;
  virtual void SetIndexComparaison(TIndexComparaison_* AIndex) = 0;
  virtual bool GetAvecArborescence() = 0;
  virtual void SetAvecArborescence(bool AValeur) = 0;
  virtual TSurChangementListe GetSurChangement() = 0;
  virtual void SetSurChangement(TSurChangementListe ASurChangement) = 0;
  virtual TSurDestructionListe GetSurDestruction() = 0;
  virtual void SetSurDestruction(TSurDestructionListe ASurDestruction) = 0;
  virtual TSurNotificationTable GetSurNotificationTable() = 0;
  virtual void SetSurNotificationTable(TSurNotificationTable ASurNotification) = 0;
  // The selection by ranks of the display index, counted from 1.
  virtual void MemoriserSelection(std::span<const Cardinal> ARangs) = 0;
  virtual void AjouterLigneSelection(Cardinal ARang) = 0;
  virtual void RetirerLigneSelection(Cardinal ARang) = 0;
  // Gives the list the remembered rows, forgetting the keys that designate none any longer.
  virtual void RestaurerSelection() = 0;
  virtual IRef<ISelectionManagerListe> GetSelectionManager() = 0;
  virtual void SetSelectionManager(const IRef<ISelectionManagerListe>& AManager) = 0;
  // The table remembers the selection by reference keys; the list then reports every change of it.
  virtual bool AvecReferences() = 0;
  virtual String GetNomClasseTable() = 0;

protected:
  ~IInterfaceurListe() = default;
};

struct IGetCustomXi : IInterface {
  static constexpr TGUID IID = TGUID::De("{C4B1E2A7-3D58-4F6E-9B0A-5E7D1C2F8A34}");

  // Nil once the table is gone.
  virtual TCustomXi* GetCustomXi() = 0;

protected:
  ~IGetCustomXi() = default;
};
