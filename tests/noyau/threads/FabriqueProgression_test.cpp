#include "noyau/threads/FabriqueProgression.h"

#include "noyau/dates/HorlogeApplication.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <limits>

namespace {

using enum TZvPatienceOption;

Int64 GMaintenant = 1000;

// Writes down what the indicators ask of their windows; the local variant also answers the interruption.
template <class IFabrique>
class TFabriqueEssai final : public TImplemente<TObjetInterfacable, IFabrique> {
  NORVIK_CLASSE(TFabriqueEssai, TObjetInterfacable);

  explicit TFabriqueEssai(QStringList& AJournal)
      : TImplemente<TObjetInterfacable, IFabrique>(true), FJournal(AJournal) {}

  void Instancier(const TGUID&, TZvPatienceOptions AOptions, const String& ATitre) override {
    FJournal << u"Instancier %1 %2"_s.arg(ATitre).arg(AOptions.Contient(ZVPOAvecInterruption));
  }
  void Liberer(const TGUID&) override { FJournal << u"Liberer"_s; }
  void Afficher(const TGUID&) override { FJournal << u"Afficher"_s; }
  void Masquer(const TGUID&) override { FJournal << u"Masquer"_s; }
  void SetChangeTitre(const TGUID&, const String& ATexte) override { FJournal << u"Titre "_s + ATexte; }
  void SetTexteInfo(const TGUID&, const String& ATexte) override { FJournal << u"Info "_s + ATexte; }
  void SetValeur(const TGUID&, Integer AValeur) override { FJournal << u"Valeur %1"_s.arg(AValeur); }
  void SetValeurMin(const TGUID&, Integer AValeur) override { FJournal << u"Min %1"_s.arg(AValeur); }
  void SetValeurMax(const TGUID&, Integer AValeur) override { FJournal << u"Max %1"_s.arg(AValeur); }
  void SetOptions(const TGUID&, TZvPatienceOptions AOptions) override {
    FJournal << u"Options %1"_s.arg(AOptions.Contient(ZVPOAvecInterruption));
  }
  bool Interruption(const TGUID&) { return true; }
  void NettoyerInterruption(const TGUID&) { FJournal << u"Nettoyer"_s; }
  QRect GetScreenRect(const TGUID&) { return QRect(1, 2, 3, 4); }

private:
  QStringList& FJournal;
};

class FabriqueProgression : public ::testing::Test {
protected:
  void SetUp() override {
    THorlogeApplication::Definir([] { return GMaintenant; });
  }
  void TearDown() override { THorlogeApplication::Definir(nullptr); }

  IRef<IProgression> Progression(TZvPatienceOptions AOptions = {}) {
    const IRef<IFabriqueProgression> Fabrique = CreerFabriqueProgression(
        IRef<IFabriqueProgressionAsync>(Creer<TFabriqueEssai<IFabriqueProgressionAsync>>(FJournal)));
    return Fabrique->CreerProgression(AOptions, u"Copie"_s);
  }

  QStringList FJournal;
};

// Between the bounds a value goes at most every 250 ms; a bound goes at once.
TEST_F(FabriqueProgression, ValeursLimiteesDansLeTemps) {
  IRef<IProgression> Indicateur = Progression();
  for (const Integer Valeur : {10, 20, 30, 100, 150, -5})
    Indicateur->SetValeur(Valeur);
  EXPECT_EQ(Indicateur->GetValeur(), 0);
  GMaintenant += 250;
  Indicateur->SetValeur(40);
  GMaintenant += 100;
  Indicateur->Avancer(5);
  EXPECT_EQ(Indicateur->GetValeur(), 45);
  Indicateur = nullptr;
  EXPECT_EQ(FJournal, QStringList({u"Instancier Copie 0"_s, u"Valeur 10"_s, u"Valeur 100"_s, u"Valeur 0"_s,
                                   u"Valeur 40"_s, u"Liberer"_s}));
}

TEST_F(FabriqueProgression, BornesEtSensDecroissant) {
  const IRef<IProgression> Indicateur = Progression({ZVPODecroissant});
  Indicateur->SetValeur(50);
  Indicateur->Avancer(5);
  EXPECT_EQ(Indicateur->GetValeur(), 45);
  Indicateur->SetValeurMax(40);
  EXPECT_EQ(Indicateur->GetValeur(), 40);
  Indicateur->SetValeurMax(40);
  Indicateur->SetValeurMin(42);
  EXPECT_EQ(Indicateur->GetValeur(), 42);
  EXPECT_EQ(FJournal.mid(FJournal.size() - 2), QStringList({u"Max 40"_s, u"Min 42"_s}));

  const IRef<IProgression> Infinie = Progression({ZVPOInfinie});
  EXPECT_EQ(Infinie->GetValeurMax(), std::numeric_limits<Integer>::max());
  Infinie->SetValeurMin(10);
  EXPECT_EQ(Infinie->GetValeurMin(), 0);
  Infinie->SetValeur(1000);
  EXPECT_EQ(Infinie->GetValeur(), 1000);
}

// Only a factory with the local interface lets the user interrupt, and only a shown indicator.
TEST_F(FabriqueProgression, InterruptionSelonLaFabrique) {
  const IRef<IProgression> Distante = Progression({ZVPOAvecInterruption});
  Distante->Afficher();
  EXPECT_FALSE(Distante->Interrompu());
  EXPECT_FALSE(Distante->GetOptions().Contient(ZVPOAvecInterruption));
  Distante->SetOptions({ZVPOAvecInterruption});
  EXPECT_EQ(FJournal, QStringList({u"Instancier Copie 0"_s, u"Afficher"_s}));

  FJournal.clear();
  const IRef<IProgression> Locale =
      CreerFabriqueProgression(
          IRef<IFabriqueProgressionAsync>(Creer<TFabriqueEssai<IFabriqueProgressionAsyncLocale>>(FJournal)))
          ->CreerProgression({ZVPOAvecInterruption}, u"Locale"_s);
  EXPECT_FALSE(Locale->Interrompu());
  Locale->Afficher();
  Locale->Afficher();
  EXPECT_TRUE(Locale->Interrompu());
  EXPECT_EQ(Locale->GetScreenRect(), QRect(1, 2, 3, 4));
  Locale->Masquer();
  Locale->Masquer();
  EXPECT_EQ(FJournal, QStringList({u"Instancier Locale 1"_s, u"Afficher"_s, u"Masquer"_s}));
}

}  // namespace
