#include "application/ServicesApplication.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Exceptions.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

using TListeServices = std::vector<IRef<IServiceNorvik>>;
constexpr int NombreDeclenchements = 2;
constexpr int NombrePriorites = 3;
std::array<bool, NombreDeclenchements> GArrets{};
bool GBouclePrincipaleDisponible = false;
Cardinal GPassages = 0;

int Indice(TypeDeclenchementServiceNorvik ADeclenchement) { return int(ADeclenchement); }

TypeDeclenchementServiceNorvik DeclenchementServi(TypeDeclenchementServiceNorvik ADeclenchement) {
  return GBouclePrincipaleDisponible ? ADeclenchement : TypeDeclenchementServiceNorvik::dsiIdle;
}

}  // namespace

struct TServicesApplication::TTableServices {
  std::array<std::array<TListeServices, NombrePriorites>, NombreDeclenchements> Listes;
};

std::unique_ptr<TServicesApplication::TTableServices> TServicesApplication::FServices;

TServicesApplication::TTableServices& TServicesApplication::Listes() {
  if (!FServices) {
    FServices = std::make_unique<TTableServices>();
    RecenserFinalisation<TServicesApplication>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return *FServices;
}

bool TServicesApplication::Ajouter(IServiceNorvik* AServiceNorvik, TypeDeclenchementServiceNorvik ADeclenchement,
                                   TypePrioriteServiceNorvik APriorite, bool AActiverService) {
  if (GArrets[Indice(ADeclenchement)]) throw Exception(RS_ArretApplicationEnCours);
  TServicesApplication::TTableServices& Table = Listes();
  const bool Nouveau = !Enlever(AServiceNorvik);
  Table.Listes[Indice(DeclenchementServi(ADeclenchement))][int(APriorite)].emplace_back(AServiceNorvik);
  if (AActiverService) AServiceNorvik->SetActif(true);
  return Nouveau;
}

bool TServicesApplication::Enlever(IServiceNorvik* AServiceNorvik) {
  if (!FServices) return false;
  bool Trouve = false;
  for (auto& Declenchement : FServices->Listes) {
    for (TListeServices& LListe : Declenchement) {
      const auto Position = std::find(LListe.begin(), LListe.end(), AServiceNorvik);
      if (Position == LListe.end()) continue;
      LListe.erase(Position);
      Trouve = true;
      break;
    }
  }
  return Trouve;
}

Cardinal TServicesApplication::GetNombrePassages() { return GPassages; }

bool TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik ADeclenchement) {
  ++GPassages;
  auto& LListes = Listes().Listes[Indice(DeclenchementServi(ADeclenchement))];
  bool LResultat = true;
  for (const TListeServices& LListe : LListes) {
    // Services added during the pass wait for the next one; those removed during it still run.
    const TListeServices Instantane = LListe;
    for (const IRef<IServiceNorvik>& Service : Instantane) {
      try {
        if (!Service->EstActif() || !Service->DebuterExecution()) continue;
        const TALaSortie Terminer([&Service] { Service->TerminerExecution(); });
        const bool Termine = Service->Executer();
        LResultat = LResultat && Termine;
      } catch (const Exception&) {
        // A failing service never disturbs the others; it runs again at the next pass.
      }
    }
  }
  return LResultat;
}

void TServicesApplication::Arreter(TypeDeclenchementServiceNorvik ADeclenchement) {
  GArrets[Indice(ADeclenchement)] = true;
  // Through Listes: the mark is forgotten with the lists at the early finalisation, even when none existed.
  // Each service is told to stop while the lists still hold it: a stop that waits for the service's own
  // work (a communication service waiting for its thread's last report) needs the passes of that wait to
  // run the service.
  for (TListeServices& LListe : Listes().Listes[Indice(ADeclenchement)]) {
    const TListeServices LServices = LListe;
    for (const IRef<IServiceNorvik>& Service : LServices)
      Service->SetActif(false);
    LListe.clear();
  }
}

bool TServicesApplication::GetArretEnCours(TypeDeclenchementServiceNorvik ADeclenchement) {
  return GArrets[Indice(ADeclenchement)];
}

void TServicesApplication::SetBouclePrincipaleDisponible(bool ADisponible) {
  GBouclePrincipaleDisponible = ADisponible;
}

bool TServicesApplication::GetBouclePrincipaleDisponible() { return GBouclePrincipaleDisponible; }

void TServicesApplication::Finaliser() {
  FServices.reset();
  GArrets = {};
}

bool TServiceNorvikNonReentrant::DebuterExecution() {
  if (FCompteurReentrance != 0) return false;
  FCompteurReentrance = 1;
  return true;
}
