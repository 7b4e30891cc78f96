/*
 * Exercises a dictionary that holds one object per class: the order in which it frees what it
 * owns, the refusal of a second object of the same class, and the answer for a class it lacks.
 * Destructors add their letter to GDetruits, which makes that order visible.
 */
#include "objets/metainfo/DictionnaireObjetParClasse.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string GDetruits;

// Each letter makes a distinct class, hence a distinct key.
template <char CLettre>
class TAuxiliaire final : public TObject {
  NORVIK_CLASSE(TAuxiliaire, TObject);
  ~TAuxiliaire() override { GDetruits += CLettre; }
};

class TAbsente final : public TObject {
  NORVIK_CLASSE(TAbsente, TObject);
};

TEST(TDictionnaireObjetParClasse, LibereSesObjetsDuDernierAuPremierEtOublieLesAutres) {
  GDetruits.clear();
  auto* const Dictionnaire = new TDictionnaireObjetParClasse(false);
  auto* const Emprunte = new TAuxiliaire<'e'>;
  Dictionnaire->Enregistrer(new TAuxiliaire<'a'>, true);
  Dictionnaire->Enregistrer(Emprunte, false);
  Dictionnaire->Enregistrer(new TAuxiliaire<'b'>, true);
  EXPECT_EQ(Dictionnaire->Get<TAuxiliaire<'e'>>(), Emprunte);
  EXPECT_THROW(Dictionnaire->Enregistrer(Emprunte, false), EListError);
  Dictionnaire->Free();
  // Read before Emprunte is freed, which would add its own e.
  EXPECT_EQ(GDetruits, "ba");
  Emprunte->Free();
}

TEST(TDictionnaireObjetParClasse, UneClasseAbsenteLeveSaufPermissivite) {
  auto* const LStrict = new TDictionnaireObjetParClasse(false);
  EXPECT_LEVE(LStrict->Get<TAbsente>(), Exception, u"Classe non recensée TAbsente"_s);
  EXPECT_EQ(LStrict->Get<TAbsente>(true), nullptr);
  // Starts non-null, so that the null below proves TryGet_ wrote it.
  TObject* Objet = LStrict;
  EXPECT_FALSE(LStrict->TryGet_(&TAbsente::Classe, Objet));
  EXPECT_EQ(Objet, nullptr);
  LStrict->Free();

  auto* const Permissif = new TDictionnaireObjetParClasse(true);
  EXPECT_EQ(Permissif->Get<TAbsente>(), nullptr);
  Permissif->Free();
}

}  // namespace
