// The search for servers on the local network as people see it: three servers answered, one of this
// console's version, a newer one (orange) and an older one (red); the screen is photographed and saved as PNG
// to the path given. The answers are handed to the search as the discovery reads them: no network is used.

#include "gui/serveurs/FicheRechercheServeurParUDP.h"

#include "application/ImplInformationApplication.h"
#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "serveurs/decouverte/EnvoiHost.h"
#include "serveurs/decouverte/ParametresRechercheUDP.h"

#include "plateforme/InitialisationApplication.h"
#include "plateforme/Possession.h"
#include "vcl/formes/Application.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr Cardinal Bit(auto AValeur) { return 1u << static_cast<Byte>(AValeur); }

TBytes Reponse(const String& AHote, const TypeVersion& AVersion) {
  const TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  Hote->GenreProduit = TypeProduitNorvik::PZV_KIV;
  Hote->GenreApplication = TypeGenreApplicationNorvik::GAN_ServeurDonnees;
  Hote->Version = AVersion;
  Hote->StrVersion = AVersion.VersChaine();
  Hote->Host = AHote;
  Hote->PortTCP = 9000;
  Hote->NomFichier = u"base-"_s + AHote;
  Hote->IdentifiantBase = u"Lycée "_s + AHote;
  return ConstruireReponseDecouverte(Hote->Serialiser());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_serveurs <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  const TypeVersion Version = TypeVersion::Create({2026, 1, 3});
  const IRef<IInformationApplication> Console = Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version, TypePlateforme::win64,
      TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
  TypeReglagesRechercheUDP Reglages;
  Reglages.AvecNomBase = true;
  Reglages.Criteres.NombreNumeros = 3;
  Reglages.Criteres.Produits = Bit(TypeProduitNorvik::PZV_KIV);
  Reglages.Criteres.Genres = Bit(TypeGenreApplicationNorvik::GAN_ServeurDonnees);
  const TypeParametresRechercheUDPClient Parametres = TypeParametresRechercheUDPClient::Create(55200);
  const TPossede<TFicheRechercheServeurParUDP> Fiche(
      new TFicheRechercheServeurParUDP(nullptr, Console.Get(), Reglages, Parametres, Parametres, u"Sélectionner"_s));
  Fiche->Show();
  Fiche->SetBounds(10, 10, Fiche->Width(), Fiche->Height());
  QApplication::setActiveWindow(Fiche.Get());
  TRechercheServeursUDP& Recherche = Fiche->Recherche();
  Recherche.TraiterReponse(Reponse(u"cdi"_s, Version), u"192.168.1.20"_s, true);
  Recherche.TraiterReponse(Reponse(u"direction"_s, TypeVersion::Create({2026, 1, 4})), u"192.168.1.31"_s, true);
  Recherche.TraiterReponse(Reponse(u"atelier"_s, TypeVersion::Create({2025, 4, 2})), u"192.168.1.47"_s, true);
  return PhotographierFenetre(Fiche.Get(), 800, Fiche->Width() + 20, Fiche->Height() + 20, argv[1]);
}
