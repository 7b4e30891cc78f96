/*
 * Holds the client details given at construction and returns them through the getters of two
 * separate interfaces. The application object does not change once built. The client-executable
 * object adds login mode, workstation name and gateway, and its single setter changes the gateway
 * identifier and the direct flag together.
 */
#pragma once
// The information objects that describe the client of an application session and of a client-executable
// session; each session carries the one of its kind among its persistent extensions.

#include "application/sessions/I_SessionUtilisateur.h"
#include "noyau/modele/ObjetInterfacable.h"

class TInformationsSessionApplicative final : public TImplemente<TObjetInterfacable, IInformationsSessionApplicative> {
  NORVIK_CLASSE(TInformationsSessionApplicative, TObjetInterfacable);

  // The version is taken by value and moved into the field, so a temporary passed by the caller is
  // not copied again.
  TInformationsSessionApplicative(TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre, TypeVersion AVersion)
      : TImplemente(true), FProduit(AProduit), FGenre(AGenre), FVersion(std::move(AVersion)) {}

  TypeProduitNorvik GetGenreProduit() override { return FProduit; }
  TypeGenreApplicationNorvik GetGenreApplication() override { return FGenre; }
  // Returned by value: a caller that alters the result leaves the stored version unchanged.
  TypeVersion GetVersion() override { return FVersion; }

private:
  TypeProduitNorvik FProduit;
  TypeGenreApplicationNorvik FGenre;
  TypeVersion FVersion;
};

// Three getters share their names with the application class, but the two interfaces are
// unrelated, so code must ask for the one that fits the kind of session.
class TInformationsSessionClientExecutable final
    : public TImplemente<TObjetInterfacable, IInformationsSessionClientExecutable> {
  NORVIK_CLASSE(TInformationsSessionClientExecutable, TObjetInterfacable);

  // The login mode is the fourth parameter but the last field. The initialisers follow the field
  // order, which is the order C++ runs them in.
  TInformationsSessionClientExecutable(TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre,
                                       TypeVersion AVersion, TypeModeDeLogin AModeDeLogin, String ANomPoste,
                                       bool AConnexionDirecte, const TGUID& AIdentifiantPasserelle)
      : TImplemente(true),
        FProduit(AProduit),
        FGenre(AGenre),
        FVersion(std::move(AVersion)),
        FNomPoste(std::move(ANomPoste)),
        FConnexionDirecte(AConnexionDirecte),
        FIdentifiantPasserelle(AIdentifiantPasserelle),
        FModeDeLogin(AModeDeLogin) {}

  TypeProduitNorvik GetGenreProduit() override { return FProduit; }
  TypeGenreApplicationNorvik GetGenreApplication() override { return FGenre; }
  TypeVersion GetVersion() override { return FVersion; }
  TypeModeDeLogin GetModeDeLogin() override { return FModeDeLogin; }
  String GetNomPoste() override { return FNomPoste; }
  bool GetConnexionDirecte() override { return FConnexionDirecte; }
  TGUID GetIdentifiantPasserelle() override { return FIdentifiantPasserelle; }
  // An object built with AConnexionDirecte false becomes direct at the first call, whatever
  // identifier is passed, and stays so since nothing here resets the flag.
  void SetIdentifiantPasserelle(const TGUID& AIdentifiant) override {
    FIdentifiantPasserelle = AIdentifiant;
    FConnexionDirecte = true;
  }

private:
  TypeProduitNorvik FProduit;
  TypeGenreApplicationNorvik FGenre;
  TypeVersion FVersion;
  String FNomPoste;
  bool FConnexionDirecte;
  TGUID FIdentifiantPasserelle;
  TypeModeDeLogin FModeDeLogin;
};
