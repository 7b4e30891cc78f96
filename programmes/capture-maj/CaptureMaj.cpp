// The update dialog as people see it, in its two views side by side: the simple view (one box for the
// automatic update at a fixed hour) and the advanced view (Shift and Ctrl held), over a client whose service
// is ready and knows a newer version; the screen is photographed and saved as PNG to the path given. The
// client's state is given here: no update service is reached.

#include "console/misesajour/ActionMiseAJour.h"
#include "console/misesajour/FrameConfigMaj.h"

#include "application/ImplInformationApplication.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "gui/misesajour/ClientSvcMajGraphique.h"

#include "plateforme/InitialisationApplication.h"
#include "plateforme/Possession.h"
#include "vcl/formes/Application.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// A client whose service is ready, with the settings and best version given.
class TClientBasNiveauCapture final : public TImplemente<TObjetInterfacable, IClientBasNiveauSvcMaj> {
  NORVIK_CLASSE(TClientBasNiveauCapture, TObjetInterfacable);

public:
  TClientBasNiveauCapture(const IRef<IInformationApplication>& AInformation, const TypeParamClientSvcMaj& AParam,
                          const TypeVersion& AMeilleure)
      : TImplemente(true), FInformation(AInformation), FParam(AParam), FMeilleure(AMeilleure) {}

  IRef<IInformationApplication> GetInformationApplication() override { return FInformation; }
  TypeParamClientSvcMaj GetParam() override { return FParam; }
  void SetParam(const TypeParamClientSvcMaj& AParam) override { FParam = AParam; }
  bool EstPretAServir() override { return true; }
  bool EstModeMaj() override { return false; }
  TypeVersion GetMeilleureVersion() override { return FMeilleure; }
  void SetMeilleureVersion(const TypeVersion& AVersion) override { FMeilleure = AVersion; }
  bool EstNotificationMajProgrammeeActive() override { return false; }
  void SetNotificationMajProgrammeeActive(bool) override {}
  bool EstArretPourMajDemande() override { return false; }
  void ChercherDerniereVersion(TypeVersion& AVersion, bool) override { AVersion = FMeilleure; }
  bool VersionDisponible(const TypeVersion&) override { return false; }
  void TelechargerVersion(const TypeVersion&) override {}
  Integer NombreAutresClientsDeMemeExecutable() override { return 0; }
  void InstallerVersion(const TypeVersion&) override {}
  bool ServiceTelechargementAccessible() override { return true; }
  bool DroitDEcrireDans(const String&) override { return true; }
  String GetJournal(const String&, Integer) override { return String(); }
  bool InstallerVersionAEchoue(const TypeVersion&, Integer) override { return false; }
  String LaVersionEstInstallee(const TypeVersion&) override { return String(); }
  String InstallerVersionMajeure(const TypeVersion&) override { return String(); }
  bool ArretPossiblePourMaj(String&) override { return true; }
  void Demarrer() override {}
  void Arreter() override {}
  void AttendreConnexionServiceMaj() override {}
  bool MajProgrammee(TypeMajProgrammee&) override { return false; }
  void Abonner(const IRef<IAbonneClientSvcMaj>&) override {}
  void Desabonner(const IRef<IAbonneClientSvcMaj>&) override {}

protected:
  ~TClientBasNiveauCapture() override = default;

private:
  const IRef<IInformationApplication> FInformation;
  TypeParamClientSvcMaj FParam;
  TypeVersion FMeilleure;
};

// The dialog of the update action, shown without its modal loop at ALeft.
TZvBoiteDeDialogueGenerale* Dialogue(const IRef<IClientSvcMaj>& AClient, bool AVueAvancee, Integer ALeft) {
  auto* const Frame = new TFrameConfigMaj(nullptr, AVueAvancee);
  auto* const Boite =
      new TZvBoiteDeDialogueGenerale(nullptr, {TZvBDBouton::ZvBFermer}, ActionMiseAJour_RS_Titre.Chaine(), Frame);
  Frame->SetAlign(TAlign::alNone);
  Frame->InitialiserClientSvcMaj(AClient);
  Boite->CalculerTailleContenu(false);
  Boite->Show();
  Boite->SetBounds(ALeft, 10, Boite->Width(), Boite->Height());
  return Boite;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_maj <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  const IRef<IInformationApplication> Console =
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                     TypeVersion::Create({2026, 1, 3}), TypePlateforme::win64,
                                     TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
  TypeParamClientSvcMaj Param;
  Param.OptionsMaj.Include(TypeOptionSvcMaj::osmMajAutomatique);
  Param.OptionsMaj.Include(TypeOptionSvcMaj::osmMajHeureFixe);
  Param.HeureMaj = 450;
  Param.MajDemarrage = true;
  const auto Client = [&] {
    return IRef<IClientSvcMaj>(Creer<TClientSvcMajGraphique>(IRef<IClientBasNiveauSvcMaj>(
        Creer<TClientBasNiveauCapture>(Console, Param, TypeVersion::Create({2026, 2, 0, 1})))));
  };
  const TPossede<TZvBoiteDeDialogueGenerale> Simple(Dialogue(Client(), false, 10));
  const TPossede<TZvBoiteDeDialogueGenerale> Avancee(Dialogue(Client(), true, Simple->Width() + 30));
  QApplication::setActiveWindow(Avancee.Get());
  // A dialog refuses a close that none of its buttons asked for, which would cancel the quit once photographed.
  QTimer::singleShot(3000, [] { QCoreApplication::exit(0); });
  return PhotographierFenetre(Avancee.Get(), 800, Avancee->Left() + Avancee->Width() + 20,
                              std::max(Simple->Height(), Avancee->Height()) + 30, argv[1]);
}
