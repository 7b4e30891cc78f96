/*
 * Checks TOutilDuree, the tool that gathers the duration formatters behind one current format,
 * along with its unit arithmetic and its registration. The fixture sets a sequence of 55 minutes
 * and places of 30 minutes by 2, so one unit of places lasts an hour. SetFormat decides what the
 * calls without a named form write and read. The last test works on the global extension registry
 * and has to remove the tool again before it ends.
 */
#include "objets/durees/OutilDuree.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Minute = 1.0 / 1440;
using enum TypeFormatDureeEnChaine;

class OutilDuree : public ::testing::Test {
protected:
  OutilDuree() {
    Outil->SetDureeSequence(55);
    Outil->SetDureePlace(30);
    Outil->SetNombrePlace(2);
  }
  // Initialised before the constructor body runs, so the settings above reach an existing tool.
  const IRef<IOutilDuree> Outil{Creer<TOutilDuree>()};
};

TEST_F(OutilDuree, EcritureSelonLaForme) {
  EXPECT_EQ(Outil->GetFormat(), fdcHeuresMinutes);
  struct Cas {
    TypeFormatDureeEnChaine Forme;
    const char16_t* Courante;
    const char16_t* Horaire;
  };
  // 110 minutes are 1h50, 1.83 hours, two sequences of 55 minutes, or 1.83 units of 60 minutes.
  // The clock form follows the current format too: sequences fall back to hours and minutes, while
  // places have no clock form and give an empty text.
  for (const Cas& C : {Cas{fdcHeuresMinutes, u"1h50", u"1h50"}, Cas{fdcHeuresCentiemes, u"1,83", u"1,83"},
                       Cas{fdcSequences, u"2,00", u"1h50"}, Cas{fdcPersonnalise, u"1,83", u""}}) {
    Outil->SetFormat(C.Forme);
    EXPECT_EQ(Outil->DureeEnChaine(110 * Minute), QString::fromUtf16(C.Courante));
    EXPECT_EQ(Outil->DureeEnChaineSelonFormat(110 * Minute, C.Forme), QString::fromUtf16(C.Courante));
    EXPECT_EQ(Outil->DureeEnChaineHoraire(110 * Minute), QString::fromUtf16(C.Horaire));
    EXPECT_EQ(Outil->MinutesEnChaine(110), QString::fromUtf16(C.Courante));
  }
  EXPECT_EQ(Outil->DureeEnChaineHeuresMinutesSecondes(3909.0 / 86400), u"1h 05mn 09s"_s);
  EXPECT_EQ(Outil->DureeEnChaineHeuresCentiemesMinimise(90 * Minute), u"1,5"_s);
  EXPECT_EQ(Outil->DureeEnChaineDebogage(1.5), u"1.5 soit 1 jour 12 heures"_s);
  EXPECT_EQ(Outil->MinutesEnChaineHeuresMinutes(90), u"1h30"_s);
  EXPECT_EQ(Outil->ProduitEnChaine(3, 30 * Minute), u"1,50"_s);  // still in places
  Outil->SetFormat(fdcHeuresMinutes);
  EXPECT_EQ(Outil->UnitesEnChaine(6, 4), u"1h30"_s);  // 6 quarters of an hour
  EXPECT_EQ(Outil->DureeEnChaineHeuresMinutes((1234 * 60 + 5) * Minute), u"1\u00A0234h05"_s);
}

TEST_F(OutilDuree, ChaineEnMinutes) {
  bool Echec = false;
  // The text is read in the current format, so the results below change with SetFormat.
  EXPECT_EQ(Outil->ChaineEnMinutes(u"1h30"_s), 90);
  EXPECT_EQ(Outil->ChaineEnMinutesAvecErreur(u"1h30"_s, Echec), 90);
  EXPECT_FALSE(Echec);
  // A failure gives 0, the same as a true zero; only the variant with the Echec flag can tell them
  // apart.
  EXPECT_EQ(Outil->ChaineEnMinutes(u"abc"_s), 0);
  EXPECT_EQ(Outil->ChaineEnMinutesAvecErreur(u"abc"_s, Echec), 0);
  EXPECT_TRUE(Echec);
  Outil->SetFormat(fdcHeuresCentiemes);
  EXPECT_EQ(Outil->ChaineEnMinutes(u"1,05"_s), 63);
  Outil->SetFormat(fdcSequences);
  // 1.5 sequences are 82.5 minutes, and the tie goes to the even number.
  EXPECT_EQ(Outil->ChaineEnMinutes(u"1,5"_s), 82);
}

