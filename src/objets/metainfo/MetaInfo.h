#pragma once
// Meta-information: what the registry (ListeMetaInfo) knows of a serialisable interface (its GUID and
// names) or of a class (its class reference and parent). Being extensible, a class's meta-information
// carries the class's factory as its IInstanciateur extension.

#include "noyau/modele/ObjetInterfacableExtensible.h"

struct IMetaInfo : IInterfaceExtensible {
  static constexpr TGUID IID = TGUID::De("{BD0B6898-ECD0-4D46-A6B3-E849B318AFCF}");
  virtual QString GetNom() = 0;

protected:
  ~IMetaInfo() = default;
};

struct IMetaInfoClasse : IMetaInfo {
  static constexpr TGUID IID = TGUID::De("{1032C9E9-1AF3-4EB9-BB34-476839E930CA}");
  virtual TClass GetClasse() = 0;
  // Counted; nil for TObject.
  virtual IRef<IMetaInfoClasse> GetMetaInfoParent() = 0;

protected:
  ~IMetaInfoClasse() = default;
};

struct IAvecMetaInfoClasse : IInterface {
  static constexpr TGUID IID = TGUID::De("{754F21B9-99BF-4CA4-99E3-26A933E11CAA}");
  virtual IRef<IMetaInfoClasse> GetMetaInfoClasse() = 0;

protected:
  ~IAvecMetaInfoClasse() = default;
};

struct ICacheGuid : IInterface {
  static constexpr TGUID IID = TGUID::De("{47298CCE-EEB3-4DE8-9E02-82E05759F2D2}");
  virtual TGUID GetGuid() = 0;
  virtual void SetGuid(const TGUID& AGuid) = 0;
  virtual bool GetGuidConnu() = 0;
  virtual void SetGuidConnu(bool AGuidConnu) = 0;

protected:
  ~ICacheGuid() = default;
};

// Created with automatic freeing; the registry holds it.
class TMetaInfo : public TImplemente<TObjetInterfacableExtensible, ICacheGuid, IAvecMetaInfoClasse, IMetaInfo> {
  NORVIK_CLASSE(TMetaInfo, TObjetInterfacableExtensible);

  TMetaInfo(const TGUID& AGuid, bool AGuidConnu, const QString& ANom);

  bool AjouterExtension(const TGUID& AGuid, const IRef<IAvecConteneur>& AExtension) override {
    return TObjetInterfacableExtensible::AjouterExtension(AGuid, AExtension);
  }
  QString GetNom() override { return FNom; }
  // The meta-information of this object's own class.
  IRef<IMetaInfoClasse> GetMetaInfoClasse() override;
  TGUID GetGuid() override { return FGuid; }
  void SetGuid(const TGUID& AGuid) override { FGuid = AGuid; }
  bool GetGuidConnu() override { return FGuidConnu; }
  void SetGuidConnu(bool AGuidConnu) override { FGuidConnu = AGuidConnu; }

protected:
  ~TMetaInfo() override = default;

private:
  TGUID FGuid;
  bool FGuidConnu;
  QString FNom;
};

class TMetaInfoClasse final : public TImplemente<TMetaInfo, IMetaInfoClasse> {
  NORVIK_CLASSE(TMetaInfoClasse, TMetaInfo);

  TMetaInfoClasse(const QString& ANom, TClass AClasse, IRef<IMetaInfoClasse> AParent);

  // IMetaInfoClasse repeats IMetaInfo's operations: the same ones answer.
  bool AjouterExtension(const TGUID& AGuid, const IRef<IAvecConteneur>& AExtension) override {
    return TMetaInfo::AjouterExtension(AGuid, AExtension);
  }
  QString GetNom() override { return TMetaInfo::GetNom(); }
  TClass GetClasse() override { return FClasse; }
  IRef<IMetaInfoClasse> GetMetaInfoParent() override { return FParent; }

private:
  TClass FClasse;
  IRef<IMetaInfoClasse> FParent;
};
