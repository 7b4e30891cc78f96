// The active control as the services below the windows see it: a combo box's open list holds the refresh.

#include "vcl/formes/ApplicationNorvikFenetres.h"

#include "application/ServiceActualisation.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "support/BoucleQtTest.h"
#include "support/FicheEssai.h"
#include "vcl/controles/Screen.h"
#include "vcl/controles/StdCtrls.h"

#include <QApplication>

namespace {

Int64 GMaintenant = 0;

class TAbonneCompte final : public TImplemente<TObjetInterfacable, IActualisable> {
  NORVIK_CLASSE(TAbonneCompte, TObjetInterfacable);

  TAbonneCompte() : TImplemente(true) {}
  void Actualiser() override { ++Actualisations; }
  int Actualisations = 0;

protected:
  ~TAbonneCompte() override = default;
};

class ControleActif : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    GMaintenant = 1000000;
    THorlogeApplication::Definir([] { return GMaintenant; });
    TSingletonDictionnaireExtensions::AjouterExtensions({IControleActif::IID}, CreerControleActifEcran());
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IControleActif::IID);
    THorlogeApplication::Definir(nullptr);
  }
};

}  // namespace

// While the list is dropped down neither the periodic nor a forced refresh runs, and the due time still
// advances: once the list is closed, the next refresh waits for the period.
TEST_F(ControleActif, ListeDerouleeSuspendLActualisation) {
  auto* const Combo = Creer<TCustomComboBox>();
  Combo->SetItems({u"un"_s, u"deux"_s});
  FFiche->Show();
  FFiche->activateWindow();
  Combo->SetFocus();
  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return Screen().ActiveControl() == Combo; }));

  auto* const Abonne = ::Creer<TAbonneCompte>();
  const IRef<IActualisable> Reference(Abonne);
  TServiceNorvikActualisation* const Service = ::Creer<TServiceNorvikActualisation>(10);
  Service->Abonner(Abonne, true);
  Service->SetActif(true);
  Combo->SetDroppedDown(true);
  ASSERT_TRUE(Combo->GetDroppedDown());
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  Service->Actualiser(false);
  EXPECT_EQ(Abonne->Actualisations, 0);

  Combo->SetDroppedDown(false);
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  EXPECT_EQ(Abonne->Actualisations, 0) << "l'échéance a avancé pendant que la liste était ouverte";
  GMaintenant += 10000;
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  EXPECT_EQ(Abonne->Actualisations, 1);
  Service->Terminer();
}
