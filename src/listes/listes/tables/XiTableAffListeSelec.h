#pragma once
// Selection display tables: a display table that leaves the behaviour of its rows (visibility, order,
// deployability, grouping look, selectability) to a separate TTableAff_ object, which binds the row fields it
// needs by name. Main thread only.

#include "listes/listes/tables/TypeOptionsAffichageCumul.h"
#include "listes/listes/tables/XiTableAffListe.h"

class TXiTableAffListeSelec_;

class TTableAff_ : public TObject {
  NORVIK_CLASSE(TTableAff_, TObject);

  virtual bool EstLigneVisible(Cardinal ANumero) = 0;
  virtual Integer ComparerDeuxLignes(const void* AArticle1, const void* AArticle2) = 0;
  virtual bool EstAffichable(const void* AArticle) = 0;
  virtual bool EstDeployable(Cardinal ANumero, const void* AArticle) = 0;
  virtual void ApresDeploiement(Cardinal ANumero, const void* AArticle, bool ADeploye) = 0;
  virtual bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) = 0;
  virtual void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal ANumero, const void* AArticle) = 0;
  virtual bool EstSelectionnable(const void* AArticle) = 0;
  // By default the display table's own answers.
  virtual bool EstEntierementDeploye();
  virtual bool ToutDeployer(bool AValeur);

  // Binds the deployed, visible (Boolean) and parent (Cardinal) fields, and the key field when the key has a
  // single field (AHighCle 0); a missing field or one of another type stays unbound.
  void DeclarerChampsTableAff(const String& ANomDeploye, const QStringList& ANomsCle, Integer AHighCle,
                              const String& ANomParent, const String& ANomVisible, TXiTableAffListeSelec_* ATable);
  // The children in the order of the index by parent.
  QList<Cardinal> GetListeFils(Cardinal ANumeroPere, bool AFilsDirects);
  bool EstDeployeArticle(const void* AArticle) const;
  Cardinal LireNumeroParent(const void* AArticle) const;
  Cardinal LireNumeroRef(const void* AArticle) const;
  void SetNumeroRef(void* AArticle, Cardinal AValeur) const;
  // The grouping record of a row from its options; a row without children is neither deployed nor
  // deployable, whatever the options say.
  void CompleterInfosCumulDepuisOptions(TXiTableAffListeSelec_* ATable, TypeInfoCumul& AInfosCumul, Cardinal ANumero,
                                        const void* AArticle, const TypeOptionsAffichageCumul& AOptions);

protected:
  ~TTableAff_() override = default;

private:
  TInfoChamp* FChampDeploiement = nullptr;
  TInfoChamp* FChampRef = nullptr;
  TInfoChamp* FChampParent = nullptr;
  TInfoChamp* FChampVisible = nullptr;
  TXiTableAffListeSelec_* FXi = nullptr;
};

class TXiTableAffListeSelec_ : public TXiTableAffListe_ {
  NORVIK_CLASSE(TXiTableAffListeSelec_, TXiTableAffListe_);
  using TXiTableAffListe_::TXiTableAffListe_;

  // Not owned. Deployment no longer follows from the grouping records, only from a deployable field.
  void SetTableAff(TTableAff_* ATableAff);
  TTableAff_* GetTableAff() const { return FTableAff; }
  bool EstVide() const { return FVide; }

  bool EstLigneVisible(Cardinal ANumero) override;
  bool EstLigneVisibleBase(Cardinal ANumero) { return TXiTableAffListe_::EstLigneVisible(ANumero); }
  bool EstAffichable(const void* AArticle) override;
  Integer ComparerDeuxLignes(const void* AArticle1, const void* AArticle2) override;
  bool EstDeployable(Cardinal ANumero, const void* AArticle) override;
  bool EstDeployableBase(Cardinal ANumero, const void* AArticle) {
    return TXiTableAffListe_::EstDeployable(ANumero, AArticle);
  }
  void ApresDeploiement(Cardinal ANumero, const void* AArticle, bool ADeploye) override;
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override;
  void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal ANumero, const void* AArticle) override;
  bool ToutDeployer(bool ADeployer, Integer AParam, QList<Cardinal>& ANumerosModifies) override;
  bool ToutEstDeploye() override;
  bool CompareParCle(const void*, const void*, Integer, Integer& AResultat) override {
    AResultat = 0;
    return false;
  }
  void Vider() override;

protected:
  ~TXiTableAffListeSelec_() override = default;

private:
  TTableAff_* FTableAff = nullptr;
  bool FVide = false;
};

template <class T>
class TXiTableAffListeSelec : public TXiTableAffListeSelec_ {
  NORVIK_CLASSE(TXiTableAffListeSelec, TXiTableAffListeSelec_);
  TXiTableAffListeSelec() : TXiTableAffListeSelec_(TArticle<T>::DecrireArticle()) {}

  void ContenuVide(void* AContenu) const override { *static_cast<T*>(AContenu) = T{}; }
  Cardinal Ajouter(const T& AValeur) { return AjouterArticle(&AValeur); }
  bool Modifier(Cardinal ANumero, const T& AValeur) { return ModifierArticle(ANumero, &AValeur); }

protected:
  ~TXiTableAffListeSelec() override = default;
};
