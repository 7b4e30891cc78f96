/*
 * Offers one entry point for writing, reading, counting and sorting durations, which are fractions
 * of a day. Calls that follow the current form go through a switch on FFormat to one of the
 * formatters, while the others name their formatter directly. Each formatter is built at its first
 * use and then kept, and those for sequences and places also store the unit lengths set through
 * this class. Conversions to and from minutes or other units pass through days, with 1440 minutes
 * to the day.
 */
#include "objets/durees/OutilDuree.h"

#include "noyau/conteneurs/Comparaisons.h"
#include "objets/durees/FormateurDureeEnHeures.h"
#include "objets/durees/FormateurDureeEnNombres.h"
#include "objets/durees/FormateurDureePourDebogage.h"
#include "noyau/dates/Heures.h"
#include "noyau/calcul/MethodesMathematique.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

inline constexpr TChaineRessource OutilDuree_RS_FormatInconnu_D{u"Forme d'affichage des durées inconnue (%d).",
                                                                u"OutilDuree_RS_FormatInconnu_D"};
inline constexpr TChaineRessource OutilDuree_RS_PasDeFormeHoraire{
    u"L'affichage des durées en places n'a pas de forme horaire.", u"OutilDuree_RS_PasDeFormeHoraire"};

namespace {

// The arguments count only at the first call; afterwards the existing formatter is returned with
// the settings it was built with, whatever is passed.
template <class T, class... TArgs>
T& Obtenir(std::unique_ptr<T>& AFormateur, const TArgs&... AArgs) {
  if (!AFormateur) AFormateur = std::make_unique<T>(AArgs...);
  return *AFormateur;
}

QString SeparateurMilliers() { return QString(FormatSettings.ThousandSeparator); }

// Clamps before narrowing, so a count beyond the Integer range becomes the nearest limit instead
// of wrapping: 3000000000 gives 2147483647.
Integer EnEntier(Int64 AValeur) {
  return static_cast<Integer>(
      std::clamp<Int64>(AValeur, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

}  // namespace

TOutilDuree::TOutilDuree() : TImplemente(true) {}
// Defined here because the unique_ptr members need the complete formatter types to delete them,
// and the header only declares those types.
TOutilDuree::~TOutilDuree() = default;

const TFormateurDureeEnHeuresEtMinutes& TOutilDuree::HeuresMinutes() const {
  return Obtenir(FHeuresMinutes, CaractereHeure(), QString(), SeparateurMilliers());
}

const TFormateurDureeEnHeuresEtMinutesEtSecondes& TOutilDuree::HeuresMinutesSecondes() const {
  return Obtenir(FHeuresMinutesSecondes, CaractereHeure(), ChaineMinute(), CaractereSeconde(), SeparateurMilliers());
}

// Unlike the hours-and-minutes formatter, this one is not given the locale's thousands separator.
const TFormateurDureeEnHeuresEtCentiemes& TOutilDuree::HeuresCentiemes() const {
  return Obtenir(FHeuresCentiemes, QString());
}

const TFormateurDureeEnHeuresEtCentiemesMinimise& TOutilDuree::HeuresCentiemesMinimise() const {
  return Obtenir(FHeuresCentiemesMinimise, QString());
}

// Returned without const, even from a const method, because the setters below write the unit
// lengths into the formatter itself; asking for a length also creates it.
TFormateurDureeEnSequences& TOutilDuree::Sequences() const { return Obtenir(FSequences); }
TFormateurDureeEnPlaces& TOutilDuree::Places() const { return Obtenir(FPlaces); }
const TFormateurDureePourDebogage& TOutilDuree::Debogage() const { return Obtenir(FDebogage); }

const TCustomFormateurDuree& TOutilDuree::Formateur(TypeFormatDureeEnChaine AFormat) const {
  switch (AFormat) {
  case TypeFormatDureeEnChaine::fdcHeuresMinutes: return HeuresMinutes();
  case TypeFormatDureeEnChaine::fdcHeuresCentiemes: return HeuresCentiemes();
  case TypeFormatDureeEnChaine::fdcSequences: return Sequences();
  case TypeFormatDureeEnChaine::fdcPersonnalise: return Places();
  }
  // Reached only with a value that is none of the four enumerators, such as a bad cast from an
  // integer.
  throw EArgumentOutOfRangeException(OutilDuree_RS_FormatInconnu_D, {static_cast<int>(AFormat)});
}

QString TOutilDuree::DureeEnChaine(TypeDuree ADuree) const { return Formateur(FFormat).DureeEnChaine(ADuree); }

IRef<IErreur> TOutilDuree::TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const {
  return Formateur(FFormat).TryChaineEnDuree(AChaine, ADuree);
}

QString TOutilDuree::DureeEnChaineSelonFormat(TypeDuree ADuree, TypeFormatDureeEnChaine AFormat) const {
  return Formateur(AFormat).DureeEnChaine(ADuree);
}

Cardinal TOutilDuree::GetDureeSequence() const { return Sequences().GetDureeSequence(); }
void TOutilDuree::SetDureeSequence(Cardinal AMinutes) { Sequences().SetDureeSequence(AMinutes); }
void TOutilDuree::SetDureePlace(Integer AMinutes) { Places().SetDureePlace(AMinutes); }

Integer TOutilDuree::SetNombrePlace(Integer ANombre) {
  // A count of 0 or less becomes 1, so the length of a place can then be zero only through its
  // number of minutes.
  Places().SetNombrePlace(std::max(ANombre, 1));
  return Places().GetNombrePlace();
}

QString TOutilDuree::DureeEnChaineHeuresMinutes(TypeDuree ADuree) const {
  return HeuresMinutes().DureeEnChaine(ADuree);
}

IRef<IErreur> TOutilDuree::TryChaineEnDureeHeuresMinutes(const QString& AChaine, TypeDuree& ADuree) const {
  return HeuresMinutes().TryChaineEnDuree(AChaine, ADuree);
}

QString TOutilDuree::DureeEnChaineHeuresMinutesSecondes(TypeDuree ADuree) const {
  return HeuresMinutesSecondes().DureeEnChaine(ADuree);
}

QString TOutilDuree::DureeEnChaineHeuresCentiemes(TypeDuree ADuree) const {
  return HeuresCentiemes().DureeEnChaine(ADuree);
}

IRef<IErreur> TOutilDuree::TryChaineEnDureeHeuresCentiemes(const QString& AChaine, TypeDuree& ADuree) const {
  return HeuresCentiemes().TryChaineEnDuree(AChaine, ADuree);
}

QString TOutilDuree::DureeEnChaineHeuresCentiemesMinimise(TypeDuree ADuree) const {
  return HeuresCentiemesMinimise().DureeEnChaine(ADuree);
}

QString TOutilDuree::ProduitEnChaine(double ANombre, TypeDuree ADureeUnite) const {
  return DureeEnChaine(ANombre * ADureeUnite);
}

QString TOutilDuree::UnitesEnChaine(double AValeur, Integer AUnitesParHeure) const {
  return DureeEnChaine(UnitesEnDuree(AValeur, AUnitesParHeure));
}

// The literal is a double to avoid integer division: 90 minutes give 0.0625 of a day, where 90 /
// 1440 would give 0.
QString TOutilDuree::MinutesEnChaine(Integer AMinutes) const { return DureeEnChaine(AMinutes / 1440.0); }

Integer TOutilDuree::ChaineEnMinutes(const QString& AChaine) const {
  bool Echec;
  return ChaineEnMinutesAvecErreur(AChaine, Echec);
}

// AEchec tells a refused text from a genuine reading of 0, since both return 0. Duree is used only
// after a successful reading: 0.0625 of a day, at 60 units per hour, gives 90.
Integer TOutilDuree::ChaineEnMinutesAvecErreur(const QString& AChaine, bool& AEchec) const {
  TypeDuree Duree;
  AEchec = TryChaineEnDuree(AChaine, Duree) != nullptr;
  return AEchec ? 0 : DureeEnUnites(Duree, 60);
}

QString TOutilDuree::MinutesEnChaineHeuresMinutes(Integer AMinutes) const {
  return HeuresMinutes().DureeEnChaine(AMinutes / 1440.0);
}

QString TOutilDuree::DureeEnChaineDebogage(TypeDuree ADuree) const { return Debogage().DureeEnChaine(ADuree); }

QString TOutilDuree::DureeEnChaineSequences(TypeDuree ADuree) const { return Sequences().DureeEnChaine(ADuree); }

IRef<IErreur> TOutilDuree::TryChaineEnDureeSequences(const QString& AChaine, TypeDuree& ADuree) const {
  return Sequences().TryChaineEnDuree(AChaine, ADuree);
}

QString TOutilDuree::DureeEnChainePlaces(TypeDuree ADuree) const { return Places().DureeEnChaine(ADuree); }

IRef<IErreur> TOutilDuree::TryChaineEnDureePlaces(const QString& AChaine, TypeDuree& ADuree) const {
  return Places().TryChaineEnDuree(AChaine, ADuree);
}

// Sequences share the hours-and-minutes branch, so a duration shown as a count of sequences can
// still be shown as clock time; the same mapping is used for reading below and the two must stay
// in step.
QString TOutilDuree::DureeEnChaineHoraire(TypeDuree ADuree) const {
  switch (FFormat) {
  case TypeFormatDureeEnChaine::fdcHeuresCentiemes: return HeuresCentiemes().DureeEnChaine(ADuree);
  case TypeFormatDureeEnChaine::fdcHeuresMinutes:
  case TypeFormatDureeEnChaine::fdcSequences: return HeuresMinutes().DureeEnChaine(ADuree);
  case TypeFormatDureeEnChaine::fdcPersonnalise: break;
  }
  return {};
}

IRef<IErreur> TOutilDuree::TryChaineEnDureeHoraire(const QString& AChaine, TypeDuree& ADuree) const {
  switch (FFormat) {
  case TypeFormatDureeEnChaine::fdcHeuresCentiemes: return HeuresCentiemes().TryChaineEnDuree(AChaine, ADuree);
  case TypeFormatDureeEnChaine::fdcHeuresMinutes:
  case TypeFormatDureeEnChaine::fdcSequences: return HeuresMinutes().TryChaineEnDuree(AChaine, ADuree);
  case TypeFormatDureeEnChaine::fdcPersonnalise: break;
  }
  // The place form ends here without calling a reader, so the output has to be set by hand.
  ADuree = DureeInvalide;
  return TErreurChaineEnDuree::Create(AChaine, OutilDuree_RS_PasDeFormeHoraire, {});
}

Integer TOutilDuree::NombreUnites(TypeDuree ADuree, TypeDuree AUnite, Byte AOptions) const {
  const double Quotient = ADuree / AUnite;
  // Covers an invalid duration as well as 0 divided by 0; NaN has no integer value to convert.
  if (std::isnan(Quotient)) return 0;
  const double Arrondi = std::nearbyint(Quotient);
  // Compares the duration with the product, not the quotient with its rounding: division can land
  // a hair off a whole number, and rounding up would then count one unit too many. A zero duration
  // also leaves here with 0, before the minimum of one unit applies.
  if (ADuree == Arrondi * AUnite) return TMethodesMathematique::DoubleEnEntier(Arrondi, TRoundingMode::rmNearest);
  // Applies whatever the rounding: 20 minutes in 30-minute units give 1, even when rounding down.
  if ((AOptions & AuMoinsUneUnite) != 0 && Quotient > 0 && Quotient < 1) return 1;
  // Down wins when both bits are set and also when neither is. For 75 minutes in 30-minute units
  // the quotient is 2.5, giving 2 by default and 3 with ArrondiSuperieur alone.
  const bool VersLeBas = (AOptions & ArrondiInferieur) != 0 || (AOptions & ArrondiSuperieur) == 0;
  return TMethodesMathematique::DoubleEnEntier(Quotient, VersLeBas ? TRoundingMode::rmDown : TRoundingMode::rmUp);
}

TypeDuree TOutilDuree::ArrondirAuMultiple(TypeDuree ADuree, TypeDuree AUnite, Byte AOptions) const {
  // Rounding 75 minutes up to a multiple of 30 counts 3 units and returns 90 minutes, as a
  // fraction of a day.
  return NombreUnites(ADuree, AUnite, AOptions) * AUnite;
}

Integer TOutilDuree::NombreUnitesDuProduit(Cardinal ANombre, TypeDuree AUnite, TypeDuree AAutreUnite,
                                           Byte AOptions) const {
  // Converts between unit sizes: 3 units of 50 minutes are 150 minutes, or 2.5 units of an hour,
  // which the options round to 2 or 3.
  return NombreUnites(ANombre * AUnite, AAutreUnite, AOptions);
}

double TOutilDuree::Multiplier(double A, double B) const { return A * B; }

Integer TOutilDuree::NombreEntierDUnites(TypeDuree ADuree, TypeDuree AUnite) const {
  return NombreDeFois(ADuree, AUnite);
}

TypeDuree TOutilDuree::UnitesEnDuree(double AValeur, Integer AUnitesParHeure) const {
  // The :: selects the free function, which takes units per day; without it the call would find
  // this method again and recurse.
  return ::UnitesEnDuree(AValeur, AUnitesParHeure * 24);
}

Integer TOutilDuree::DureeEnUnites(TypeDuree ADuree, Integer AUnitesParHeure) const {
  return EnEntier(DureeEnUnitesEntieres(ADuree, AUnitesParHeure * 24));
}

Integer TOutilDuree::NombreDemiUnites(double AHeures, TypeDuree AUnite) const {
  // Whole units are counted first and then doubled, so the result is even: 1.25 hours in 30-minute
  // units is 2.5, counted as 2, and gives 4. Any positive time shorter than a unit gives 2.
  // Widening to Int64 keeps the doubling from overflowing before the clamp.
  return EnEntier(Int64{NombreUnites(AHeures / 24, AUnite, ArrondiInferieur | AuMoinsUneUnite)} * 2);
}

TypeDuree TOutilDuree::SommeDurees(std::span<const TypeDuree> ADurees) const {
  // An empty list gives 0, and a single NaN makes the whole sum NaN.
  TypeDuree Somme = 0;
  for (const TypeDuree Duree : ADurees)
    Somme += Duree;
  return Somme;
}

QList<TypeDuree> TOutilDuree::TrierDurees(std::span<const TypeDuree> ADurees, bool ACroissant) const {
  QList<TypeDuree> Triees(ADurees.begin(), ADurees.end());
  // std::sort needs a strict weak ordering, which a plain < on doubles breaks once a NaN is
  // present. Descending order swaps the arguments rather than negating the result, because
  // negation would put equal values before each other.
  std::sort(Triees.begin(), Triees.end(), [ACroissant](TypeDuree A, TypeDuree B) {
    return ACroissant ? OrdreTotalReels(A, B) < 0 : OrdreTotalReels(B, A) < 0;
  });
  return Triees;
}

void RecenserOutilDuree() {
  TSingletonDictionnaireExtensions::AjouterExtensions({IOutilDuree::IID}, IRef<IOutilDuree>(Creer<TOutilDuree>()));
}

void RetirerOutilDuree() { TSingletonDictionnaireExtensions::SupprimerExtension(IOutilDuree::IID); }
