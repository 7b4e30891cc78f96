#include "noyau/threads/FileClosures.h"

TFileClosures::TFileClosures(std::function<void()> AReveil) : FReveil(std::move(AReveil)) {}

TFileClosures::~TFileClosures() = default;

bool TFileClosures::Poster(TClosure AClosure) {
  bool EtaitVide = false;
  {
    const std::lock_guard Verrou(FVerrou);
    if (FFermee) return false;
    EtaitVide = FPostees.empty();
    FPostees.push_back(std::move(AClosure));
  }
  if (EtaitVide && FReveil) FReveil();
  return true;
}

std::size_t TFileClosures::Traiter() {
  {
    const std::lock_guard Verrou(FVerrou);
    if (FEnCours.empty())
      FEnCours.swap(FPostees);
    else
      for (TClosure& Closure : FPostees)
        FEnCours.push_back(std::move(Closure));
    FPostees.clear();
  }
  std::size_t Nombre = 0;
  while (!FEnCours.empty()) {
    const TClosure Closure = std::move(FEnCours.front());
    FEnCours.pop_front();
    ++Nombre;
    Closure();
  }
  return Nombre;
}

void TFileClosures::Fermer() {
  const std::lock_guard Verrou(FVerrou);
  FFermee = true;
}

bool TFileClosures::EstVide() const {
  if (!FEnCours.empty()) return false;
  const std::lock_guard Verrou(FVerrou);
  return FPostees.empty();
}
