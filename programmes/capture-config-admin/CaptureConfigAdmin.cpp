// The machine-administration window as an administrator sees it, once per tab side by side: the reserved URL
// prefixes (those of the relays on the green background), the certificate bindings with their creation group,
// and the product's services, one running and one selected. Everything lies in a temporary machine folder and
// a folder of units: nothing of this machine is read or changed. The screen is photographed and saved as PNG
// to the path given.

#include "services/configadmin/FicheConfigAdminWindowsSkinnee.h"
#include "services/configadmin/FrameConfigAdminWindows.h"

#include "plateforme/InitialisationApplication.h"
#include "plateforme/Possession.h"
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"
#include "vcl/controles/ComCtrls.h"
#include "vcl/formes/Application.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr Integer Ecart = 20;

// One reservation whose rights take two lines.
void PreparerReservations() {
  TStockConfigHttp Stock;
  const std::pair<const char16_t*, const char16_t*> Reservations[] = {
      {u"https://+:443/relais/", u"D:(A;;GX;;;BU)(A;;GA;;;SY)"},
      {u"http://+:80/relais/", u"D:(A;;GX;;;BU)"},
      {u"http://+:8080/autre/", u"D:(A;;GX;;;BU)"}};
  for (const auto& [Prefixe, Sddl] : Reservations)
    Stock.AjouterReservation(TypeReservationUrl::De(String::fromUtf16(Prefixe), String::fromUtf16(Sddl)));
}

void PreparerServices(IGestionServicesNT& AServices) {
  const std::pair<const char16_t*, const char16_t*> Services[] = {{u"Relais7Service1A", u"Relais principal"},
                                                                  {u"Relais7Service2B", u"Relais de secours"},
                                                                  {u"Maj7Service3C", u"Service de mise à jour"}};
  for (const auto& [Nom, Titre] : Services)
    TServiceControlManager::InstallerServiceNT(AServices, String::fromUtf16(Nom), String::fromUtf16(Titre),
                                               u"Relais de messagerie Kiv : "_s + String::fromUtf16(Titre),
                                               u"/bin/sh"_s, {u"-c"_s, u"sleep 60"_s}, String(), {}, true);
  AServices.Demarrer(u"Relais7Service1A"_s);
}

TFicheConfigAdminWindowsSkinnee* Fiche(const IRef<IGestionServicesNT>& AServices,
                                       TTabSheet& (TFrameConfigAdminWindows::*AOnglet)() const, Integer ALeft) {
  // A helper that is there to be started, so that the page offers the changes; none is made.
  auto* const Resultat = new TFicheConfigAdminWindowsSkinnee(
      nullptr, TContexteConfigAdminWindows{true, TAppelAideAdmin({u"/bin/true"_s}), TStockConfigHttp(), AServices});
  TypeParamConfigAdminWindows Demande;
  Demande.Affichages = {TypeAffichageConfigAdminWindows::cawServeurHttp, TypeAffichageConfigAdminWindows::cawServices};
  Demande.Titre = u"Administration des paramètres Windows"_s;
  Demande.FiltreReservations = u"/relais/"_s;
  Resultat->InitialiserConfiguration(Demande, nullptr);
  TFrameConfigAdminWindows& Page = Resultat->Page();
  Page.Onglets().SetActivePage(&(Page.*AOnglet)());
  Page.SelectionnerServices({1});
  Resultat->Show();
  Resultat->SetBounds(ALeft, 10, Resultat->Width(), Resultat->Height());
  return Resultat;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_config_admin <image.png>\n");
    return 2;
  }
  QTemporaryDir Dossier;
  qputenv("NORVIK_REGISTRE_MACHINE", QFile::encodeName(Dossier.filePath(u"machine"_s)));
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  try {
    PreparerReservations();
  } catch (const Exception& E) {
    std::fprintf(stderr, "Réservations non préparées : %s\n", E.Message().toLocal8Bit().constData());
  }
  const IRef<IGestionServicesNT> Services(Creer<TGestionServicesNTDossierUnites>(Dossier.filePath(u"unites"_s), 2000));
  PreparerServices(*Services);
  const TPossede<TFicheConfigAdminWindowsSkinnee> Reservations(
      Fiche(Services, &TFrameConfigAdminWindows::OngletReservations, 10));
  const TPossede<TFicheConfigAdminWindowsSkinnee> Liaisons(
      Fiche(Services, &TFrameConfigAdminWindows::OngletLiaisons, Reservations->Left() + Reservations->Width() + Ecart));
  const TPossede<TFicheConfigAdminWindowsSkinnee> LesServices(
      Fiche(Services, &TFrameConfigAdminWindows::OngletServices, Liaisons->Left() + Liaisons->Width() + Ecart));
  const int Resultat = PhotographierFenetre(LesServices.Get(), 1500, LesServices->Left() + LesServices->Width() + 10,
                                            LesServices->Height() + 20, argv[1]);
  Services->Arreter(u"Relais7Service1A"_s);
  return Resultat;
}
