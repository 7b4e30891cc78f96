#pragma once
// The picture that shows an application of the maker's products in lists, by product and kind.

#include "application/I_InformationApplication.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <QList>

struct IGestionColonneApplication : IInterface {
  static constexpr TGUID IID = TGUID::De("{379A01A4-502E-47CA-BDA0-F32388B87FEC}");

  virtual void InitialiserImages() = 0;
  // The picture's name; empty for a product and kind that have none.
  virtual String GetImageApplication(TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre) = 0;
  virtual bool EstDisponible() = 0;

protected:
  ~IGestionColonneApplication() = default;
};

struct TypeImagesApplications {
  TypeProduitNorvik Produit;
  TypeGenreApplicationNorvik Genre;
  String Image;
};

class TGestionColonneApplicationORX final : public TImplemente<TObjetInterfacable, IGestionColonneApplication> {
  NORVIK_CLASSE(TGestionColonneApplicationORX, TObjetInterfacable);
  TGestionColonneApplicationORX() : TImplemente(true) {}

  // The client, relay and web-server kinds of the products that the console meets.
  void InitialiserImages() override;
  String GetImageApplication(TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre) override;
  bool EstDisponible() override { return true; }

private:
  QList<TypeImagesApplications> FImages;
};
