#include "objets/metainfo/DictionnaireObjetParClasse.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string GDetruits;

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
  auto* const LDictionnaire = new TDictionnaireObjetParClasse(false);
  auto* const LEmprunte = new TAuxiliaire<'e'>;
  LDictionnaire->Enregistrer(new TAuxiliaire<'a'>, true);
  LDictionnaire->Enregistrer(LEmprunte, false);
  LDictionnaire->Enregistrer(new TAuxiliaire<'b'>, true);
  EXPECT_EQ(LDictionnaire->Get<TAuxiliaire<'e'>>(), LEmprunte);
  EXPECT_THROW(LDictionnaire->Enregistrer(LEmprunte, false), EListError);
  LDictionnaire->Free();
  EXPECT_EQ(GDetruits, "ba");
  LEmprunte->Free();
}

TEST(TDictionnaireObjetParClasse, UneClasseAbsenteLeveSaufPermissivite) {
  auto* const LStrict = new TDictionnaireObjetParClasse(false);
  EXPECT_LEVE(LStrict->Get<TAbsente>(), Exception, u"Classe non recensée TAbsente"_s);
  EXPECT_EQ(LStrict->Get<TAbsente>(true), nullptr);
  TObject* LObjet = LStrict;
  EXPECT_FALSE(LStrict->TryGet_(&TAbsente::Classe, LObjet));
  EXPECT_EQ(LObjet, nullptr);
  LStrict->Free();

  auto* const LPermissif = new TDictionnaireObjetParClasse(true);
  EXPECT_EQ(LPermissif->Get<TAbsente>(), nullptr);
  LPermissif->Free();
}

}  // namespace