TEST_F(OutilDuree, LectureHoraireEnPlacesEstUnEchec) {
  TypeDuree Duree = 0;
  Outil->SetFormat(fdcSequences);
  EXPECT_FALSE(Outil->TryChaineEnDureeHoraire(u"1h30"_s, Duree));
  EXPECT_NEAR(Duree, 90 * Minute, 1E-15);
  Outil->SetFormat(fdcPersonnalise);
  // Places have no clock form, so even a well-formed 1h30 is refused and Duree becomes invalid.
  const IRef<IErreur> Erreur = Outil->TryChaineEnDureeHoraire(u"1h30"_s, Duree);
  ASSERT_TRUE(Erreur);
  EXPECT_EQ(Erreur->GetMessage(), u"Impossible de convertir en durée la chaîne \"1h30\". L'affichage des durées en "
                                  u"places n'a pas de forme horaire."_s);
  EXPECT_EQ(std::bit_cast<UInt64>(Duree), BitsDureeInvalide);
}

TEST(OutilDureeSansReglages, SequencesEtPlacesNonDefinies) {
  const IRef<IOutilDuree> Outil{Creer<TOutilDuree>()};
  EXPECT_EQ(Outil->GetDureeSequence(), 0U);
  EXPECT_EQ(Outil->DureeEnChaineSequences(Minute), QString());
  EXPECT_EQ(Outil->DureeEnChainePlaces(Minute), QString());
  TypeDuree Duree = 0;
  // These calls return the error itself, so a true value here means that the reading failed.
  EXPECT_TRUE(Outil->TryChaineEnDureeSequences(u"1"_s, Duree));
  EXPECT_TRUE(Outil->TryChaineEnDureePlaces(u"1"_s, Duree));
}

TEST_F(OutilDuree, SetNombrePlaceGardeAuMoinsUn) {
  // The setter returns the value it kept, which lets the caller see that 0 or a negative number
  // became 1.
  EXPECT_EQ(Outil->SetNombrePlace(0), 1);
  EXPECT_EQ(Outil->SetNombrePlace(-3), 1);
  EXPECT_EQ(Outil->SetNombrePlace(4), 4);
}

TEST_F(OutilDuree, NombreUnites) {
  struct Cas {
    double Minutes;
    double Unite;
    Byte Options;
    Integer Attendu;
  };
  // For 50 minutes in units of 55, options 0, 1 and 3 give 0, while 2 and 8 give 1. For -50
  // minutes, 2 gives 0 but 8 gives -1. The exact multiple 110 stays at 2 under the options tried,
  // despite the floating-point division. A zero unit gives the largest 32-bit integer, or 0 when
  // the duration is zero as well.
  for (const Cas& C : {Cas{50, 55, 0, 0}, Cas{50, 55, 1, 0}, Cas{50, 55, 2, 1}, Cas{50, 55, 8, 1}, Cas{50, 55, 3, 0},
                       Cas{110, 55, 0, 2}, Cas{110, 55, 2, 2}, Cas{110, 55, 9, 2}, Cas{0, 55, 8, 0},
                       Cas{-50, 55, 8, -1}, Cas{-50, 55, 2, 0}, Cas{60, 0, 0, 2147483647}, Cas{0, 0, 0, 0}}) {
    EXPECT_EQ(Outil->NombreUnites(C.Minutes * Minute, C.Unite * Minute, C.Options), C.Attendu)
        << C.Minutes << " / " << C.Unite << " options " << int(C.Options);
  }
  // The result is a duration, not a count: one unit of 55 minutes.
  EXPECT_DOUBLE_EQ(Outil->ArrondirAuMultiple(50 * Minute, 55 * Minute, 2), 55 * Minute);
  // The product 3 * 20 = 60 minutes holds one whole unit of 55.
  EXPECT_EQ(Outil->NombreUnitesDuProduit(3, 20 * Minute, 55 * Minute, 0), 1);
  EXPECT_EQ(Outil->NombreDemiUnites(0.5, 55 * Minute), 2);  // 30 min: at least one unit
  EXPECT_EQ(Outil->NombreDemiUnites(2, 55 * Minute), 4);
  EXPECT_EQ(Outil->NombreDemiUnites(0, 55 * Minute), 0);
}

