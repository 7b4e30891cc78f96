/*
 * Throws the sort's errors out of line, so the template header needs no exception type.
 */
#include "noyau/conteneurs/MergeSort.h"

#include "plateforme/Exceptions.h"

void LeverErreurPlageTri(const char16_t* AMessage) { throw Exception(QString::fromUtf16(AMessage)); }

void LeverComparaisonIncoherente() { throw Exception(u"Comparison method violates its general contract!"_s); }
