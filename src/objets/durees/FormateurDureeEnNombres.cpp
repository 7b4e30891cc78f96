/*
 * Converts durations, held as fractions of a day, to and from plain numbers. The classes for hours
 * and hundredths reuse the decimal-hours class and shift the value between real minutes and
 * hundredths, before writing and after reading. Sequences and places instead share two helpers
 * that take the unit length in minutes, so that length must be set before either direction gives a
 * result. Readers return null on success and an error object otherwise.
 */
#include "objets/durees/FormateurDureeEnNombres.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Nombres.h"

#include <cmath>

inline constexpr TChaineRessource FormateurDuree_RS_FormatNombreDecimalDHeures{
    u"0.00", u"FormateurDuree_RS_FormatNombreDecimalDHeures"};
inline constexpr TChaineRessource FormateurDuree_RS_FormatNombreUnites{u"%n", u"FormateurDuree_RS_FormatNombreUnites"};
inline constexpr TChaineRessource FormateurDuree_RS_DureeSequenceNonDefinie{
    u"La durée d'une séquence n'est pas définie.", u"FormateurDuree_RS_DureeSequenceNonDefinie"};
inline constexpr TChaineRessource FormateurDuree_RS_DureePlaceNonDefinie{u"La durée d'une place n'est pas définie.",
                                                                         u"FormateurDuree_RS_DureePlaceNonDefinie"};

namespace {

// A number of units of AMinutesParUnite minutes, rounded to whole minutes (ties to even).
IRef<IErreur> LireUnites(const QString& AChaine, double AMinutesParUnite, const QString& ANonDefinie,
                         TypeDuree& ADuree) {
  // Set first, so that both failure returns below leave an invalid duration and not the caller's
  // old value.
  ADuree = DureeInvalide;
  if (AMinutesParUnite == 0) return TErreurChaineEnDuree::Create(AChaine, ANonDefinie, {});
  double Nombre = 0;
  if (!TryStrToFloat(AChaine, Nombre)) return TErreurChaineEnDuree::Create(AChaine);
  // With 45-minute units, 1.5 gives 67.5 minutes, rounded to 68, and 0.5 gives 22.5, rounded to
  // 22; dividing by 1440 turns minutes into days.
  ADuree = std::nearbyint(Nombre * AMinutesParUnite) / 1440;
  return nullptr;
}

QString EcrireUnites(TypeDuree ADuree, double AMinutesParUnite) {
  if (AMinutesParUnite == 0) return {};
  // The count is not rounded to whole units: 75 minutes in 50-minute units is passed on as 1.5.
  return Format(FormateurDuree_RS_FormatNombreUnites, {ADuree * 1440 / AMinutesParUnite});
}

}  // namespace

TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures(const QString& ASeparateurMilliers)
    : FSeparateurMilliers(ASeparateurMilliers) {}

QString TFormateurDureeEnNombreDecimalDHeures::DureeEnChaine(TypeDuree ADuree) const {
  if (!std::isfinite(ADuree)) return {};
  return InsererSeparateurMilliers(FormatFloat(FormateurDuree_RS_FormatNombreDecimalDHeures, ADuree * 24),
                                   FSeparateurMilliers);
}

IRef<IErreur> TFormateurDureeEnNombreDecimalDHeures::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const {
  QString Texte = AChaine;
  // Done on a copy, so that the error created below still quotes the text as it was entered.
  if (!FSeparateurMilliers.isEmpty()) Texte.remove(FSeparateurMilliers);
  double Heures = 0;
  if (!TryStrToFloat(Texte, Heures)) return Echec(TErreurChaineEnDuree::Create(AChaine), ADuree);
  ADuree = Heures / 24;
  return nullptr;
}

QString TFormateurDureeEnHeuresEtCentiemes::DureeEnChaine(TypeDuree ADuree) const {
  // The qualified call runs the base version; unqualified, this override would call itself without
  // end.
  return TFormateurDureeEnNombreDecimalDHeures::DureeEnChaine(MinutesEnCentiemes(ADuree));
}

IRef<IErreur> TFormateurDureeEnHeuresEtCentiemes::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const {
  auto Erreur = TFormateurDureeEnNombreDecimalDHeures::TryChaineEnDuree(AChaine, ADuree);
  // On success ADuree holds plain decimal hours, so 1.05 stands for 63 minutes only after this
  // step.
  if (!Erreur) ADuree = CentiemesEnMinutes(ADuree);
  return Erreur;
}

QString TFormateurDureeEnHeuresEtCentiemesMinimise::DureeEnChaine(TypeDuree ADuree) const {
  if (!std::isfinite(ADuree)) return {};
  // Dividing the whole count by 100 lets the number's shortest form drop trailing zeros: 150
  // hundredths become 1.5.
  return FloatToStr(static_cast<double>(DureeEnNombreCentiemes(ADuree)) / 100);
}

QString TFormateurDureeEnSequences::DureeEnChaine(TypeDuree ADuree) const {
  return EcrireUnites(ADuree, FDureeSequence);
}

IRef<IErreur> TFormateurDureeEnSequences::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const {
  return LireUnites(AChaine, FDureeSequence, FormateurDuree_RS_DureeSequenceNonDefinie, ADuree);
}

QString TFormateurDureeEnPlaces::DureeEnChaine(TypeDuree ADuree) const {
  // The cast comes before the product, so two large Integer values multiply as doubles without
  // overflow; if either is 0, the helper sees a zero length.
  return EcrireUnites(ADuree, static_cast<double>(FDureePlace) * FNombrePlace);
}

IRef<IErreur> TFormateurDureeEnPlaces::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const {
  return LireUnites(AChaine, static_cast<double>(FDureePlace) * FNombrePlace, FormateurDuree_RS_DureePlaceNonDefinie,
                    ADuree);
}
