/*
 * Builds column descriptions, gathers columns under a super-column and sorts the result for
 * display. A super-column starts from its first sub-column with CreateSurcol and takes in the
 * others through AjouterSouscolonne, which merges their texts and flags into its own and keeps a
 * copy of each.
 */
#include "controles/controles/Type_DescriptifColonne.h"

#include "plateforme/Format.h"

#include <algorithm>

TypeDescriptifColonne TypeDescriptifColonne::Create(const String& ANom, const String& ALibelleCourt,
                                                    const String& ALibelleLong, const String& AHint, bool AVisible,
                                                    bool AToujoursVisible, bool AFixe, Integer ARang,
                                                    Integer AIndexSurcolonne) {
  TypeDescriptifColonne Resultat;
  Resultat.Nom = ANom;
  Resultat.LibelleCourt = ALibelleCourt;
  Resultat.LibelleLong = ALibelleLong;
  Resultat.Hint = AHint;
  Resultat.Visible = AVisible;
  Resultat.ToujoursVisible = AToujoursVisible;
  Resultat.Fixe = AFixe;
  Resultat.Rang = ARang;
  Resultat.IndexSurcolonne = AIndexSurcolonne;
  // The fields without a parameter, such as Cachee, FixedRight or the total flags, keep the
  // defaults of the type.
  Resultat.InfoPelmFont = TypeInfoChar::Empty();
  return Resultat;
}

TypeDescriptifColonne TypeDescriptifColonne::CreateSurcol(const String& ALibelle,
                                                          const TypeDescriptifColonne& APremiereSouscolonne) {
  const TypeDescriptifColonne& Sous = APremiereSouscolonne;
  // With an IndexSurcolonne of 3 the name is "Surcol_3". Hint, visibility, rank and index come
  // from the sub-column.
  TypeDescriptifColonne Resultat = Create(Format(u"Surcol_%d"_s, {Sous.IndexSurcolonne}), ALibelle, ALibelle, Sous.Hint,
                                          Sous.Visible, Sous.ToujoursVisible, Sous.Fixe, Sous.Rang,
                                          Sous.IndexSurcolonne);
  // Create takes no total flags, so they are copied separately.
  Resultat.Cumulable = Sous.Cumulable;
  Resultat.Cumulee = Sous.Cumulee;
  Resultat.Souscolonnes.push_back(Sous);
  return Resultat;
}

void TypeDescriptifColonne::AjouterSouscolonne(const TypeDescriptifColonne& ASouscolonne) {
  const auto Joindre = [](const String& A, const String& B) { return Format(u"%s / %s"_s, {A, B}); };
  // A super-column with a title of its own keeps it; only an automatic one turns "A" and "B" into
  // "A / B". The hint is joined in both cases.
  if (EstAutogen) {
    Nom = Joindre(Nom, ASouscolonne.Nom);
    LibelleCourt = Joindre(LibelleCourt, ASouscolonne.LibelleCourt);
    LibelleLong = Joindre(LibelleLong, ASouscolonne.LibelleLong);
  }
  Hint = Joindre(Hint, ASouscolonne.Hint);
  // One sub-column with a flag is enough to give it to the whole super-column.
  Visible = Visible || ASouscolonne.Visible;
  ToujoursVisible = ToujoursVisible || ASouscolonne.ToujoursVisible;
  Fixe = Fixe || ASouscolonne.Fixe;
  Cumulable = Cumulable || ASouscolonne.Cumulable;
  Cumulee = Cumulee || ASouscolonne.Cumulee;
  Souscolonnes.push_back(ASouscolonne);
}

void TUtilitaireDescriptifColonne::Trier(std::vector<TypeDescriptifColonne>& ADescriptifs) {
  std::sort(ADescriptifs.begin(), ADescriptifs.end(),
            [](const TypeDescriptifColonne& A, const TypeDescriptifColonne& B) {
              // When the two differ, A goes first exactly when B is the one fixed at the right.
              if (A.FixedRight != B.FixedRight) return B.FixedRight;
              if (A.Rang != B.Rang) return A.Rang < B.Rang;
              return A.Visible && !B.Visible;
            });
}