TEST_F(OutilDuree, ConversionsDUnites) {
  EXPECT_EQ(Outil->NombreEntierDUnites(60 * Minute, 0), 2147483647);
  EXPECT_EQ(Outil->NombreEntierDUnites(60 * Minute, 20 * Minute), 3);
  // The second argument is the number of units per hour: 6 units of a quarter hour make 90
  // minutes.
  EXPECT_DOUBLE_EQ(Outil->UnitesEnDuree(6, 4), 90 * Minute);
  EXPECT_EQ(Outil->DureeEnUnites(90 * Minute, 4), 6);
  EXPECT_EQ(Outil->DureeEnUnites(7.5 * Minute, 4), 1);  // half a quarter rounds up
  // 1E9 days are 1.44E12 minutes, beyond a 32-bit integer, so the count stops at the maximum.
  EXPECT_EQ(Outil->DureeEnUnites(1E9, 60), 2147483647);
  EXPECT_DOUBLE_EQ(Outil->Multiplier(1.5, 4), 6);
}

TEST_F(OutilDuree, SommeEtTri) {
  EXPECT_EQ(Outil->SommeDurees({}), 0);
  const QList<TypeDuree> Durees{2, -1, 0.5};
  EXPECT_EQ(Outil->SommeDurees(Durees), 1.5);
  // The flag selects ascending order. The sorted durations come back in a new list, and Durees is
  // reused unchanged below.
  EXPECT_EQ(Outil->TrierDurees(Durees, false), (QList<TypeDuree>{2, 0.5, -1}));
  EXPECT_EQ(Outil->TrierDurees(Durees, true), (QList<TypeDuree>{-1, 0.5, 2}));
  // The invalid duration (a negative NaN) sorts first, and the sort stays well defined.
  const QList<TypeDuree> AvecInvalide = Outil->TrierDurees(QList<TypeDuree>{1, DureeInvalide, -2, DureeInvalide}, true);
  // Ends the test on a wrong size, before the elements are indexed.
  ASSERT_EQ(AvecInvalide.size(), 4);
  EXPECT_EQ(std::bit_cast<UInt64>(AvecInvalide[0]), BitsDureeInvalide);
  EXPECT_EQ(std::bit_cast<UInt64>(AvecInvalide[1]), BitsDureeInvalide);
  EXPECT_EQ(AvecInvalide[2], -2);
  EXPECT_EQ(AvecInvalide[3], 1);
}

TEST(OutilDureeRecense, TrouveDansLeRegistrePuisRetire) {
  RecenserOutilDuree();
  TDictionnaireExtensions* Extensions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
  const IRef<IInterface> Trouve = Extensions->GetNonType(IOutilDuree::IID, false);
  ASSERT_TRUE(Trouve);
  const IRef<IOutilDuree> Outil = TSingletonDictionnaireExtensions::Get<IOutilDuree>();
  // Both lookups have to reach the same object, so they are compared as base interface pointers.
  EXPECT_EQ(Trouve.Get(), static_cast<IInterface*>(Outil.Get()));
  // The same tool seen through its other interface; its format is still the default one, hours and
  // minutes.
  const IRef<IOutilDureeCP> PourUneCellule = Outil;
  EXPECT_EQ(PourUneCellule->DureeEnChaine(90 * Minute), u"1h30"_s);
  EXPECT_THROW(RecenserOutilDuree(), EListError);

  // The failed second registration freed its own tool and left the first in place.
  EXPECT_EQ(TSingletonDictionnaireExtensions::Get<IOutilDuree>(), Outil);

  const TOutilDuree* Objet = static_cast<TOutilDuree*>(Outil.Get());
  // Several references are alive at this point, so only the difference after removal is
  // meaningful, not the count itself.
  const Integer CompteAvant = Objet->RefCount();
  RetirerOutilDuree();
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IOutilDuree::IID));
  // With true as second argument, an absent extension comes back as a null reference.
  EXPECT_FALSE(Extensions->GetNonType(IOutilDuree::IID, true));
  EXPECT_EQ(Objet->RefCount(), CompteAvant - 1);  // the registry let its reference go
  // A second removal finds nothing registered and has to pass without an exception.
  RetirerOutilDuree();
}

}  // namespace
