/*
 * Stores a rights value for the getters to test; 15 is binary 01111, which sets bits 0 to 3.
 */
#include "noyau/types/DroitAdministrationServeur.h"

namespace {

constexpr Integer DroitsSuperAdministrateur = 15;

}  // namespace

TDroitAdministrationServeur::TDroitAdministrationServeur(Integer ADroits)
    : TImplemente(true), FDroits(Cardinal(ADroits)) {}

TDroitAdministrationServeurSuperAdministrateur::TDroitAdministrationServeurSuperAdministrateur()
    : TDroitAdministrationServeur(DroitsSuperAdministrateur) {}
