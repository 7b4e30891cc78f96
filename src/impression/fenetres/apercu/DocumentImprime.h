#pragma once
// The pages and copies that the page configuration window hands back to the preview: the preview fills the
// page count, the page shown and the copies, the window sets the range and whether to print at once.

#include "plateforme/Types.h"

class TDocumentImprime final {
public:
  Integer GetNombrePage() const { return FNombrePage; }
  void SetNombrePage(Integer AValeur) { FNombrePage = AValeur; }
  Integer GetPageCourante() const { return FPageCourante; }
  void SetPageCourante(Integer AValeur) { FPageCourante = AValeur; }
  Integer GetNombreCopie() const { return FNombreCopie; }
  void SetNombreCopie(Integer AValeur) { FNombreCopie = AValeur; }
  bool GetImprimerDepuisConfig() const { return FImprimerDepuisConfig; }
  void SetImprimerDepuisConfig(bool AValeur) { FImprimerDepuisConfig = AValeur; }
  Integer GetPremierePage() const { return FPremierePage; }
  Integer GetDernierePage() const { return FDernierePage; }

private:
  friend class TFicheApercuImpConfiguration;

  Integer FNombrePage = 0;
  Integer FPremierePage = 0;
  Integer FDernierePage = 0;
  Integer FPageCourante = 0;
  Integer FNombreCopie = 0;
  bool FImprimerDepuisConfig = false;
};
