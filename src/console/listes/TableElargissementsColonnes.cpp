#include "console/listes/TableElargissementsColonnes.h"

#include "listes/listes/grille/NorvikListe.h"

#include <algorithm>
#include <limits>

void TTableElargissementsColonnes::DefinirElargissement(const String& ANomColonne, Integer ACoefficient,
                                                        Integer AMaximum) {
  if (ACoefficient == 0) return;
  const double Priorite = AMaximum > 0 ? double(AMaximum) / ACoefficient : std::numeric_limits<double>::infinity();
  FColonnes.push_back({ANomColonne, ACoefficient, AMaximum, Priorite});
}

Integer TTableElargissementsColonnes::Elargir(TNorvikListe& AListe, Integer AEspaceDisponible) {
  Integer Somme = 0;
  bool AvecMaximum = false;
  for (const TypeElargissementColonne& Colonne : FColonnes)
    if (AListe.EstColonneVisible(Colonne.Nom)) {
      Somme += Colonne.Coeff;
      AvecMaximum = AvecMaximum || Colonne.Maximum > 0;
    }
  if (Somme == 0) return 0;
  if (AvecMaximum)
    std::stable_sort(
        FColonnes.begin(), FColonnes.end(),
        [](const TypeElargissementColonne& A, const TypeElargissementColonne& B) { return A.Priorite < B.Priorite; });
  // The grid draws no column narrower than its minimum: a negative space takes a column down to it and no
  // further, so that the width kept is the one drawn and a later widening starts from there.
  const Integer Minimum = AListe.DefaultMinColWidth();
  Integer Disponible = AEspaceDisponible;
  for (const TypeElargissementColonne& Colonne : FColonnes) {
    if (!AListe.EstColonneVisible(Colonne.Nom)) continue;
    Integer Part = Disponible * Colonne.Coeff / Somme;
    if (Colonne.Maximum > 0 && Colonne.Maximum < Part) Part = Colonne.Maximum;
    const Integer Largeur = std::max(AListe.GetLargeurColonne(Colonne.Nom), Minimum);
    const Integer Nouvelle = std::max(Largeur + Part, Minimum);
    AListe.SetLargeurColonne(Colonne.Nom, Nouvelle);
    Somme -= Colonne.Coeff;
    Disponible -= Nouvelle - Largeur;
  }
  return AEspaceDisponible - Disponible;
}
